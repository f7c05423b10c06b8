#pragma once
// Registration of the ray reflection preview under the names scenes use.

/// Registers ReflectRays with its fields and OnVisible; calling it again does nothing.
void registerPreviewTypes();

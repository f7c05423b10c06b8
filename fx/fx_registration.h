#pragma once
// Registers the audio controller with the engine's type table.

/// Registers FxController with every field and operation by name (idempotent).
void registerFxTypes();

#pragma once
// Registers the scrolling camera and its scroll-direction holder with the engine's type table.

/// Registers SpaceManager (before CameraMovement in every phase) and CameraMovement (idempotent).
void registerFxCameraTypes();

#pragma once
// Registers the side-view runner with the engine's type table.

/// Registers PlayerController with its fields by name (idempotent).
void registerFxSideViewTypes();

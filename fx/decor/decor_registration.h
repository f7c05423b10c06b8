#pragma once
// Registers the decorative behaviours (blinkers, pulses, tints, orbits, scrolling textures,
// self-destroying effects, flags and splat decals) with the engine's type table.

/// Registers every decorative component with its fields and operations by name (idempotent).
void registerFxDecorTypes();

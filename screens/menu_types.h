#pragma once
// Registration of the menu and result screens with the engine's type table.

/// Registers UIManager, CostumeItem, WeaponItem, LevelCompleted, LevelFailed, PanelSwitch,
/// ToggleIcon and BackKey with every field and operation by name (idempotent).
void registerMenuTypes();

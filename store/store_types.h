#pragma once
// Registration of the store's component type with the engine.

namespace StoreManagement {

/// Registers `StoreManagement.GameStore` (its fields, its operations by name and its late
/// execution order) with the engine's type registry; later calls do nothing.
void registerStoreTypes();

}  // namespace StoreManagement

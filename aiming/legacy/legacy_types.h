#pragma once
// Registration of the legacy shooter: Tavrin.Player, Tavrin.Bullet and Tavrin.GameControls.

namespace Tavrin {

/// Registers the three legacy shooter types under their dotted names (idempotent).
void registerLegacyTypes();

}  // namespace Tavrin

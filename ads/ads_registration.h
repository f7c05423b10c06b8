#pragma once
// Registers the ads manager and its overlay with the engine's type table.

namespace Brindle::GooglesAdsMediation {

/// Registers AdsManager and AdsOverlay with every field and operation by name (idempotent).
void registerAdsTypes();

}  // namespace Brindle::GooglesAdsMediation

#pragma once
// Registration of the HUD's extra-ball offer and back key.

/// Registers ExtraBallOffer and HudBackKey with their fields and operations (idempotent).
void registerHudExtrasTypes();

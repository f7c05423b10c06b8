#pragma once
// Registration of the kicking player, the touch area, the ball and the two kick companions.

/// Registers PlayerFootball, Controls, AnimIndicator, Companion and football (idempotent).
void registerAimingTypes();

#pragma once
// Registration of the ballistic arc tools under the names scenes use.

/// Registers RenderArc, TrajectroySimulation, BallControls, Shooter and PointerFollower (and the
/// 3D body they use); calling it again does nothing.
void registerArcTypes();

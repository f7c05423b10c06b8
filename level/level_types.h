#pragma once
// Registration of the level components: GameLevel, Enemy, Mover, ShapeRenderer, SpriteEffect
// and TiledLevelSet.

/// Registers the level components with the global type registry (and the render types they
/// build on); calling it again does nothing.
void registerLevelTypes();

#pragma once
// Registration of the scene's drawing components: Renderer (the base), Camera, SpriteRenderer,
// LineRenderer, PlanetRenderer and Backdrop.

namespace engine {

/// Registers the render components with the global type registry; idempotent.
void registerRenderTypes();

}  // namespace engine

#pragma once
// What a renderer component gets while the frame is drawn: the 2D renderer, the frame's camera,
// the world, and sprite textures by resource path. Transient: valid only during the call.

#include <string_view>

#include "platform/render/camera2d.h"
#include "platform/render/texture.h"

namespace engine {

class Component;
class Renderer2D;
class SpriteTextures;
class World;

/// The drawing context of one frame, handed to every Renderer::render call.
class SceneDrawContext {
  public:
    /// Draws `world` on `renderer`, resolving sprites through `textures`; all must outlive it.
    SceneDrawContext(World& world, Renderer2D& renderer, SpriteTextures& textures)
        : world_(world), renderer_(renderer), textures_(textures) {}

    /// The world being drawn.
    World& world() const { return world_; }
    /// The renderer to draw with (between its beginFrame and endFrame).
    Renderer2D& renderer() const { return renderer_; }
    /// The camera of this frame.
    const Camera2D& camera() const;
    /// The texture of a sprite path ("art/x", ".png" optional); the magenta checker when missing
    /// (logged once, naming `user`); null for an empty path.
    TextureHandle texture(std::string_view resourcePath, const Component& user) const;

  private:
    World& world_;
    Renderer2D& renderer_;
    SpriteTextures& textures_;
};

}  // namespace engine

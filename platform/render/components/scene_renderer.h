#pragma once
// The frame of a scene: clear to the main camera's colour, the backdrops, every renderer in
// order, then the physics debug overlay and the frame's debug lines (DebugLines) while it is
// switched on (F3). A world service and system: after LateUpdate it keeps the Camera2D service
// on the main camera and reads F3.

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/components/physics_overlay.h"
#include "platform/render/components/sprite_textures.h"
#include "platform/render/renderer2d.h"

namespace engine {

class Renderer;
class Video;

/// The colour behind everything when no main camera says otherwise.
inline constexpr Color kDefaultBackgroundColor = Color::hex(0x0b0f2a);

/// Draws a world's renderers onto a Renderer2D.
class SceneRenderer final : public WorldSystem {
  public:
    /// Serves `world`, which must outlive it (keep it as a service of that world).
    explicit SceneRenderer(World& world) : world_(world) {}

    /// The renderer for `video`, made on first use and again only when the device changes.
    Renderer2D& renderer(Video& video);
    /// The renderer made last, or nullptr.
    Renderer2D* currentRenderer() const { return renderer_.get(); }

    /// Begins a frame on `renderer` and draws the scene and the overlay. The caller draws the UI
    /// on top and then calls `renderer.endFrame()`.
    void draw(World& world, Renderer2D& renderer);

    /// The renderers a frame draws after the backdrops, in drawing order: active and enabled ones,
    /// by sortingOrder, then depth (larger z is further away, so first), then hierarchy order.
    std::vector<Renderer*> drawOrder(const World& world) const;

    /// While the overlay shows, the frame-time readout on top of everything (the caller draws it
    /// after the UI, before `renderer.endFrame()`).
    void drawOverlayReadout(const World& world, Renderer2D& renderer) const;

    /// Whether the physics overlay shows.
    bool physicsDebug() const { return physicsDebug_; }
    /// Shows or hides the physics overlay (ray casts are recorded only while it shows).
    void setPhysicsDebug(bool on);
    /// Where the overlay's data comes from (the app connects the physics system here).
    void setPhysicsDebugSource(PhysicsDebugSource source);

    /// Sprite textures by resource path, for the renderer in use.
    SpriteTextures& textures() { return textures_; }

    /// F3 toggles the overlay; the Camera2D service follows the main camera and the output size.
    void afterLateUpdate(float dtSec) override;

  private:
    World& world_;
    std::unique_ptr<Renderer2D> renderer_;
    std::weak_ptr<SDL_Renderer> device_;
    const Renderer2D* texturesFor_ = nullptr;
    SpriteTextures textures_;
    PhysicsDebugSource physicsSource_;
    bool physicsDebug_ = false;
};

/// The world's SceneRenderer, made and added as a frame system (at `systemOrder`) on first call.
SceneRenderer& installSceneRenderer(World& world, int systemOrder = 1000);

}  // namespace engine

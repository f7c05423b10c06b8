#pragma once
// The base of everything a UI draws and hits: a colour, whether it catches touches, and how it
// draws itself into its rect.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_node.h"

namespace engine {

class Renderer2D;
class Texture;

/// What a graphic may use while it draws. Transient: valid during one draw call.
class UiDrawContext {
  public:
    virtual ~UiDrawContext() = default;
    /// The renderer of the frame.
    virtual Renderer2D& renderer() = 0;
    /// The texture for a sprite's resource path (or a key added to the texture cache); the
    /// missing-texture checker when it cannot be loaded (reported once); nullptr for "".
    virtual const Texture* texture(const std::string& path) = 0;
    /// Writes `line` to the log the first time it is reported.
    virtual void reportOnce(const std::string& line) = 0;
};

/// A drawable, hittable UI element.
class Graphic : public Component {
  public:
    /// Base colour (multiplies a sprite's texels).
    Color color = Color::white();
    /// Catches touches: the topmost such element under the pointer receives presses.
    bool raycastTarget = true;

    /// A multiplier on top of `color`, set by widgets for their state (pressed, disabled, a
    /// toggle's mark hidden). Not scene data.
    Color tint() const { return tint_; }
    /// Sets the state multiplier.
    void setTint(Color value) { tint_ = value; }
    /// The colour to draw with under `node`'s canvas groups.
    Color drawColor(const UiNode& node) const {
        Color c = color * tint_;
        c.a *= node.groupAlpha;
        return c;
    }
    /// Draws into `node`'s rect. Must not change any state.
    virtual void draw(UiDrawContext& context, const UiNode& node) const = 0;

  private:
    Color tint_ = Color::white();
};

}  // namespace engine

#pragma once
// A rolling planet ball drawn from its roll sheet "art/planets/<Name>_roll.png": frames of one
// turn side by side (square frames, the surface moving towards +x from frame to frame). The frame
// comes from the roll phase; the picture is turned so the surface moves along the roll direction.
// By default the phase and direction follow the object's own motion, so a ball rolls along its
// path at the right speed for its radius whatever turns its transform makes.

#include <string>

#include "platform/render/components/renderer.h"
#include "platform/ui/sprite.h"

namespace engine {

/// Draws a planet ball as one frame of its roll sheet.
class PlanetRenderer : public Renderer {
  public:
    /// The planet's name ("Earth", "Jubiter"): picks "art/planets/<planet>_roll.png".
    std::string planet = "Earth";
    /// A sheet to use instead of the planet's own (empty: by `planet`).
    Sprite sheet;
    /// Number of frames side by side in the sheet.
    int frameCount = 16;
    /// Ball radius in world units before the object's scale.
    float radius = 0.5f;
    /// Multiplies the texels (with the material's tint).
    Color color = Color::white();
    /// Turns rolled so far (only the fraction shows): picks the frame.
    float rollPhase = 0.0f;
    /// Direction the front of the ball rolls towards, degrees counter-clockwise from +x.
    float rollAngle = 0.0f;
    /// Advance `rollPhase` and set `rollAngle` from the object's motion each frame.
    bool followMotion = true;

    /// The sheet drawn: `sheet`, or the planet's roll sheet.
    std::string sheetPath() const;
    /// The frame shown at the current phase (0..frameCount-1).
    int currentFrame() const;
    /// Rolls by `distance` world units towards `angleDeg` (what following the motion does).
    void roll(float distance, float angleDeg);

    /// Starts following from the current place.
    void OnEnable() override;
    /// Follows the object's motion since the last frame.
    void LateUpdate() override;
    /// Draws the current frame.
    void render(SceneDrawContext& context) override;

  private:
    Vector2 lastPosition_{};
};

}  // namespace engine

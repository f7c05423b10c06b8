#pragma once
// A short effect drawn by the SpriteRenderer on its object: plays the frames of a sprite sheet
// (or one picture) while it grows, turns and fades, then removes its object. The saved-target
// burst and the explosion are made of it.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

/// Plays once from each time it is shown, then destroys its object.
class SpriteEffect : public engine::Component {
  public:
    /// Seconds from the first frame to the end (when the object is destroyed).
    float duration = 0.6f;
    /// Frames side by side in the sheet, left to right; 1 for a single picture.
    int frameCount = 1;
    /// Size of one frame in texels; zero with one frame shows the whole texture.
    engine::Vector2 frameSize{};
    /// Scale factors at the start and at the end, applied to the authored scale.
    float startScale = 1.0f;
    float endScale = 1.0f;
    /// Fraction of `duration` after which the picture fades to nothing (1: no fade).
    float fadeFrom = 1.0f;
    /// Turning speed, degrees per second.
    float spin = 0.0f;
    /// Seconds the object stays, unseen, after the picture is done (lets its sound finish).
    float linger = 0.0f;

    /// Seconds played since it was last shown.
    float elapsed() const { return elapsedSec_; }
    /// The frame shown now (0 .. frameCount-1).
    int currentFrame() const;

    /// Records the authored scale.
    void Awake() override;
    /// Starts from the first frame.
    void OnEnable() override;
    /// Advances the frame, scale, turn and fade; destroys the object once it has lingered.
    void Update() override;

  private:
    void apply();

    engine::Vector3 baseScale_ = engine::Vector3::one();
    engine::Color baseColor_ = engine::Color::white();
    float elapsedSec_ = 0.0f;
    bool finished_ = false;
};

/// Registers SpriteEffect with `registry`.
void registerSpriteEffect(engine::TypeRegistry& registry);

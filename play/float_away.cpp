/*
 * Plays a timed rise, pop and fade, then destroys its object. OnEnable records the starting
 * position and scale, Update advances the clock, and apply derives the whole look from elapsed
 * time, so nothing accumulates from frame to frame.
 */
#include "play/float_away.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

void FloatAway::OnEnable() {
    if (auto* rect = GetComponent<engine::RectTransform>()) start_ = rect->anchoredPosition();
    scale_ = transform().localScale();
    elapsed_ = 0.0f;
    done_ = false;
    // Sets the opening look at once, so the element is not seen at full scale before its first
    // update.
    apply();
}

void FloatAway::Update() {
    if (done_) return;
    elapsed_ += world().time().deltaTime;
    apply();
    if (elapsed_ >= duration) {
        // Keeps a later update from asking for the destruction again.
        done_ = true;
        world().Destroy(gameObject());
    }
}

void FloatAway::apply() {
    // A zero or negative duration counts as finished, which also avoids the division.
    float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    // Ease out: quick at first, settling at the top.
    float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->setAnchoredPosition(start_ + engine::Vector2{0.0f, rise * eased});
    // Reaches 1 at t = 0.2; with popScale 0.6, t = 0.1 gives a scale of 0.8.
    float pop = std::min(t * 5.0f, 1.0f);
    float s = popScale + (1.0f - popScale) * pop;
    transform().setLocalScale({scale_.x * s, scale_.y * s, scale_.z});
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        // With fadeFrom 0.5, t = 0.75 gives alpha 0.5. A fadeFrom of 1 or more means no fade.
        float fade = fadeFrom < 1.0f ? (t - fadeFrom) / (1.0f - fadeFrom) : 0.0f;
        group->setAlpha(1.0f - std::clamp(fade, 0.0f, 1.0f));
    }
}

void registerFloatAway() {
    engine::TypeRegistry::global()
        .add<FloatAway>("FloatAway")
        .field("duration", &FloatAway::duration)
        .field("rise", &FloatAway::rise)
        .field("popScale", &FloatAway::popScale)
        .field("fadeFrom", &FloatAway::fadeFrom)
        .method("elapsed", &FloatAway::elapsed);
}

#pragma once
// The scroll direction of a scrolling-background scene, held by one scene component that the
// camera and the background movers read. The direction is fixed when the scene starts.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"

/// The screen axis and sense a scene scrolls along.
ENGINE_NAMED_ENUM(ScrollDirection, std::int32_t, LeftToRight, RightToLeft, DownToUp, UpToDown)

/// The single scroll-direction holder of a scene.
class SpaceManager : public engine::Component {
  public:
    /// The direction, set in the scene; changes after start are undone on the next frame.
    ScrollDirection scrollDirection = ScrollDirection::LeftToRight;
    /// The holder that started last.
    static inline engine::Ref<SpaceManager> instance;

    /// Takes the direction and publishes this holder as `instance`.
    void Start() override;
    /// Puts back the direction taken at start.
    void Update() override;
    /// Leaves `instance` when it is this holder.
    void OnDestroy() override;

    /// The direction taken at start.
    ScrollDirection startDirection() const { return direction; }

  private:
    ScrollDirection direction = ScrollDirection::LeftToRight;
};

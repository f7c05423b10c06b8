/*
 * Finishes objects that were already spawned for moving level pieces. A spinning part gets a
 * kinematic body and a Spinner, its hub is centred on it, and a target's rail is placed, turned
 * and stretched from the target's position and travel. The hub must be parented before it is set
 * up, since it takes its parent's layer.
 */
#include "level/moving_pieces.h"

#include <cmath>

#include <fmt/format.h>

#include "level/spinner.h"
#include "platform/core/transform.h"
#include "platform/data/data_error.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/render/components/sprite_renderer.h"

namespace levels {
namespace {

// The rail reaches a little past both ends of the trip, so the target never hangs off it.
constexpr float kRailOverhang = 0.5f;
constexpr float kRailThickness = 0.3f;

}  // namespace

// A body already on the object is reused and switched to kinematic, but a Spinner is added on
// every call, so call this once per object.
void makeSpinning(engine::GameObject& object, const Spin& spin) {
    auto* body = object.GetComponent<engine::Rigidbody2D>();
    if (!body) body = &object.AddComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    object.AddComponent<Spinner>().degreesPerSecond = spin.degPerSec;
}

void placeSpinnerHub(engine::GameObject& hub) {
    hub.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    hub.setLayer(hub.transform().parent()->gameObject().layer());
}

// A target at (1, 2) with travel (0, 3) gets a rail centred at (1, 3.5), turned 90 degrees and 3 +
// 2 * 0.5 = 4 long. Without a mover the travel is zero, which leaves a flat rail 1 long centred on
// the target.
void layTargetRail(engine::GameObject& rail, const TargetDescription& target,
                   const std::string& targetName) {
    rail.setName(fmt::format("{} Rail", targetName));
    const Vector2 travel = target.mover ? target.mover->travel : Vector2{};
    const Vector2 middle = target.position + travel * 0.5f;
    rail.transform().setLocalPosition({middle.x, middle.y, 0.0f});
    // The rail's length runs along its local x axis, so that axis is turned onto the direction of
    // travel.
    rail.transform().setLocalRotation(
        engine::Quaternion::fromZ(std::atan2(travel.y, travel.x) * engine::kRadToDeg));
    engine::Transform* piece = rail.transform().Find("Sprite");
    auto* sprite = piece ? piece->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) {
        throw engine::DataError(
            fmt::format("prefab \"{}\" has no child \"Sprite\" with a "
                        "SpriteRenderer",
                        kTargetRailPrefab));
    }
    sprite->size = {travel.magnitude() + 2.0f * kRailOverhang, kRailThickness};
}

}  // namespace levels

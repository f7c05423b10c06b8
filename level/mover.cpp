#include "level/mover.h"

#include "level/level_description.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/rigidbody2d.h"

namespace {

levels::Mover trip(const Mover& mover) {
    return levels::Mover{mover.travel, mover.period};
}

}  // namespace

void Mover::Awake() {
    origin_ = transform().position().xy();
}

void Mover::OnEnable() {
    elapsedSec_ = 0.0f;
    const float z = transform().position().z;
    transform().setPosition({origin_.x, origin_.y, z});
}

void Mover::FixedUpdate() {
    elapsedSec_ += world().time().fixedDeltaTime;
    const engine::Vector2 place = origin_ + levels::moverOffset(trip(*this), elapsedSec_);
    // A kinematic body sweeps to its place during the step, so a ball meets it at its real
    // speed; without a body the object is simply moved.
    if (auto* body = GetComponent<engine::Rigidbody2D>(); body && body->isAttached()) {
        body->MovePosition(place);
    } else {
        const float z = transform().position().z;
        transform().setPosition({place.x, place.y, z});
    }
}

void registerMover(engine::TypeRegistry& registry) {
    registry.add<Mover>("Mover")
        .field("travel", &Mover::travel)
        .field("period", &Mover::period)
        .method("elapsed", &Mover::elapsed);
}

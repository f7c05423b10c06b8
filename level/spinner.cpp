#include "level/spinner.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/rigidbody2d.h"

float Spinner::elapsed() const {
    return static_cast<float>(static_cast<double>(steps_) * stepSec_);
}

void Spinner::Awake() {
    authoredDeg_ = transform().angleZ();
}

void Spinner::OnEnable() {
    steps_ = 0;
    transform().setRotation(engine::Quaternion::fromZ(authoredDeg_));
}

void Spinner::FixedUpdate() {
    stepSec_ = world().time().fixedDeltaTime;
    ++steps_;
    const float angle = authoredDeg_ + turned();
    if (auto* body = GetComponent<engine::Rigidbody2D>(); body && body->isAttached()) {
        // The body turns by the difference to where it is: taken the short way round, so a body
        // angle kept within one turn and an angle counted on without end still agree.
        body->MoveRotation(body->rotation() + std::remainder(angle - body->rotation(), 360.0f));
    } else {
        transform().setRotation(engine::Quaternion::fromZ(angle));
    }
}

void registerSpinner(engine::TypeRegistry& registry) {
    registry.add<Spinner>("Spinner")
        .field("degreesPerSecond", &Spinner::degreesPerSecond)
        .method("elapsed", &Spinner::elapsed)
        .method("turned", &Spinner::turned);
}

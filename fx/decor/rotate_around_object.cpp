/*
 * Turns the object by speed times frame time, in place or around a target.
 */
#include "fx/decor/rotate_around_object.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

void RotateAroundObject::Update() {
    float degrees = speed * world().time().deltaTime;
    engine::Transform& self = transform();
    if (rotateSelf) {
        self.setLocalRotation(self.localRotation() *
                              engine::Quaternion::angleAxis(degrees, Offset));
        return;
    }
    if (!target) return;
    // Position and orientation both turn about the target's world position.
    engine::Quaternion turn = engine::Quaternion::fromZ(degrees);
    engine::Vector3 centre = target->transform().position();
    // The offset from the centre is turned and added back: half a turn about (1, 0) takes (3, 0)
    // to (-1, 0), at the same distance.
    self.setPosition(centre + turn * (self.position() - centre));
    self.setRotation(turn * self.rotation());
}

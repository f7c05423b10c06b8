/*
 * Switches a pane between whole and broken without destroying its object, so enabling it again is
 * enough to restore it. `broken_` makes the break happen once per showing.
 */
#include "level/glass_hurdle.h"

#include "level/shape_renderer.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/collision2d.h"

void GlassHurdle::OnEnable() {
    broken_ = false;
    setWhole(true);
}

void GlassHurdle::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (broken_) return;
    // Without a contact point the shards appear at the pane's own position.
    const engine::Vector2 at =
        collision.contacts.empty() ? transform().position().xy() : collision.contacts.front().point;
    Shatter(at);
}

void GlassHurdle::Shatter(engine::Vector2 at) {
    if (broken_) return;
    // Set before anything else changes, so a repeated call returns early and spawns no second set
    // of shards.
    broken_ = true;
    setWhole(false);
    engine::spawnTemplate(world(), shatterFx, engine::Vector3{at.x, at.y, 0.0f});
}

void GlassHurdle::setWhole(bool whole) {
    // Disabling a collider takes it out of the physics and its ray casts at once.
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        collider->setEnabled(whole);
    // The drawing is optional; a pane without a ShapeRenderer still has its colliders switched.
    if (auto* drawing = GetComponent<ShapeRenderer>()) drawing->setEnabled(whole);
}

void registerGlassHurdle(engine::TypeRegistry& registry) {
    registry.add<GlassHurdle>("GlassHurdle")
        .field("shatterFx", &GlassHurdle::shatterFx)
        .method("broken", &GlassHurdle::broken);
}

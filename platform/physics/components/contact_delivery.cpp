// Contacts that began during a step, delivered to game code after it. Everything is held by Ref
// across the calls: a handler may hide, destroy or even free either object (or both).

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/physics/components/collision2d.h"
#include "platform/physics/components/physics_system.h"

namespace engine {

namespace {

bool live(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject().isBeingDestroyed();
}

// The objects that hear of a contact of `self`: its own, and the one carrying its body.
std::vector<Ref<GameObject>> receiversOf(Collider2D& self) {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(&self.gameObject())};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        out.emplace_back(&rb->gameObject());
    return out;
}

// Call `deliver` on every active, enabled component of the receiving objects, guarded.
template <class Deliver>
void deliverTo(const Ref<Collider2D>& self, std::string_view hook, Deliver&& deliver) {
    if (!self) return;
    for (Ref<GameObject>& object : receiversOf(*self)) {
        GameObject* go = object.get();
        if (!go) continue;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (!dynamic_cast<Transform*>(c.get())) targets.emplace_back(c.get());
        for (Ref<Component>& target : targets) {
            if (!object || object->isBeingDestroyed() || !object->activeInHierarchy()) break;
            Component* c = target.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            std::string what = c->typeName();
            what += '.';
            what += hook;
            if (!deliver(*c, what)) return;
        }
    }
}

Collision2D collisionFor(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA) {
    Collision2D col;
    col.collider.reset(&other);
    col.otherCollider.reset(&self);
    col.rigidbody.reset(other.attachedRigidbody());
    col.otherRigidbody.reset(self.attachedRigidbody());
    col.gameObject.reset(&other.gameObject());
    col.transform.reset(&other.transform());
    // The event's normal points from A to B and its velocity is B's minus A's; the receiver sees
    // the push it gets and the other's motion relative to its own.
    Vector2 normal = selfIsA ? -e.normal : e.normal;
    Vector2 relative = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    for (int i = 0; i < e.pointCount; ++i)
        col.contacts.push_back({e.points[static_cast<std::size_t>(i)], normal, relative});
    col.relativeVelocity = relative;
    return col;
}

}  // namespace

void PhysicsSystem::deliverContacts(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        // Looked up afresh for each event: earlier handlers may have hidden or destroyed them.
        Ref<Collider2D> a(colliderOf(e.userValueA));
        Ref<Collider2D> b(colliderOf(e.userValueB));
        if (!live(a.get()) || !live(b.get())) continue;
        if (e.isTrigger) {
            auto trigger = [this](const Ref<Collider2D>& other) {
                return [this, &other](Component& c, const std::string& what) {
                    if (!other) return false;
                    world_.guarded(what, [&] { c.OnTriggerEnter2D(*other); });
                    return true;
                };
            };
            deliverTo(a, "OnTriggerEnter2D", trigger(b));
            deliverTo(b, "OnTriggerEnter2D", trigger(a));
        } else {
            Collision2D forA = collisionFor(e, *a, *b, true);
            Collision2D forB = collisionFor(e, *b, *a, false);
            auto collision = [this](const Collision2D& col) {
                return [this, &col](Component& c, const std::string& what) {
                    world_.guarded(what, [&] { c.OnCollisionEnter2D(col); });
                    return true;
                };
            };
            deliverTo(a, "OnCollisionEnter2D", collision(forA));
            deliverTo(b, "OnCollisionEnter2D", collision(forB));
        }
    }
}

}  // namespace engine

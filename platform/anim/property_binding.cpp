/*
 * Ties one animated property to a live object: the constructor finds the child, component and
 * field and records the current value, write() applies a curve's value, and restoreDefault() puts
 * the recorded one back. Mind the direction of the field calls: field_->write turns the
 * component's value into JSON, and field_->read sets it from JSON. Active targets skip the field
 * and use SetActive.
 */
#include "platform/anim/property_binding.h"

#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

namespace {
// Only needed to call field_->write; a path asked for an object comes out empty.
struct NoPaths final : WriteContext {
    std::string pathOf(const GameObject*) override { return {}; }
};

/// Field reads from a curve: a world, and no references (curves cannot name objects).
class CurveRead final : public ReadContext {
  public:
    explicit CurveRead(World& world) : world_(world) {}
    World& world() override { return world_; }
    // PropertyBinding::write catches this FieldError and hands it back as its error text.
    void deferObject(std::string, std::function<void(GameObject*)>) override {
        throw FieldError("animation curves cannot set references");
    }

  private:
    World& world_;
};
}  // namespace

PropertyBinding::PropertyBinding(GameObject& root, const std::string& childPath,
                                 const PropertyPath& target, std::string& problem)
    : target_(target) {
    GameObject* go = &root;
    if (!childPath.empty()) {
        Transform* t = root.transform().Find(childPath);
        if (!t) {
            problem = "no child '" + childPath + "'";
            return;
        }
        go = &t->gameObject();
    }
    object_.reset(go);
    if (target_.kind == PropertyPath::Kind::Active) {
        defaultActive_ = go->activeSelf();
        return;
    }
    Component* c = go->getComponent(target_.typeName);
    const TypeInfo* info = c ? c->typeInfo() : nullptr;
    field_ = info ? info->findField(target_.fieldName) : nullptr;
    // A field without a read function cannot be set. Clearing object_ makes valid() false.
    if (!c || !field_ || !field_->read) {
        problem = "'" + go->path() + "' has no " + target_.typeName;
        object_.reset();
        field_ = nullptr;
        return;
    }
    component_.reset(c);
    NoPaths paths;
    // Records the whole field even when the target is one element, so restoreDefault() puts back
    // the other elements too.
    default_ = field_->write(*c, paths);
}

bool PropertyBinding::valid() const {
    if (!object_) return false;
    return target_.kind == PropertyPath::Kind::Active || (component_ && field_);
}

bool PropertyBinding::write(const Json& value, std::string& error) {
    GameObject* go = object_.get();
    // A target that is gone is not an error; there is nothing to write.
    if (!go) return true;
    if (target_.kind == PropertyPath::Kind::Active) {
        // Anything but a JSON boolean counts as off, even the number 1.
        bool on = value.is_boolean() ? value.get<bool>() : false;
        if (go->activeSelf() != on) go->SetActive(on);
        return true;
    }
    Component* c = component_.get();
    if (!c || !field_) return true;
    Json v = value;
    if (target_.kind == PropertyPath::Kind::Field) {
        NoPaths paths;
        Json current = field_->write(*c, paths);
        if (target_.element >= 0) {
            if (!current.is_array() ||
                static_cast<std::size_t>(target_.element) >= current.size()) {
                error = "'" + target_.typeName + "." + target_.fieldName + "' has no element " +
                        std::to_string(target_.element);
                return false;
            }
            // The field is set as a whole, so one element is swapped in a copy: [1, 2, 3] with 5
            // for element 1 becomes [1, 5, 3].
            current[static_cast<std::size_t>(target_.element)] = v;
            v = std::move(current);
        } else if (v.is_array() && current.is_array()) {
            // Fewer numbers than the value has (x, y of a 3D scale; r, g, b of a colour): the
            // rest keep their current values.
            for (std::size_t i = v.size(); i < current.size(); ++i) v.push_back(current[i]);
        } else if (v.is_number() && current.is_number_integer()) {
            // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            v = static_cast<long long>(std::lround(v.get<double>()));
        } else if (v.is_number() && current.is_boolean()) {
            v = v.get<double>() >= 0.5;
        }
    }
    try {
        CurveRead ctx(go->world());
        field_->read(*c, v, ctx);
    } catch (const FieldError& e) {
        error = "'" + target_.typeName + "." + target_.fieldName + "': " + e.what();
        return false;
    }
    return true;
}

// Does nothing when the object or component is gone; for Active it calls SetActive only on a real
// change.
void PropertyBinding::restoreDefault() {
    GameObject* go = object_.get();
    if (!go) return;
    if (target_.kind == PropertyPath::Kind::Active) {
        if (go->activeSelf() != defaultActive_) go->SetActive(defaultActive_);
        return;
    }
    Component* c = component_.get();
    if (!c || !field_ || default_.is_null()) return;
    try {
        CurveRead ctx(go->world());
        field_->read(*c, default_, ctx);
    } catch (const FieldError&) {
        // The recorded value came from the field itself, so it always reads back.
    }
}

}  // namespace engine

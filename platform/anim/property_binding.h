#pragma once
// A curve's property found on live objects: which object and component it writes, and the value
// it had before any animation (for rebinding and for states that do not animate it).

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

/// One animated property of one object.
class PropertyBinding {
  public:
    /// Finds `childPath` below `root` ("" for root itself) and the component the property
    /// belongs to; when either is missing the binding is invalid and `problem` says why.
    PropertyBinding(GameObject& root, const std::string& childPath, const PropertyPath& target,
                    std::string& problem);

    /// The object and component still exist.
    bool valid() const;
    /// Writes a curve sample. False with `error` set when the value does not fit the property.
    bool write(const Json& value, std::string& error);
    /// Puts back the value recorded when the binding was made.
    void restoreDefault();
    /// The object written to (empty once it is gone).
    GameObject* object() const { return object_.get(); }

  private:
    Ref<GameObject> object_;
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
    PropertyPath target_;
    Json default_;
    bool defaultActive_ = true;
};

}  // namespace engine

#pragma once
// A template to spawn copies of: a prefab named by its resource path ("Footballs/Earth/Earth",
// "Footballs/Effects/Explosion"). Scene data writes it as that path; null or "" is none.

#include <optional>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Transform;
class World;

/// A prefab by resource path; empty when none.
struct TemplateRef {
    /// Resource path of the prefab (no extension); empty for none.
    std::string path;

    /// True when a path is set (the file may still be missing).
    explicit operator bool() const { return !path.empty(); }
    /// Same path.
    bool operator==(const TemplateRef&) const = default;
};

/// Whether `world`'s asset folders hold the prefab at `path`.
bool templateExists(World& world, const std::string& path);

/// A copy of `templ` at world `position` with no rotation (under `parent` when given); nullptr
/// when the template is empty or its prefab is missing.
GameObject* spawnTemplate(World& world, const TemplateRef& templ, std::optional<Vector3> position,
                          Transform* parent = nullptr);

/// A template reads as a resource path string (checked to stay inside the asset folders).
template <>
struct FieldCodec<TemplateRef> {
    static Json kind() { return "template"; }
    static Json write(const TemplateRef& t, WriteContext&) {
        return t.path.empty() ? Json(nullptr) : Json(t.path);
    }
    static void read(const Json& j, TemplateRef& t, ReadContext&);
};

}  // namespace engine

#pragma once
// Building objects from scene and prefab data, and copying live objects (Instantiate).
// A scene file: {"objects": [ <object>, ... ]}; a prefab file: {"objects": [ <one object> ]}.
// An object: {"name", "active", "layer" (name or number), "tag", "position", "rotation",
// "scale", "prefab" (resource path: start from that prefab, then apply the rest as overrides),
// "components": [{"type", "enabled", "fields": {...}}], "children": [ <object>, ... ]}.
// docs/scene-format.md has the whole format.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace engine {

/// Where a new copy goes. Position and rotation are world-space when given.
struct SpawnOptions {
    Transform* parent = nullptr;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
};

/// Build every object of a scene document; Awake/OnEnable run once all exist and every
/// reference is bound. Throws DataError naming `fileName` and the JSON path; then nothing stays.
std::vector<GameObject*> loadSceneObjects(World& world, const Json& document,
                                          std::string_view fileName);

/// Build a copy of the prefab at resource path `path` (looked up through the world's Resources).
/// nullptr when there is no such prefab; DataError when it is malformed.
GameObject* instantiatePrefab(World& world, std::string_view path,
                              const SpawnOptions& options = {});

/// Copy a live object with its subtree; references inside the copy point into the copy.
GameObject& Instantiate(GameObject& original, const SpawnOptions& options = {});

/// An object's data (the same shape as scene files); references inside `root` are written
/// relative to it ("./..."), others as world paths ("/...").
Json serializeObject(const GameObject& object, const GameObject* root = nullptr);

/// Writes object references as absolute world paths (for the inspector).
class WorldPathWriter : public WriteContext {
  public:
    std::string pathOf(const GameObject* object) override;
};

}  // namespace engine

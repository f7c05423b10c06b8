/*
 * Turns a prefab path stored in scene data into a spawned object. Reading checks the path's form
 * but not that the prefab exists, so a missing one shows only when templateExists or spawnTemplate
 * looks it up.
 */
#include "platform/data/template_ref.h"

#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"

namespace engine {

bool templateExists(World& world, const std::string& path) {
    auto* resources = world.service<Resources>();
    return resources && !path.empty() && resources->find(path, ".prefab.json").has_value();
}

GameObject* spawnTemplate(World& world, const TemplateRef& templ, std::optional<Vector3> position,
                          Transform* parent) {
    if (!templ) return nullptr;
    SpawnOptions options;
    options.parent = parent;
    options.position = position;
    // Identity is set explicitly, so the copy gets no world rotation even under a turned parent.
    options.rotation = Quaternion::identity();
    return instantiatePrefab(world, templ.path, options);
}

// The old path is cleared first, so a read that throws leaves the reference empty.
void FieldCodec<TemplateRef>::read(const Json& j, TemplateRef& t, ReadContext&) {
    t.path.clear();
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a prefab resource path");
    std::string path = j.get<std::string>();
    if (!path.empty() && !isSafeResourcePath(path))
        throw FieldError("'" + path + "' is not a plain resource path inside the asset folders");
    t.path = std::move(path);
}

}  // namespace engine

/*
 * Checks, spawns and reads references to prefab templates, which are held as resource paths. A
 * path is vetted when it is read from data; spawning only tests that the reference is set.
 */
#include "aiming/template_ref.h"

#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"

namespace orbitkick {

bool templateExists(engine::World& world, const std::string& path) {
    auto* resources = world.service<engine::Resources>();
    // The stored path has no suffix: "a/b" is looked up as "a/b.prefab.json". Without a resource
    // service the answer is false.
    return resources && !path.empty() && resources->find(path, ".prefab.json").has_value();
}

engine::GameObject* spawnTemplate(engine::World& world, const TemplateRef& templ,
                                  std::optional<engine::Vector3> position,
                                  engine::Transform* parent) {
    if (!templ) return nullptr;
    engine::SpawnOptions options;
    options.parent = parent;
    options.position = position;
    // Rotation is given for every spawn, while an absent `position` is passed on as absent.
    options.rotation = engine::Quaternion::identity();
    return engine::instantiatePrefab(world, templ.path, options);
}

}  // namespace orbitkick

namespace engine {

void FieldCodec<orbitkick::TemplateRef>::read(const Json& j, orbitkick::TemplateRef& t,
                                              ReadContext&) {
    // Cleared first, so null or a rejected value leaves an unset reference, not the old path.
    t.path.clear();
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a prefab resource path");
    std::string path = j.get<std::string>();
    if (!path.empty() && !isSafeResourcePath(path))
        throw FieldError("'" + path + "' is not a plain resource path inside the asset folders");
    t.path = std::move(path);
}

}  // namespace engine

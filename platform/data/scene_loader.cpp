/*
 * Builds game objects from JSON scenes and prefabs, and writes live objects back to the same form,
 * which is also how copies are made. Loading has two passes: Builder creates the objects and fills
 * in their fields while setting object references aside, then binds those references once all the
 * objects exist. Both passes run between beginBuild and finishBuild, and an exception in either
 * one abandons the build. A Builder serves one load and holds its state, so the entry points each
 * make a new one.
 */
#include "platform/data/scene_loader.h"

#include <functional>

#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "platform/physics/layers.h"

namespace engine {

namespace {

const Layers& layerTable() {
    static const Layers layers;
    return layers;
}

std::string jsonPointer(const std::string& base, std::string_view key) {
    return base + "/" + std::string(key);
}
std::string jsonPointer(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

/// One load: the objects it made, and the references still to bind.
class Builder final : public ReadContext {
  public:
    Builder(World& world, std::string fileName) : world_(world), fileName_(std::move(fileName)) {}

    World& world() override { return world_; }

    // Called by field readers that meet an object reference. An empty path means no object, so
    // `apply` is not run and the field keeps its value. The current field path and root are stored
    // along with the reference, because both will have moved on by the time it is bound.
    void deferObject(std::string path, std::function<void(GameObject*)> apply) override {
        if (path.empty()) return;
        deferred_.push_back({std::move(path), std::move(apply), currentPath_, currentRoot_});
    }

    // Every error gets the file name and the place in front, as in "level.json: /objects/0/layer:
    // unknown layer 99". An empty place is shown as "/".
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw DataError(fileName_ + ": " + (where.empty() ? "/" : where) + ": " + what);
    }

    // Makes one object with all that hangs below it. A plain entry starts from a new object, and
    // an entry with "prefab" starts from the finished prefab; in both cases applyObject then lays
    // the entry's own keys on top.
    GameObject& build(const Json& desc, Transform* parent, const std::string& where,
                      int prefabDepth = 0) {
        if (!desc.is_object()) fail(where, "expected an object");
        static const char* kKeys[] = {"name",     "active", "layer",  "tag",        "position",
                                      "rotation", "scale",  "prefab", "components", "children"};
        // Unknown keys are refused before the object is made, so a misspelt key is an error rather
        // than a setting that silently has no effect.
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) known = known || it.key() == k;
            if (!known) fail(jsonPointer(where, it.key()), "unknown key");
        }

        GameObject* made = nullptr;
        if (desc.contains("prefab")) {
            const Json& ref = desc["prefab"];
            if (!ref.is_string()) fail(jsonPointer(where, "prefab"), "expected a resource path");
            // Depth counts prefabs inside prefabs, not children. It starts at 0 and goes up by one
            // for each prefab entered, so a prefab that refers to itself ends here at depth 9
            // instead of recursing without end.
            if (prefabDepth > 8) fail(jsonPointer(where, "prefab"), "prefabs nest too deeply");
            auto* resources = world_.service<Resources>();
            const Json* prefab = resources ? resources->prefab(ref.get<std::string>()) : nullptr;
            if (!prefab)
                fail(jsonPointer(where, "prefab"), "no prefab '" + ref.get<std::string>() + "'");
            const Json& objects = (*prefab)["objects"];
            if (!objects.is_array() || objects.size() != 1)
                fail(jsonPointer(where, "prefab"),
                     "prefab '" + ref.get<std::string>() + "' must hold one object");
            // A separate Builder gives the prefab its own root for "./" references and its own
            // name in error messages.
            Builder inner(world_, "prefab " + ref.get<std::string>());
            // The prefab's own "./" references are bound against its root, even when nested.
            GameObject& root = inner.buildRoot(objects[0], parent, "/objects/0", prefabDepth + 1);
            // The prefab's references are not bound yet; they join this load's list, each with the
            // root it was recorded under. Its objects join made_ too, so that rootsOfLoad and
            // resolve see them.
            for (auto& d : inner.deferred_) deferred_.push_back(std::move(d));
            for (auto& o : inner.made_) made_.push_back(o);
            made = &root;
        } else {
            made = &world_.CreateGameObject("GameObject", parent);
            made_.push_back(made);
        }
        // For a prefab instance this is the second applyObject on the same object. Keys absent
        // from the entry keep the prefab's values, while entries under "children" are added beside
        // the prefab's own children.
        applyObject(*made, desc, where, prefabDepth);
        return *made;
    }

    // Builds a top-level object, the one that "./" paths start from. That object does not exist
    // yet, so rootPending_ asks the first applyObject to record it in currentRoot_. Children are
    // applied later, when the flag is already down, and so share the same root.
    GameObject& buildRoot(const Json& desc, Transform* parent, const std::string& where,
                          int prefabDepth) {
        GameObject* saved = currentRoot_;
        currentRoot_ = nullptr;
        rootPending_ = true;
        GameObject& root = build(desc, parent, where, prefabDepth);
        currentRoot_ = saved;
        return root;
    }

    void applyObject(GameObject& go, const Json& desc, const std::string& where, int prefabDepth) {
        if (rootPending_) {
            currentRoot_ = &go;
            rootPending_ = false;
        }
        if (desc.contains("name")) {
            if (!desc["name"].is_string()) fail(jsonPointer(where, "name"), "expected a string");
            go.setName(desc["name"].get<std::string>());
        }
        if (desc.contains("active")) {
            if (!desc["active"].is_boolean())
                fail(jsonPointer(where, "active"), "expected true or false");
            go.SetActive(desc["active"].get<bool>());
        }
        if (desc.contains("layer")) {
            const Json& layer = desc["layer"];
            // -1 stands for no valid layer: a value that is neither an integer nor a string leaves
            // it as it is and fails the range check below.
            int number = -1;
            if (layer.is_number_integer()) number = layer.get<int>();
            if (layer.is_string()) number = layerTable().nameToLayer(layer.get<std::string>());
            if (number < 0 || number > 31)
                fail(jsonPointer(where, "layer"), "unknown layer " + layer.dump());
            go.setLayer(number);
        }
        if (desc.contains("tag")) {
            if (!desc["tag"].is_string()) fail(jsonPointer(where, "tag"), "expected a string");
            go.setTag(desc["tag"].get<std::string>());
        }
        readTransform(go, desc, where);
        if (desc.contains("components")) {
            const Json& list = desc["components"];
            if (!list.is_array()) fail(jsonPointer(where, "components"), "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                applyComponent(go, list[i], jsonPointer(jsonPointer(where, "components"), i));
        }
        if (desc.contains("children")) {
            const Json& list = desc["children"];
            if (!list.is_array()) fail(jsonPointer(where, "children"), "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                build(list[i], &go.transform(), jsonPointer(jsonPointer(where, "children"), i),
                      prefabDepth);
        }
    }

    // Position, rotation and scale are local to the parent. Each one starts from the current value
    // and is set only if its key is present, so a prefab instance can move without losing the
    // prefab's rotation or scale.
    void readTransform(GameObject& go, const Json& desc, const std::string& where) {
        Transform& t = go.transform();
        auto read = [&](const char* key, auto& value) {
            if (!desc.contains(key)) return false;
            try {
                FieldCodec<std::decay_t<decltype(value)>>::read(desc[key], value, *this);
            } catch (const FieldError& e) {
                fail(jsonPointer(where, key), e.what());
            }
            return true;
        };
        Vector3 position = t.localPosition();
        if (read("position", position)) t.setLocalPosition(position);
        Quaternion rotation = t.localRotation();
        if (read("rotation", rotation)) t.setLocalRotation(rotation);
        Vector3 scale = t.localScale();
        if (read("scale", scale)) t.setLocalScale(scale);
    }

    void applyComponent(GameObject& go, const Json& desc, const std::string& where) {
        if (!desc.is_object()) fail(where, "expected an object");
        if (!desc.contains("type") || !desc["type"].is_string())
            fail(jsonPointer(where, "type"), "missing component type");
        std::string typeName = desc["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::global().find(typeName);
        if (!info) fail(jsonPointer(where, "type"), "unknown component type '" + typeName + "'");
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                fail(jsonPointer(where, it.key()), "unknown key");
        // A prefab instance's entry overrides the prefab's component of that type when present.
        Component* target = nullptr;
        // Types are matched by their exact TypeInfo, so a component of a derived type with its own
        // TypeInfo is not taken for its base.
        for (auto& c : go.components())
            if (c->typeInfo() == info) target = c.get();
        if (!target) {
            // A type without a create function can still have its fields set on a component that
            // is already there, but data cannot add a new one.
            if (!info->create)
                fail(jsonPointer(where, "type"), "'" + typeName + "' cannot be created from data");
            target = &go.attach(info->create());
        }
        if (desc.contains("enabled")) {
            if (!desc["enabled"].is_boolean())
                fail(jsonPointer(where, "enabled"), "expected true or false");
            target->setEnabled(desc["enabled"].get<bool>());
        }
        if (!desc.contains("fields")) return;
        const Json& fields = desc["fields"];
        if (!fields.is_object()) fail(jsonPointer(where, "fields"), "expected an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            std::string fieldWhere = jsonPointer(jsonPointer(where, "fields"), it.key());
            const FieldInfo* field = info->findField(it.key());
            if (!field) fail(fieldWhere, "'" + typeName + "' has no field '" + it.key() + "'");
            if (!field->read) fail(fieldWhere, "field '" + it.key() + "' is read-only");
            // This must be set before the read below, since deferObject copies it for the error
            // message of a reference bound later.
            currentPath_ = fieldWhere;
            try {
                field->read(*target, it.value(), *this);
            } catch (const FieldError& e) {
                fail(fieldWhere, e.what());
            }
        }
    }

    // Finds the object a reference names, or null. "." is the root, and "./Arm/Hand" is searched
    // below it and nowhere else. "Ship/Gun" is tried on the objects of this load before the world,
    // while a path with a leading "/" goes straight to the world. `path` must not be empty, which
    // deferObject ensures.
    GameObject* resolve(const std::string& path, GameObject* root) const {
        if (path == ".") return root;
        if (path.rfind("./", 0) == 0) {
            if (!root) return nullptr;
            Transform* t = root->transform().Find(path.substr(2));
            return t ? &t->gameObject() : nullptr;
        }
        if (path.front() != '/') {
            // A root of this load first, so a scene's own objects win over older ones.
            auto slash = path.find('/');
            std::string first = path.substr(0, slash);
            for (GameObject* go : made_) {
                // Objects whose parent was also made by this load are skipped, so the first name
                // in the path matches top objects only. If two of them share a name, a path such
                // as "Ship/Gun" takes the first "Ship" that has a "Gun".
                if (go->transform().parent() &&
                    std::find(made_.begin(), made_.end(),
                              &go->transform().parent()->gameObject()) != made_.end())
                    continue;
                if (go->name() != first) continue;
                if (slash == std::string::npos) return go;
                Transform* t = go->transform().Find(path.substr(slash + 1));
                if (t) return &t->gameObject();
            }
        }
        return world_.findPath(path);
    }

    // Runs after the last object is built, so a reference may point to an object that comes later
    // in the file.
    void bindReferences() {
        for (auto& d : deferred_) {
            GameObject* target = resolve(d.path, d.root);
            if (!target) fail(d.where, "no object at '" + d.path + "'");
            try {
                d.apply(target);
            } catch (const FieldError& e) {
                fail(d.where, e.what());
            }
        }
        deferred_.clear();
    }

    // An object is a root here if its parent was not made by this load. A prefab spawned under an
    // existing object therefore counts, although it has a parent.
    std::vector<GameObject*> rootsOfLoad() const {
        std::vector<GameObject*> roots;
        for (GameObject* go : made_) {
            Transform* p = go->transform().parent();
            if (!p || std::find(made_.begin(), made_.end(), &p->gameObject()) == made_.end())
                roots.push_back(go);
        }
        return roots;
    }

  private:
    struct Deferred {
        std::string path;
        std::function<void(GameObject*)> apply;
        std::string where;
        // The root in force when the reference was read. For a reference from inside a prefab it
        // is the prefab's root, not that of the scene object around it.
        GameObject* root;
    };

    World& world_;
    std::string fileName_;
    // Plain pointers in the order of creation, which own nothing.
    std::vector<GameObject*> made_;
    std::vector<Deferred> deferred_;
    std::string currentPath_;
    GameObject* currentRoot_ = nullptr;
    bool rootPending_ = false;
};

/// Build `run` inside a world build: all or nothing, then the callbacks.
template <class Fn>
std::vector<GameObject*> transactional(World& world, Builder& builder, Fn&& run) {
    world.beginBuild();
    try {
        run();
        // Binding is inside the try, so a reference to an object that does not exist undoes the
        // load just as a bad field does.
        builder.bindReferences();
    } catch (...) {
        world.abandonBuild(builder.rootsOfLoad());
        throw;
    }
    auto roots = builder.rootsOfLoad();
    world.finishBuild(roots);
    return roots;
}

// These are world values, unlike the local ones in a description, so they hold whatever the
// parent's own placement is. An option that is not set leaves the placement alone.
void place(GameObject& go, const SpawnOptions& options) {
    if (options.position) go.transform().setPosition(*options.position);
    if (options.rotation) go.transform().setRotation(*options.rotation);
}

}  // namespace

std::vector<GameObject*> loadSceneObjects(World& world, const Json& document,
                                          std::string_view fileName) {
    Builder builder(world, std::string(fileName));
    // The shape is checked before the build begins, so there is nothing to undo if it is wrong.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        builder.fail("", "expected {\"objects\": [...]}");
    return transactional(world, builder, [&] {
        const Json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            builder.buildRoot(objects[i], nullptr, jsonPointer("/objects", i), 0);
    });
}

// Gives null when there is no such prefab or no Resources service, but throws DataError when the
// prefab is there and cannot be built.
GameObject* instantiatePrefab(World& world, std::string_view path, const SpawnOptions& options) {
    auto* resources = world.service<Resources>();
    const Json* prefab = resources ? resources->prefab(path) : nullptr;
    if (!prefab) return nullptr;
    std::string fileName = "prefab " + std::string(path);
    Builder builder(world, fileName);
    const Json& objects = (*prefab)["objects"];
    if (!objects.is_array() || objects.size() != 1)
        builder.fail("/objects", "a prefab holds exactly one object");
    GameObject* root = nullptr;
    transactional(world, builder, [&] {
        root = &builder.buildRoot(objects[0], options.parent, "/objects/0", 0);
        // Placed inside the build, so the object is already in position when finishBuild runs.
        place(*root, options);
    });
    return root;
}

namespace {
// Writes references so that they can be read back for a copy: those to objects under the root
// become "./" paths and follow the copy, and the rest keep naming the same object in the world.
class RelativeWriter final : public WriteContext {
  public:
    explicit RelativeWriter(const GameObject* root) : root_(root) {}
    std::string pathOf(const GameObject* object) override {
        if (!object) return {};
        if (root_ && object->transform().IsChildOf(root_->transform())) {
            if (object == root_) return ".";
            std::string out;
            // Walks up from the object and puts each parent's name in front: "Hand" becomes
            // "Arm/Hand", and the walk stops below the root.
            for (const Transform* t = &object->transform(); t && &t->gameObject() != root_;
                 t = t->parent())
                out = t->gameObject().name() + (out.empty() ? "" : "/" + out);
            return "./" + out;
        }
        // The leading "/" makes resolve skip the objects of the load, so a reference to something
        // outside the copy cannot land on a copied object of the same name.
        return "/" + object->path();
    }

  private:
    const GameObject* root_;
};
}  // namespace

// Null becomes an empty string, which deferObject reads as no reference.
std::string WorldPathWriter::pathOf(const GameObject* object) {
    return object ? object->path() : std::string{};
}

// Writes the object and its children with the keys that build accepts, so the result can be loaded
// again. Without a `root`, references are written relative to the object itself.
Json serializeObject(const GameObject& object, const GameObject* root) {
    RelativeWriter writer(root ? root : &object);
    // A std::function rather than a plain lambda, because it calls itself for the children.
    std::function<Json(const GameObject&)> write = [&](const GameObject& go) {
        Json desc = Json::object();
        desc["name"] = go.name();
        desc["active"] = go.activeSelf();
        desc["layer"] = go.layer();
        desc["tag"] = go.tag();
        const Transform& t = go.transform();
        desc["position"] = FieldCodec<Vector3>::write(t.localPosition(), writer);
        desc["rotation"] = FieldCodec<Quaternion>::write(t.localRotation(), writer);
        desc["scale"] = FieldCodec<Vector3>::write(t.localScale(), writer);
        Json components = Json::array();
        for (auto& c : go.components()) {
            const TypeInfo* info = c->typeInfo();
            // The Transform is left out because its values are already written as position,
            // rotation and scale. A component without type information has no name to be loaded
            // by.
            if (!info || dynamic_cast<const Transform*>(c.get())) continue;
            Json fields = Json::object();
            // Fields without a reader are left out, since applyComponent rejects them as
            // read-only.
            for (const FieldInfo* f : info->allFields())
                if (f->read) fields[f->name] = f->write(*c, writer);
            components.push_back(
                {{"type", info->fullName}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        desc["components"] = components;
        Json children = Json::array();
        for (Transform* child : t.children()) children.push_back(write(child->gameObject()));
        desc["children"] = children;
        return desc;
    };
    return write(object);
}

// Copies by writing the original to JSON and building from that, so the copy has only what
// serializeObject writes. Fields without a reader do not carry over.
GameObject& Instantiate(GameObject& original, const SpawnOptions& options) {
    World& world = original.world();
    Json desc = serializeObject(original);
    Builder builder(world, "copy of " + original.path());
    GameObject* root = nullptr;
    transactional(world, builder, [&] {
        // The description holds local values, which mean something else under another parent. An
        // original at local x 1 under an unrotated, unscaled parent at x 10 stands at 11, but its
        // copy without a parent would start at 1. The lines below therefore set the world position
        // and rotation; the scale stays the local one.
        root = &builder.buildRoot(desc, options.parent, "", 0);
        // A copy keeps the original's world placement unless told otherwise.
        if (!options.position) root->transform().setPosition(original.transform().position());
        if (!options.rotation) root->transform().setRotation(original.transform().rotation());
        place(*root, options);
    });
    return *root;
}

}  // namespace engine

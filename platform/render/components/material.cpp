/*
 * Keeps named colours and texture offsets in maps and converts them to and from JSON. A material
 * field is read as null, an inline object or a path string; a path goes to MaterialLibrary::load,
 * which parses the file once and then hands out the same pointer. Reading a path needs a Resources
 * service in the world, while the library is created when missing. The asset path stored by load
 * decides later whether the field is written as a path or inline.
 */
#include "platform/render/components/material.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/world.h"
#include "platform/data/resources.h"

namespace engine {

// A name found in either map counts, so a true result does not mean GetColor has a stored value to
// return.
bool Material::HasProperty(std::string_view property) const {
    return colors_.contains(property) || offsets_.contains(property);
}

// White is the neutral factor when colours are multiplied. The lookup adds no entry.
Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    // The map's std::less<> lets it search by string_view; a std::string is built only for a new
    // name.
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), value);
    else
        it->second = value;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vector2{} : it->second;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    auto it = offsets_.find(property);
    if (it == offsets_.end())
        offsets_.emplace(std::string(property), offset);
    else
        it->second = offset;
}

// Alpha comes from "_Color" alone. For example, "_Color" (1, 0.5, 1, 0.5) with emission (0.5, 0.5,
// 0, 1) gives (0.5, 0.25, 0, 0.5).
Color Material::tint() const {
    Color out = color();
    if (auto it = colors_.find(kEmissionColorProperty); it != colors_.end()) {
        out.r *= it->second.r;
        out.g *= it->second.g;
        out.b *= it->second.b;
    }
    return out;
}

std::shared_ptr<Material> Material::instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // The suffix is added each time, so an instance of an instance carries it twice.
    copy->name_ = name_ + " (Instance)";
    // Without a path the codec writes the copy inline, which keeps its own values instead of
    // naming the shared asset.
    copy->assetPath_.clear();
    return copy;
}

namespace {
// Colours and vectors need no world or references; anything asking for them is a bug here.
class PlainValues final : public ReadContext {
  public:
    World& world() override { throw std::logic_error("material values need no world"); }
    void deferObject(std::string, std::function<void(GameObject*)>) override {
        throw std::logic_error("materials hold no object references");
    }
};
}  // namespace

Material Material::fromJson(const Json& j) {
    PlainValues context;
    if (!j.is_object()) throw FieldError("expected a material object");
    // Every key is optional: an empty object gives a material called "Material" with no
    // properties.
    Material out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "name") {
            if (!value.is_string()) throw FieldError("name: expected a string");
            out.name_ = value.get<std::string>();
        } else if (key == "colors") {
            if (!value.is_object()) throw FieldError("colors: expected an object of colours");
            for (auto c = value.begin(); c != value.end(); ++c) {
                Color color;
                try {
                    FieldCodec<Color>::read(c.value(), color, context);
                } catch (const FieldError& e) {
                    // Prefixes the property name, so the error says which entry is bad, as in
                    // "colors/_Color: ...".
                    throw FieldError("colors/" + c.key() + ": " + e.what());
                }
                out.colors_[c.key()] = color;
            }
        } else if (key == "textureOffsets") {
            if (!value.is_object()) throw FieldError("textureOffsets: expected an object");
            for (auto o = value.begin(); o != value.end(); ++o) {
                Vector2 offset;
                try {
                    FieldCodec<Vector2>::read(o.value(), offset, context);
                } catch (const FieldError& e) {
                    throw FieldError("textureOffsets/" + o.key() + ": " + e.what());
                }
                out.offsets_[o.key()] = offset;
            }
        } else {
            // A misspelt key fails the read instead of being silently ignored.
            throw FieldError("unknown material key '" + key + "'");
        }
    }
    return out;
}

Json Material::toJson(WriteContext& context) const {
    // Started as an object because a default Json is null, which fromJson would refuse for a
    // material without colours.
    Json colors = Json::object();
    for (const auto& [name, color] : colors_)
        colors[name] = FieldCodec<Color>::write(color, context);
    Json offsets = Json::object();
    for (const auto& [name, offset] : offsets_)
        offsets[name] = FieldCodec<Vector2>::write(offset, context);
    return Json{{"name", name_}, {"colors", colors}, {"textureOffsets", offsets}};
}

tl::expected<MaterialRef, std::string> MaterialLibrary::load(const Resources& resources,
                                                             std::string_view resourcePath) {
    // A path already loaded returns its shared object without touching the disk. Failures are not
    // remembered, so a later call tries the file again.
    if (auto it = materials_.find(resourcePath); it != materials_.end()) return it->second;
    if (!isSafeResourcePath(resourcePath))
        return tl::unexpected("'" + std::string(resourcePath) +
                              "' is not a plain relative resource path");
    auto file = resources.find(resourcePath, ".material.json");
    if (!file)
        return tl::unexpected("no material '" + std::string(resourcePath) + "' (" +
                              std::string(resourcePath) + ".material.json) in the asset folders");
    // Read here rather than through Resources' JSON cache: this library is the cache.
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto material = std::make_shared<Material>();
    try {
        *material = Material::fromJson(Json::parse(text.str()));
    } catch (const Json::parse_error& e) {
        // Bad JSON and bad fields both become error values that start with the file's path.
        return tl::unexpected(file->string() + ": " + e.what());
    } catch (const FieldError& e) {
        return tl::unexpected(file->string() + ": " + e.what());
    }
    // The default name stands for "not named", so the last part of the path replaces it: "fx/glow"
    // becomes "glow", and a path without a slash is used whole.
    if (material->name_ == "Material") {
        auto slash = resourcePath.rfind('/');
        material->name_ = std::string(
            slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    }
    material->assetPath_ = std::string(resourcePath);
    // Stored only once fully read and named, so the cache holds no half-built material.
    materials_.emplace(std::string(resourcePath), material);
    return material;
}

Json FieldCodec<MaterialRef>::write(const MaterialRef& material, WriteContext& w) {
    if (!material) return nullptr;
    // For an asset only the path is written, not its current colours or offsets.
    if (!material->assetPath().empty()) return material->assetPath();
    return material->toJson(w);
}

// Each failure throws before the field is assigned, so the old material stays in place.
void FieldCodec<MaterialRef>::read(const Json& j, MaterialRef& material, ReadContext& r) {
    if (j.is_null()) {
        material.reset();
        return;
    }
    if (j.is_object()) {
        // Each inline object makes a new material; two fields with equal objects do not share one.
        material = std::make_shared<Material>(Material::fromJson(j));
        return;
    }
    if (!j.is_string()) throw FieldError("expected a material path, a material object or null");
    World& world = r.world();
    const Resources* resources = world.service<Resources>();
    if (!resources)
        throw FieldError("no asset folders to load material '" + j.get<std::string>() + "' from");
    MaterialLibrary* library = world.service<MaterialLibrary>();
    if (!library) library = &world.emplaceService<MaterialLibrary>();
    auto loaded = library->load(*resources, j.get<std::string>());
    // Turns the library's error value back into the exception that field reading uses.
    if (!loaded) throw FieldError(loaded.error());
    material = *loaded;
}

}  // namespace engine

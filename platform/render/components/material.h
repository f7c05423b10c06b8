#pragma once
// Materials: named colour properties ("_Color", "_EmissionColor", ...) and texture offsets
// ("_MainTex"). Held by shared pointer: a material asset loaded by path is one object that every
// renderer and script naming it shares, so changing it changes all of them; a renderer's
// `material()` makes a private copy first.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace engine {

class Resources;

/// The main tint property; multiplies every texel and vertex colour.
inline constexpr std::string_view kColorProperty = "_Color";
/// The glow colour property; a renderer tints its colour with it (a white line shows it exactly).
inline constexpr std::string_view kEmissionColorProperty = "_EmissionColor";
/// The main texture; its offset scrolls the texture of sprites and backdrops.
inline constexpr std::string_view kMainTextureProperty = "_MainTex";

/// A set of named colour properties and texture offsets.
class Material {
  public:
    /// An empty material called `name`.
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    /// The name shown by the inspector; copies made by renderers end in " (Instance)".
    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    /// The resource path it was loaded from; empty for materials made in data or code.
    const std::string& assetPath() const { return assetPath_; }

    /// Whether a colour property or texture `property` is set.
    bool HasProperty(std::string_view property) const;
    /// The colour property, or white when it is not set.
    Color GetColor(std::string_view property) const;
    /// Sets (or adds) a colour property.
    void SetColor(std::string_view property, Color value);
    /// "_Color".
    Color color() const { return GetColor(kColorProperty); }
    void setColor(Color value) { SetColor(kColorProperty, value); }

    /// The texture offset of `property` (in whole-texture units), zero when not set.
    Vector2 GetTextureOffset(std::string_view property) const;
    /// Sets the texture offset of `property`.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    /// The offset of "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTextureProperty); }
    void setMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTextureProperty, offset); }

    /// What the renderers multiply their colours by: "_Color", with its rgb tinted by
    /// "_EmissionColor" when that is set.
    Color tint() const;

    /// Every colour property, by name.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    /// Every texture offset, by property name.
    const std::map<std::string, Vector2, std::less<>>& textureOffsets() const { return offsets_; }

    /// A private copy named "<name> (Instance)", not tied to the asset.
    std::shared_ptr<Material> instantiate() const;

    /// Reads {"name", "colors": {prop: colour}, "textureOffsets": {prop: [x, y]}}; FieldError on
    /// anything else.
    static Material fromJson(const Json& j);
    /// The same shape (the asset path is not part of it).
    Json toJson(WriteContext& context) const;

  private:
    friend class MaterialLibrary;
    std::string name_;
    std::string assetPath_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

/// Shared ownership of a material; renderers and scripts hold these.
using MaterialRef = std::shared_ptr<Material>;

/// Material assets by resource path, one shared object per path. A world service (made on
/// first use by the scene loader). File: "<path>.material.json" in the asset folders.
class MaterialLibrary {
  public:
    /// The shared material at `resourcePath`, loaded on first use; the error names the path or
    /// the file and what is wrong in it.
    tl::expected<MaterialRef, std::string> load(const Resources& resources,
                                                std::string_view resourcePath);
    /// Number of materials loaded.
    std::size_t size() const { return materials_.size(); }

  private:
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

/// A material field: a resource path string (the shared asset), an inline object (a material of
/// its own), or null (none).
template <>
struct FieldCodec<MaterialRef> {
    static Json kind() { return "material"; }
    /// The asset path for assets, else the inline object; null for none.
    static Json write(const MaterialRef& material, WriteContext& w);
    /// Loads assets through the world's Resources and MaterialLibrary services.
    static void read(const Json& j, MaterialRef& material, ReadContext& r);
};

}  // namespace engine

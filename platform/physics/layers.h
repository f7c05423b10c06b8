#pragma once
// Layer and tag names of the game. A layer is a number 0..31 that colliders carry for collision
// filtering (LayerMatrix) and query masks; scenes and levels name layers and tags by text, so the
// tables translate. Names compare case-sensitively, as scene data spells them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

/// Bit of layer `layer` in a mask; 0 for a number outside 0..31.
constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (std::uint32_t{1} << layer) : 0u;
}

/// Mask with every layer.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// The numbered, named layers (0..31); unnamed numbers are still valid layers.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kTarget = 8;
    static constexpr int kEnemy = 9;
    static constexpr int kHurdle = 10;

    /// The game's table: the engine's built-in layers plus "Target", "Enemy" and "Hurdle".
    Layers();

    /// Index of the layer called `name`, or -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    /// Name of layer `layer`; empty when unnamed or outside 0..31.
    std::string_view layerToName(int layer) const;
    /// Mask of the named layers; a name that matches no layer adds nothing.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;
    /// Mask of the named layers, or an error naming the first unknown one.
    tl::expected<std::uint32_t, std::string> maskOf(std::span<const std::string> names) const;
    /// Names (or renames) layer `layer`; false for a number outside 0..31, an empty name or a
    /// name another layer already has.
    bool setName(int layer, std::string name);

  private:
    std::array<std::string, kCount> names_;
};

/// Mask that ray casts use when a caller names none: every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~layerBit(Layers::kIgnoreRaycast);

/// The tag names objects may carry; index 0 is "Untagged".
class Tags {
  public:
    static constexpr std::string_view kUntagged = "Untagged";
    static constexpr std::string_view kBorder = "Border";
    static constexpr std::string_view kSurface = "Surface";
    static constexpr std::string_view kPlayer = "Player";
    static constexpr std::string_view kMainCamera = "MainCamera";

    /// The game's table: "Untagged", "Border", "Surface", "Player", "MainCamera".
    Tags();

    /// True when `name` is a known tag.
    bool contains(std::string_view name) const { return index(name) >= 0; }
    /// Index of tag `name`, or -1.
    int index(std::string_view name) const;
    /// Name of tag `index`; empty when out of range.
    std::string_view name(int index) const;
    /// Adds a tag; false when empty or already known.
    bool add(std::string name);
    /// Every tag in index order.
    std::span<const std::string> names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

}  // namespace engine

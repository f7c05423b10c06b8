/*
 * Translates between text and the numbers used for layers and tags. Layers keeps a fixed array
 * indexed by layer number, with an empty string in each unnamed slot, while Tags keeps a growing
 * list whose positions are the tag indices. Lookups by name scan from the front, and both setName
 * and add look a name up before storing it, so no name appears twice in a table.
 */
#include "platform/physics/layers.h"

#include <algorithm>
#include <utility>

namespace engine {

Layers::Layers() {
    names_[kDefault] = "Default";
    names_[kTransparentFX] = "TransparentFX";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    names_[kWater] = "Water";
    names_[kUI] = "UI";
    names_[kTarget] = "Target";
    names_[kEnemy] = "Enemy";
    names_[kHurdle] = "Hurdle";
}

int Layers::nameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view Layers::layerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t bits = 0;
    // An unknown name gives -1, which layerBit turns into 0. "Water" (4) and "Enemy" (9) together
    // give 0x210.
    for (std::string_view n : names) bits |= layerBit(nameToLayer(n));
    return bits;
}

tl::expected<std::uint32_t, std::string> Layers::maskOf(std::span<const std::string> names) const {
    std::uint32_t bits = 0;
    for (const std::string& n : names) {
        int layer = nameToLayer(n);
        if (layer < 0) return tl::make_unexpected("unknown layer \"" + n + "\"");
        bits |= layerBit(layer);
    }
    return bits;
}

bool Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    int existing = nameToLayer(name);
    // Giving a layer the name it already has succeeds; only a clash with another layer is refused.
    if (existing >= 0 && existing != layer) return false;
    names_[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

Tags::Tags()
    : names_{std::string(kUntagged), std::string(kBorder), std::string(kSurface),
             std::string(kPlayer), std::string(kMainCamera)} {
}

int Tags::index(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::string_view Tags::name(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return {};
    return names_[static_cast<std::size_t>(index)];
}

bool Tags::add(std::string name) {
    if (name.empty() || contains(name)) return false;
    names_.push_back(std::move(name));
    return true;
}

}  // namespace engine

/*
 * Converts a layer mask to and from scene JSON, using one table that maps layer names to numbers.
 * Writing gives a list of layers, while reading takes such a list or the mask as a single number.
 */
#include "platform/data/layer_mask.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/physics/layers.h"

namespace engine {

namespace {
const Layers& layerTable() {
    static const Layers layers;
    return layers;
}
}  // namespace

int layerNumber(std::string_view name) {
    return layerTable().nameToLayer(name);
}

Json FieldCodec<LayerMask>::write(const LayerMask& mask, WriteContext&) {
    Json names = Json::array();
    for (int layer = 0; layer < 32; ++layer) {
        if (!mask.contains(layer)) continue;
        std::string_view name = layerTable().layerToName(layer);
        // An unnamed layer goes out as its number, so its bit is still there when the list is read
        // back.
        names.push_back(name.empty() ? Json(layer) : Json(std::string(name)));
    }
    return names;
}

void FieldCodec<LayerMask>::read(const Json& j, LayerMask& mask, ReadContext&) {
    if (j.is_number_integer()) {
        // Unsigned values are tested as unsigned: one above the int64 range could turn negative in
        // the signed test and pass as a small number.
        if (j.is_number_unsigned()
                ? j.get<std::uint64_t>() > 0xffffffffu
                : (j.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                   j.get<std::int64_t>() > 0xffffffffLL))
            throw FieldError(j.dump() + " is not a 32-bit layer mask");
        // A negative number is the mask's bits read as a signed value (-1: every layer).
        mask.value = static_cast<std::uint32_t>(j.get<std::int64_t>());
        return;
    }
    if (!j.is_array()) throw FieldError("expected a list of layer names or a mask number");
    std::uint32_t bits = 0;
    for (const Json& entry : j) {
        int layer = -1;
        if (entry.is_string()) {
            layer = layerTable().nameToLayer(entry.get<std::string>());
            if (layer < 0) throw FieldError("unknown layer '" + entry.get<std::string>() + "'");
        } else if (entry.is_number_integer()) {
            layer = entry.get<int>();
            if (layer < 0 || layer > 31) throw FieldError(entry.dump() + " is not a layer 0-31");
        } else {
            throw FieldError("expected layer names or numbers");
        }
        bits |= std::uint32_t{1} << layer;
    }
    // The mask is assigned only after the whole list has been read, so a bad entry leaves it
    // unchanged. An empty list gives 0, and a repeated layer sets the same bit again.
    mask.value = bits;
}

}  // namespace engine

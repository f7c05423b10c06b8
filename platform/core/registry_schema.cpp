/*
 * Writes the type registry as JSON text with a hand-made layout. Each type's head is dumped as one
 * object and opened up, so that its field and operation lists can follow as further members, one
 * item per line. Only a type's own members are listed, not those of its bases.
 */
#include "platform/core/registry_schema.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Keys in the order written, so that each line starts with the name it describes.
using Ordered = nlohmann::ordered_json;

// The `readOnly` key appears only for a field without a read function.
Ordered fieldSchema(const FieldInfo& field) {
    Ordered out = {{"name", field.name}, {"kind", field.kind ? field.kind() : Json(nullptr)}};
    if (!field.read) out["readOnly"] = true;
    return out;
}

template <class Items, class Describe>
void writeList(std::string& out, const char* key, const Items& items, Describe describe) {
    out += std::string("    \"") + key + "\": [";
    // The first item gets a bare newline and later ones a comma before it, so no comma trails; an
    // empty list closes as "[]".
    const char* separator = "\n";
    for (const auto& item : items) {
        out += separator;
        out += "      " + describe(item).dump();
        separator = ",\n";
    }
    out += items.empty() ? "]" : "\n    ]";
}
}  // namespace

std::string registrySchema(const TypeRegistry& registry) {
    std::string out = "{\"types\": [";
    const char* separator = "\n";
    for (const auto& type : registry.all()) {
        Ordered head = {{"type", type->fullName},
                        {"base", type->base ? Json(type->base->fullName) : Json(nullptr)},
                        {"executionOrder", type->executionOrder},
                        {"fromData", static_cast<bool>(type->create)}};
        std::string headText = head.dump();
        out += separator;
        // Dropping the outer braces turns {"type":"A"} into "type":"A", ready for more members.
        out += "  {\n    " + headText.substr(1, headText.size() - 2) + ",\n";
        writeList(out, "fields", type->fields, fieldSchema);
        out += ",\n";
        writeList(out, "operations", type->methods, [](const MethodInfo& method) {
            return Ordered{{"name", method.name}, {"arity", method.arity}};
        });
        out += "\n  }";
        separator = ",\n";
    }
    out += "\n]}\n";
    return out;
}

}  // namespace engine

/*
 * Gives scripts their view of the world: finding objects and components by text, turning them into
 * JSON, and comparing a JSON value with the text of an expectation. Field values come from the
 * type registry's field descriptions, so a newly registered field shows up without a change here.
 * The comparison works on JSON alone and needs no world.
 */
#include "app/script/inspector.h"

#include <charconv>
#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/data/scene_loader.h"

namespace orbitkick {

using nlohmann::json;

// The path is tried first, so an object found under that name wins over a component type spelled
// the same. Text with a slash is never taken for a type.
engine::GameObject* resolveObject(engine::World& world, std::string_view path) {
    if (auto* go = world.findPath(path)) return go;
    if (path.find('/') == std::string_view::npos) {
        auto objects = world.findWithComponent(path);
        if (!objects.empty()) return objects.front();
    }
    return nullptr;
}

engine::Component* resolveComponent(engine::GameObject& object, std::string_view typeName) {
    return object.getComponent(typeName);
}

json componentFields(const engine::Component& component) {
    engine::WorldPathWriter paths;
    json fields = json::object();
    // A component without type info yields an empty object.
    if (const engine::TypeInfo* info = component.typeInfo())
        for (const engine::FieldInfo* f : info->allFields())
            fields[f->name] = f->write(component, paths);
    return fields;
}

json inspectObject(const engine::GameObject& object) {
    json out;
    out["path"] = object.path();
    out["active"] = object.activeInHierarchy();
    out["activeSelf"] = object.activeSelf();
    out["layer"] = object.layer();
    out["tag"] = object.tag();
    auto p = object.transform().position();
    out["position"] = json::array({p.x, p.y, p.z});
    json components = json::array();
    for (auto& c : object.components()) {
        // The transform is left out of the component list; its position is already reported above.
        if (dynamic_cast<const engine::Transform*>(c.get())) continue;
        json entry;
        entry["type"] = c->typeName();
        entry["enabled"] = c->enabled();
        entry["fields"] = componentFields(*c);
        components.push_back(entry);
    }
    out["components"] = components;
    return out;
}

namespace {
// The whole text must be used up: "3px" stops at 'p' and fails, and an empty text fails through
// ec.
bool parseNumber(std::string_view text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}
}  // namespace

// Reduces both sides to an order of -1, 0 or 1 and then applies the operator to it. Read the
// outcome from holds, not from the returned text: an empty string field that fails its expectation
// returns an empty text too.
std::string checkExpectation(const json& actual, std::string_view op, std::string_view expected,
                             bool& holds) {
    holds = false;
    std::string shown = actual.is_string() ? actual.get<std::string>() : actual.dump();
    if (op == "contains") {
        if (actual.is_string()) {
            holds = actual.get<std::string>().find(expected) != std::string::npos;
        } else if (actual.is_array()) {
            // List items must match whole, unlike text: "ab" is contained in the string "abc" but
            // not in the list ["abc"].
            for (const auto& item : actual) {
                std::string text = item.is_string() ? item.get<std::string>() : item.dump();
                holds = holds || text == expected;
            }
        }
        return holds ? "" : shown;
    }
    int order = 0;  // -1, 0, 1 of actual against expected
    bool comparable = true;
    if (actual.is_number()) {
        double want = 0;
        if (!parseNumber(expected, want))
            return "a number, not comparable with '" + std::string(expected) + "'";
        double have = actual.get<double>();
        // Within the tolerance the values count as equal for the ordering operators too: 1.00005
        // against 1 gives order 0, so <= and >= hold while > does not.
        order = std::fabs(have - want) <= 1e-4 ? 0 : (have < want ? -1 : 1);
    } else if (actual.is_boolean()) {
        if (expected != "true" && expected != "false") return shown + " (a boolean)";
        // Here 1 just means different, and comparable stays false so that no ordering is read into
        // it.
        order = (actual.get<bool>() == (expected == "true")) ? 0 : 1;
        comparable = false;
    } else if (actual.is_null()) {
        order = (expected == "null" || expected.empty()) ? 0 : 1;
        comparable = false;
    } else {
        // Lists and objects are compared by their compact JSON text, for equality alone; strings
        // can also be ordered, byte by byte.
        std::string text = actual.is_string() ? actual.get<std::string>() : actual.dump();
        order = text == expected ? 0 : (text < expected ? -1 : 1);
        comparable = actual.is_string();
    }
    // Equality comes before the ordering test so that booleans, nulls and lists can use it. Asking
    // true < false returns "true (cannot be ordered)".
    if (op == "==")
        holds = order == 0;
    else if (op == "!=")
        holds = order != 0;
    else if (!comparable && !actual.is_number())
        return shown + " (cannot be ordered)";
    else if (op == "<")
        holds = order < 0;
    else if (op == "<=")
        holds = order <= 0;
    else if (op == ">")
        holds = order > 0;
    else if (op == ">=")
        holds = order >= 0;
    return holds ? "" : shown;
}

}  // namespace orbitkick

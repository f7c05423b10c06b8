/*
 * Reads the custom properties of Glass, Gate and Switch map objects and files each finished
 * description in the matching list of the level. Every class follows the same order: refuse
 * unknown properties, read the values, then move the solid into the description. A switch's gate
 * is stored only as an id or a name; whether such a gate exists is not checked here, so a switch
 * may come before its gate in the map.
 */
#include "level/glass_gate_tiled.h"

#include <utility>

#include <fmt/format.h>

#include "level/solid_properties.h"

namespace levels {
namespace {

using tiled::fail;

// A gate without the property starts closed. Another type, such as the string "true", is an error
// and is not converted.
bool readOpen(const tiled::Properties& props, const tiled::ObjectRef& object) {
    const tiled::Property* open = props.find("open");
    if (!open) return false;
    if (open->type != "bool") {
        fail(&object,
             fmt::format("property \"open\" must be a bool property, not {} property", open->type));
    }
    return open->boolean;
}

/// The switch's gate: an "object" property holds the gate's id, a string its name.
void readGateReference(const tiled::Properties& props, const tiled::ObjectRef& object,
                       SwitchDescription& out) {
    const tiled::Property* gate = props.find("gate");
    if (!gate) {
        fail(&object,
             "property \"gate\" is missing (the gate it works: an object property, or its name)");
    }
    // Exactly one of `gateId` and `gateName` gets filled; later matching goes by the id whenever
    // it is set.
    if (gate->type == "object") {
        // Tiled writes 0 for an object property that points at nothing.
        if (gate->integer <= 0)
            fail(&object, "property \"gate\" points at no object (pick the gate in Tiled)");
        out.gateId = static_cast<int>(gate->integer);
    } else if (gate->type == "string") {
        if (gate->text.empty()) fail(&object, "property \"gate\" is an empty name");
        out.gateName = gate->text;
    } else {
        fail(
            &object,
            fmt::format("property \"gate\" must be an object or a string property, not {} property",
                        gate->type));
    }
}

}  // namespace

// These names must stay in step with the branches of addGlassOrGate, which fails on any other
// class.
bool isGlassOrGateClass(std::string_view kind) {
    return kind == "Glass" || kind == "Switch" || kind == "Gate";
}

void addGlassOrGate(LevelDescription& level, const tiled::Object& raw, SolidDescription piece) {
    const tiled::Properties& props = raw.properties;
    const std::string owner = fmt::format("a {}", raw.kind);
    if (raw.kind == "Glass") {
        props.rejectUnknown({"bounciness"}, owner);
        // Has to be set before the move below, which hands the whole solid over to the level.
        piece.bounciness = readBounciness(props, raw.ref);
        level.glass.push_back(std::move(piece));
    } else if (raw.kind == "Gate") {
        props.rejectUnknown({"bounciness", "open"}, owner);
        piece.bounciness = readBounciness(props, raw.ref);
        GateDescription gate;
        gate.startsOpen = readOpen(props, raw.ref);
        gate.solid = std::move(piece);
        level.gates.push_back(std::move(gate));
    } else if (raw.kind == "Switch") {
        // Each class has its own list: "open" on a Switch or "gate" on a Gate is rejected, not
        // ignored.
        props.rejectUnknown({"bounciness", "gate"}, owner);
        piece.bounciness = readBounciness(props, raw.ref);
        SwitchDescription out;
        readGateReference(props, raw.ref, out);
        out.solid = std::move(piece);
        level.switches.push_back(std::move(out));
    } else {
        fail(&raw.ref, fmt::format("\"{}\" is not a Glass, Switch or Gate", raw.kind));
    }
}

}  // namespace levels

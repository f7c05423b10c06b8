/*
 * Resolves the gate a switch refers to and reports references that do not work out. Both jobs rest
 * on one matching rule, `names`, so the builder, which wires switches through gateOf, and the lint
 * agree on what a reference means. The lint looks at each switch first, then asks of each gate
 * whether some switch resolves to it. Problems are collected as text instead of thrown, so one run
 * shows them all.
 */
#include "level/glass_gate_lint.h"

#include <fmt/format.h>

namespace levels {
namespace {

/// Every object of the level, for telling what a switch names when it is not a gate.
std::vector<const SourceObject*> everyObject(const LevelDescription& level) {
    // The pointers lead into `level`, so they hold only while its lists stay unchanged.
    std::vector<const SourceObject*> out;
    for (const auto& w : level.walls) out.push_back(&w.source);
    for (const auto& h : level.hurdles) out.push_back(&h.source);
    for (const auto& b : level.borders) out.push_back(&b.source);
    for (const auto& t : level.targets) out.push_back(&t.source);
    for (const auto& e : level.enemies) out.push_back(&e.source);
    for (const auto& g : level.glass) out.push_back(&g.source);
    for (const auto& g : level.gates) out.push_back(&g.solid.source);
    for (const auto& s : level.switches) out.push_back(&s.solid.source);
    if (level.player) out.push_back(&level.player->source);
    return out;
}

// An id takes precedence: when one is set, `gateName` is not looked at. Otherwise names must match
// exactly.
bool names(const SwitchDescription& sw, const SourceObject& object) {
    return sw.gateId ? object.id == *sw.gateId : object.name == sw.gateName;
}

// A level without a file path is reported as "(level)".
std::string fileOf(const LevelDescription& level) {
    return level.file.empty() ? std::string("(level)") : level.file.filename().string();
}

std::string where(const LevelDescription& level, const SourceObject& object) {
    return fmt::format("{}: object {} \"{}\" ({})", fileOf(level), object.id, object.name,
                       object.kind);
}

std::string reference(const SwitchDescription& sw) {
    return sw.gateId ? fmt::format("object {}", *sw.gateId) : fmt::format("\"{}\"", sw.gateName);
}

}  // namespace

const GateDescription* gateOf(const LevelDescription& level, const SwitchDescription& sw) {
    const GateDescription* found = nullptr;
    // The search goes on after the first match, because only a full pass shows that the match is
    // the only one.
    for (const GateDescription& gate : level.gates) {
        if (!names(sw, gate.solid.source)) continue;
        // A name two gates share picks neither: the map must say which.
        if (found) return nullptr;
        found = &gate;
    }
    return found;
}

std::vector<std::string> lintSwitchesAndGates(const LevelDescription& level) {
    std::vector<std::string> problems;
    const std::vector<const SourceObject*> objects = everyObject(level);
    for (const SwitchDescription& sw : level.switches) {
        int gates = 0;
        const SourceObject* other = nullptr;
        // Each match adds 1, which separates a missing gate (0) from an ambiguous name (2 or
        // more).
        for (const GateDescription& gate : level.gates) gates += names(sw, gate.solid.source);
        // Keeps the first non-gate that matches. It matters only when no gate does: a wall and a
        // single gate both called "Door" give no problem, as gateOf considers gates alone.
        for (const SourceObject* object : objects)
            if (!other && object->kind != "Gate" && names(sw, *object)) other = object;
        if (gates > 1) {
            problems.push_back(fmt::format(
                "{}: property \"gate\" names {} gates called \"{}\"; give the gate its own name "
                "or pick it as an object property",
                where(level, sw.solid.source), gates, sw.gateName));
        } else if (gates == 0 && other) {
            problems.push_back(
                fmt::format("{}: property \"gate\" names object {} \"{}\", a {}, "
                            "not a Gate",
                            where(level, sw.solid.source), other->id, other->name, other->kind));
        } else if (gates == 0) {
            problems.push_back(
                fmt::format("{}: property \"gate\" names {}, and the map has no "
                            "such object",
                            where(level, sw.solid.source), reference(sw)));
        }
    }
    for (const GateDescription& gate : level.gates) {
        bool worked = false;
        // Compared by address, so it must be this very gate. An ambiguous name works no gate: one
        // switch naming "Door" with two gates called "Door" yields three problems, one for the
        // switch and one for each gate.
        for (const SwitchDescription& sw : level.switches) worked |= gateOf(level, sw) == &gate;
        if (!worked) {
            problems.push_back(
                fmt::format("{}: no switch works this gate (a Switch's property \"gate\" names it)",
                            where(level, gate.solid.source)));
        }
    }
    return problems;
}

}  // namespace levels

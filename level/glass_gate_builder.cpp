/*
 * Turns the glass, gate and switch descriptions of a level into scene objects. Each piece goes
 * through the same steps: instantiate the prefab, give it a name unique in its group, add the
 * outline, then check that the expected component is there. Gates are built before switches,
 * because each switch is wired to a gate component that must already exist. Any failure ends the
 * build with a DataError that names the map object.
 */
#include "level/glass_gate_builder.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "level/glass_gate_lint.h"
#include "level/glass_hurdle.h"
#include "level/level_builder.h"
#include "level/switch_gate.h"
#include "platform/core/transform.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/render/components/sprite_renderer.h"

namespace levels {
namespace {

using engine::Color;
using engine::GameObject;

// Glass: a pale, see-through pane with a frosty white-blue rim, so it reads as breakable next
// to the solid walls and hurdles.
const SolidLook kGlassLook{Color::hex(0x9fe8ff, 0.16f), Color::hex(0xe8fbff),
                           Color::hex(0x9fe8ff, 0.5f), 2.5f, 10.0f};
// Gates and switches are repainted by their components as their state changes; this is only
// the look they are built with.
const SolidLook kGateLook{Color::hex(0x2a1a08), Color::hex(0xffb347), Color::hex(0xffa030, 0.4f),
                          3.0f, 14.0f};
const SolidLook kSwitchLook{Color::hex(0x0d2a1e), Color::hex(0x5dffa8), Color::hex(0x3dff90, 0.45f),
                            3.0f, 12.0f};

// Used when the map gives a piece no bounciness of its own.
constexpr float kSolidBounciness = 1.0f;
// The switch's lamp fills most of the switch's narrow side, but stays a small mark.
constexpr float kLampFill = 0.8f;
constexpr float kLampLargest = 0.55f;

// Lives for one build. It keeps references to the world, root and level, so all three must outlive
// it, and its name sets start empty for each layout.
class PieceBuilder {
  public:
    PieceBuilder(engine::World& world, GameObject& root, const LevelDescription& level)
        : world_(world), root_(root), level_(level) {}

    void build() {
        if (!level_.glass.empty()) {
            GameObject& group = world_.CreateGameObject("Glass", &root_.transform());
            for (const SolidDescription& g : level_.glass) {
                GameObject& object = piece(group, g, kGlassPrefab, "Glass", kGlassLook);
                if (!object.GetComponent<GlassHurdle>())
                    fail(g.source, fmt::format("prefab \"{}\" has no GlassHurdle", kGlassPrefab));
            }
        }
        // Keyed by the address of the description inside `level_.gates`. This works because gateOf
        // returns a pointer into that same vector, and the level is held by reference, not copied.
        std::map<const GateDescription*, LevelGate*> gates;
        if (!level_.gates.empty()) {
            GameObject& group = world_.CreateGameObject("Gates", &root_.transform());
            for (const GateDescription& g : level_.gates) {
                GameObject& object = piece(group, g.solid, kGatePrefab, "Gate", kGateLook);
                auto* gate = object.GetComponent<LevelGate>();
                if (!gate)
                    fail(g.solid.source,
                         fmt::format("prefab \"{}\" has no LevelGate", kGatePrefab));
                gate->startsOpen = g.startsOpen;
                gates[&g] = gate;
            }
        }
        if (!level_.switches.empty()) {
            GameObject& group = world_.CreateGameObject("Switches", &root_.transform());
            for (const SwitchDescription& s : level_.switches) {
                GameObject& object = piece(group, s.solid, kSwitchPrefab, "Switch", kSwitchLook);
                auto* sw = object.GetComponent<LevelSwitch>();
                if (!sw)
                    fail(s.solid.source,
                         fmt::format("prefab \"{}\" has no LevelSwitch", kSwitchPrefab));
                // Null when no gate matches, and also when two gates share the name the switch
                // uses.
                const GateDescription* gate = gateOf(level_, s);
                if (!gate) fail(s.solid.source, "its gate is not in the level");
                // `at` finds an entry for any gate gateOf returns, since the loop above stored
                // every gate of the level.
                sw->gate.reset(gates.at(gate));
                placeLamp(object, s.solid);
            }
        }
    }

  private:
    // Makes one piece under `group`. `fallback` is the word used in the name of an object the map
    // left unnamed, and `look` is how its outline is drawn.
    GameObject& piece(GameObject& group, const SolidDescription& solid, const char* prefab,
                      std::string_view fallback, const SolidLook& look) {
        GameObject* object = nullptr;
        // A loader error knows nothing of the map, so it is thrown again through `fail` with the
        // level file and the object added.
        try {
            engine::SpawnOptions options;
            options.parent = &group.transform();
            object = engine::instantiatePrefab(world_, prefab, options);
        } catch (const engine::DataError& e) {
            fail(solid.source, e.what());
        }
        if (!object) fail(solid.source, fmt::format("there is no prefab \"{}\"", prefab));
        object->setName(nameFor(group, solid.source, fallback));
        addSolidOutline(*object, solid.shape, look, solid.bounciness.value_or(kSolidBounciness));
        return *object;
    }

    /// The lamp sits at the switch's centre, sized to its narrow side.
    void placeLamp(GameObject& object, const SolidDescription& solid) {
        engine::Transform* lamp = object.transform().Find("Lamp");
        auto* sprite = lamp ? lamp->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite)
            fail(solid.source,
                 fmt::format("prefab \"{}\" has no child \"Lamp\" with a SpriteRenderer",
                             kSwitchPrefab));
        // The bounding box grows from the first outline point, so no artificial start value such
        // as zero can widen it.
        Vector2 lo = solid.shape.points.front();
        Vector2 hi = lo;
        for (Vector2 p : solid.shape.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // A 2 by 0.5 switch gets a lamp of side 0.4 (0.8 * 0.5); a 2 by 1 switch would get 0.8 and
        // is held to 0.55.
        const float side = std::min(kLampLargest, kLampFill * std::min(hi.x - lo.x, hi.y - lo.y));
        sprite->size = {side, side};
        lamp->setLocalPosition({0.0f, 0.0f, 0.0f});
    }

    /// Object names are paths for scripts: siblings stay apart, as in the rest of the layout.
    std::string nameFor(GameObject& group, const SourceObject& source, std::string_view fallback) {
        // One set per group, so a glass pane and a gate may share a name; only siblings have to
        // differ.
        std::set<std::string>& used = names_[&group];
        std::string name =
            source.name.empty() ? fmt::format("{} {}", fallback, source.id) : source.name;
        // An unnamed glass object with id 7 becomes "Glass 7". If two panes are called "Pane", the
        // first keeps the name and the second, with id 12, becomes "Pane 12".
        if (!used.insert(name).second) {
            name = fmt::format("{} {}", name, source.id);
            used.insert(name);
        }
        return name;
    }

    // Being noreturn, it lets callers use a pointer straight after its null check without a return
    // in between.
    [[noreturn]] void fail(const SourceObject& source, const std::string& message) const {
        throw engine::DataError(fmt::format("{}: object {} \"{}\": {}", level_.file.string(),
                                            source.id, source.name, message));
    }

    engine::World& world_;
    GameObject& root_;
    const LevelDescription& level_;
    // Names already taken, by group object.
    std::map<const GameObject*, std::set<std::string>> names_;
};

}  // namespace

void buildGlassAndGates(engine::World& world, GameObject& root, const LevelDescription& level) {
    PieceBuilder(world, root, level).build();
}

}  // namespace levels

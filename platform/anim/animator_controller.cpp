/*
 * Turns a controller's JSON into an AnimatorController and stops at the first mistake with a
 * DataError. parseAnimatorController makes a ControllerParser for one call; its parse() reads
 * parameters, then states, then transitions, and the helpers get the half-built controller to look
 * names up in. That order matters: transitions and their conditions store indices into the two
 * earlier lists. The index lookups at the end answer -1 for an unknown name, which the parser uses
 * both to refuse repeats and to report bad references.
 */
#include "platform/anim/animator_controller.h"

#include "platform/data/data_error.h"

namespace engine {

namespace {

class ControllerParser {
  public:
    ControllerParser(std::string_view fileName, const ClipLoader& loadClip)
        : file_(fileName), loadClip_(loadClip) {}

    // Builds messages such as "c.json: /states/0/name: expected a name"; an empty path, the
    // document root, shows as "/". It never returns, so code after a check can rely on what was
    // checked.
    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        throw DataError(file_ + ": " + (at.empty() ? "/" : at) + ": " + what);
    }

    // Refuses any key outside the list, so a misspelt optional key is an error and does not
    // silently leave the default in place.
    void keysAllowed(const Json& j, const std::string& at,
                     std::initializer_list<std::string_view> keys) const {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                fail(at + "/" + it.key(), "unknown key");
    }

    // Also catches missing keys: callers pass j.value(key, Json()), which gives null when the key
    // is absent, and null is not a string.
    std::string text(const Json& j, const std::string& at) const {
        if (!j.is_string() || j.get<std::string>().empty()) fail(at, "expected a name");
        return j.get<std::string>();
    }

    AnimatorController parse(const Json& json) {
        if (!json.is_object()) fail("", "expected a controller object");
        keysAllowed(json, "", {"parameters", "defaultState", "states", "transitions"});
        AnimatorController c;
        c.name = file_;
        if (json.contains("parameters")) {
            const Json& list = json["parameters"];
            if (!list.is_array()) fail("/parameters", "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                c.parameters.push_back(parameter(c, list[i], "/parameters/" + std::to_string(i)));
        }
        // An empty list would leave defaultState at 0 with no state to point to.
        if (!json.contains("states") || !json["states"].is_array() || json["states"].empty())
            fail("/states", "expected an array of at least one state");
        const Json& states = json["states"];
        for (std::size_t i = 0; i < states.size(); ++i)
            c.states.push_back(state(c, states[i], "/states/" + std::to_string(i)));
        // Must come after the states, since the name is looked up among them. Without the key the
        // index stays 0, the first state in the file.
        if (json.contains("defaultState")) {
            std::string name = text(json["defaultState"], "/defaultState");
            c.defaultState = c.stateIndex(name);
            if (c.defaultState < 0) fail("/defaultState", "no state '" + name + "'");
        }
        if (json.contains("transitions")) {
            const Json& list = json["transitions"];
            if (!list.is_array()) fail("/transitions", "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                c.transitions.push_back(
                    transition(c, list[i], "/transitions/" + std::to_string(i)));
        }
        // Any-state transitions are looked at first, whatever their place in the file.
        std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const auto& t) {
            // Stable, so each group keeps its file order, which decides between transitions that
            // hold at the same time. Idle to Kick, Any to Dead, Kick to Idle becomes Any to Dead,
            // Idle to Kick, Kick to Idle.
            return t.from == AnimatorTransition::kAnyState;
        });
        return c;
    }

  private:
    AnimatorParameter parameter(const AnimatorController& c, const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected {name, type, default}");
        keysAllowed(j, at, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = text(j.value("name", Json()), at + "/name");
        // Lookups return the first match, so a second parameter of the same name could not be
        // reached by name.
        if (c.parameterIndex(p.name) >= 0) fail(at + "/name", "parameter '" + p.name + "' twice");
        // Same order as AnimatorParameterType: the position found here is cast to the enum, so
        // "Float" at position 2 becomes AnimatorParameterType::Float. Change both together.
        static constexpr std::array<std::string_view, 4> kTypes = {"Bool", "Trigger", "Float",
                                                                   "Int"};
        std::string type = text(j.value("type", Json()), at + "/type");
        auto found = std::find(kTypes.begin(), kTypes.end(), type);
        if (found == kTypes.end()) fail(at + "/type", "expected Bool, Trigger, Float or Int");
        p.type = static_cast<AnimatorParameterType>(found - kTypes.begin());
        if (j.contains("default")) {
            const Json& d = j["default"];
            // Each branch needs both the type and a fitting JSON value. Triggers have no branch,
            // so a default on one is refused whatever its value; so is 1.5 for an Int. An explicit
            // null fails too, unlike a missing key.
            if (p.type == AnimatorParameterType::Bool && d.is_boolean()) {
                p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            } else if (p.type == AnimatorParameterType::Float && d.is_number()) {
                p.defaultValue = d.get<float>();
            } else if (p.type == AnimatorParameterType::Int && d.is_number_integer()) {
                // Defaults are kept as floats, which hold whole numbers exactly up to 16777216.
                p.defaultValue = static_cast<float>(d.get<int>());
            } else {
                fail(at + "/default", "does not fit a " + type + " parameter");
            }
        }
        return p;
    }

    AnimatorState state(const AnimatorController& c, const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected {name, clip, speed, decorative}");
        keysAllowed(j, at, {"name", "clip", "speed", "decorative"});
        AnimatorState s;
        s.name = text(j.value("name", Json()), at + "/name");
        if (c.stateIndex(s.name) >= 0) fail(at + "/name", "state '" + s.name + "' twice");
        if (j.contains("speed")) {
            if (!j["speed"].is_number()) fail(at + "/speed", "expected a number");
            s.speed = j["speed"].get<float>();
        }
        if (j.contains("decorative")) {
            if (!j["decorative"].is_boolean()) fail(at + "/decorative", "expected true or false");
            s.decorative = j["decorative"].get<bool>();
        }
        // Three forms: a path goes through the loader, an object is parsed in place, and null
        // means the same as no key, a state without a clip.
        if (j.contains("clip")) {
            const Json& clip = j["clip"];
            if (clip.is_string()) {
                s.clip = loadClip_(clip.get<std::string>(), file_ + ": " + at + "/clip");
            } else if (clip.is_object()) {
                auto inline_ =
                    std::make_shared<AnimationClip>(parseAnimationClip(clip, file_, at + "/clip"));
                // An inline clip has no resource path, so it is named after the file and state.
                inline_->name = file_ + " state " + s.name;
                s.clip = std::move(inline_);
            } else if (!clip.is_null()) {
                fail(at + "/clip", "expected a clip resource path or a clip object");
            }
        }
        return s;
    }

    // Turns a state name into its index. "Any" is special only where allowAny is set, which is for
    // "from": there it wins over a state of that name, while in "to" it is looked up like other
    // names.
    int stateRef(const AnimatorController& c, const Json& j, const std::string& at,
                 bool allowAny) const {
        std::string name = text(j, at);
        if (allowAny && name == "Any") return AnimatorTransition::kAnyState;
        int index = c.stateIndex(name);
        if (index < 0) fail(at, "no state '" + name + "'");
        return index;
    }

    AnimatorTransition transition(const AnimatorController& c, const Json& j,
                                  const std::string& at) {
        if (!j.is_object()) fail(at, "expected {from, to, conditions, ...}");
        keysAllowed(j, at,
                    {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf",
                     "offset"});
        AnimatorTransition t;
        t.from = stateRef(c, j.value("from", Json()), at + "/from", true);
        t.to = stateRef(c, j.value("to", Json()), at + "/to", false);
        // flag and real leave their target untouched when the key is absent, so the defaults in
        // AnimatorTransition apply, such as exitTime 1 and offset 0.
        auto flag = [&](const char* key, bool& out) {
            if (!j.contains(key)) return;
            if (!j[key].is_boolean()) fail(at + "/" + key, "expected true or false");
            out = j[key].get<bool>();
        };
        auto real = [&](const char* key, float& out) {
            if (!j.contains(key)) return;
            if (!j[key].is_number()) fail(at + "/" + key, "expected a number");
            out = j[key].get<float>();
        };
        flag("hasExitTime", t.hasExitTime);
        flag("canTransitionToSelf", t.canTransitionToSelf);
        real("exitTime", t.exitTime);
        real("offset", t.offset);
        if (t.exitTime < 0.0f) fail(at + "/exitTime", "cannot be negative");
        if (j.contains("conditions")) {
            const Json& list = j["conditions"];
            if (!list.is_array()) fail(at + "/conditions", "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(
                    condition(c, list[i], at + "/conditions/" + std::to_string(i)));
        }
        // With neither, nothing would hold the transition back: an empty list of conditions is met
        // at once.
        if (t.conditions.empty() && !t.hasExitTime)
            fail(at, "a transition needs conditions or an exit time");
        return t;
    }

    AnimatorCondition condition(const AnimatorController& c, const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected {parameter, mode, threshold}");
        keysAllowed(j, at, {"parameter", "mode", "threshold"});
        AnimatorCondition k;
        std::string name = text(j.value("parameter", Json()), at + "/parameter");
        k.parameter = c.parameterIndex(name);
        if (k.parameter < 0) fail(at + "/parameter", "no parameter '" + name + "'");
        static constexpr std::array<std::string_view, 6> kModes = {"If",   "IfNot",  "Greater",
                                                                   "Less", "Equals", "NotEqual"};
        // A condition without a mode means If, so naming a trigger is enough. On a Float or Int
        // parameter that default then fails the fit check below.
        std::string mode = text(j.value("mode", Json("If")), at + "/mode");
        auto found = std::find(kModes.begin(), kModes.end(), mode);
        if (found == kModes.end())
            fail(at + "/mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
        // kModes follows the order of ConditionMode, as this cast from position to enum needs.
        k.mode = static_cast<ConditionMode>(found - kModes.begin());
        if (j.contains("threshold")) {
            if (!j["threshold"].is_number()) fail(at + "/threshold", "expected a number");
            k.threshold = j["threshold"].get<float>();
        }
        const AnimatorParameterType type = c.parameters[k.parameter].type;
        // Matches mode to type, so a condition that makes no sense is found while parsing.
        // Triggers take only If; Equals and NotEqual take only Int, as exact comparison of floats
        // is unreliable.
        const bool fits = [&] {
            switch (k.mode) {
                case ConditionMode::If:
                    return type == AnimatorParameterType::Bool ||
                           type == AnimatorParameterType::Trigger;
                case ConditionMode::IfNot:
                    return type == AnimatorParameterType::Bool;
                case ConditionMode::Greater:
                case ConditionMode::Less:
                    return type == AnimatorParameterType::Float ||
                           type == AnimatorParameterType::Int;
                case ConditionMode::Equals:
                case ConditionMode::NotEqual:
                    return type == AnimatorParameterType::Int;
            }
            return false;
        }();
        if (!fits) fail(at + "/mode", mode + " does not apply to parameter '" + name + "'");
        return k;
    }

    std::string file_;
    const ClipLoader& loadClip_;
};

}  // namespace

// Linear search that returns the first match. Parsed controllers have unique names; one built in
// code is not checked here.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The temporary parser lives until parse() has returned, so its reference to loadClip stays valid
// throughout.
AnimatorController parseAnimatorController(const Json& json, std::string_view fileName,
                                           const ClipLoader& loadClip) {
    return ControllerParser(fileName, loadClip).parse(json);
}

}  // namespace engine

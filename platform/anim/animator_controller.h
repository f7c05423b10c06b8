#pragma once
// Animator controllers: parameters, states playing clips, and transitions between them on
// conditions, as a data file (JSON):
//
//   {"parameters": [{"name": "Ready", "type": "Bool"}, {"name": "Kick", "type": "Trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "anim/player_idle.clip.json"},
//               {"name": "Kick", "clip": {...inline clip...}, "speed": 1.5}],
//    "transitions": [
//      {"from": "Idle", "to": "Kick", "conditions": [{"parameter": "Kick", "mode": "If"}]},
//      {"from": "Kick", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//      {"from": "Any", "to": "Dead", "conditions": [{"parameter": "OnDead", "mode": "If"}]}]}
//
// Parameter types: Bool, Trigger, Float, Int (with an optional "default"). Condition modes: If and
// IfNot (bools; If for triggers), Greater and Less (floats, ints; "threshold"), Equals and
// NotEqual (ints). Transitions switch at once (no cross-fade).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace engine {

/// Kinds of animator parameter.
enum class AnimatorParameterType { Bool, Trigger, Float, Int };

/// A parameter and its starting value (bools and triggers as 0 or 1).
struct AnimatorParameter {
    /// Name, type and starting value.
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

/// How a condition compares its parameter.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition.
struct AnimatorCondition {
    /// Index into the controller's parameters.
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// A way from one state (or from any) to another.
struct AnimatorTransition {
    /// Source state index, or kAnyState.
    int from = 0;
    /// Target state index.
    int to = 0;
    /// Every condition must hold.
    std::vector<AnimatorCondition> conditions;
    /// Also wait until the source has played to `exitTime` (fraction of its clip; for a looping
    /// clip below 1, each time a loop passes that point).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// A transition from any state may restart the state it leads to.
    bool canTransitionToSelf = false;
    /// Where the target starts, as a fraction of its clip.
    float offset = 0.0f;

    /// `from` of a transition that applies in every state.
    static constexpr int kAnyState = -1;
};

/// A state: a clip played at a speed.
struct AnimatorState {
    /// Name (for Play and IsInState), the clip (may be empty: the state animates nothing) and
    /// its speed.
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    /// Only for show (an idle bob), while the machine's other states tell something (a kick, a
    /// hit): with reduced motion asked for, this state holds its first pose.
    bool decorative = false;
};

/// A whole state machine description; shared by every animator that uses it.
struct AnimatorController {
    /// Resource path, for messages.
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// Checked in order: transitions from any state first, then from the current state.
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    /// Index of a parameter or state by name, or -1.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
};

/// Loads the clip named by a state's "clip" path; `where` names the place for errors.
using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& path,
                                                                      const std::string& where)>;

/// Builds a controller from its JSON. Throws DataError naming `fileName` and the JSON path.
AnimatorController parseAnimatorController(const Json& json, std::string_view fileName,
                                           const ClipLoader& loadClip);

}  // namespace engine

#pragma once
// The Animator: runs an animator controller on its object. Each frame (in the animation system,
// after Update) the current state's clip advances, its curves are written, the events it passed
// are called, and the first transition whose conditions hold switches state (the new state's
// first pose shows in the same frame). Triggers stay set until a transition uses them or they are
// reset. Entering a state puts back the recorded value of every property this controller animates
// that the new state's clip does not.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/property_binding.h"
#include "platform/core/component.h"

namespace engine {

/// Plays an animator controller on its object and children.
class Animator : public Component {
  public:
    /// Resource path of the controller file ("anim/player.controller.json").
    std::string controller;
    /// Multiplies the speed of every state.
    float speed = 1.0f;
    /// Keep the state and parameters when disabled and enabled again (else it starts over).
    bool keepAnimatorStateOnDisable = false;
    /// Plays only for show (a pulsing badge): with reduced motion asked for, it holds the first
    /// pose of its state.
    bool decorative = false;
    /// With reduced motion asked for, holds the first pose now: the whole animator is for show, or
    /// its current state is (a state marked decorative in the controller).
    bool holdsStillForReducedMotion() const;

    /// Sets a bool parameter.
    void SetBool(std::string name, bool value);
    /// Reads a bool parameter (false when unknown).
    bool GetBool(std::string_view name) const;
    /// Sets a trigger: it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string name);
    /// Clears a trigger.
    void ResetTrigger(std::string name);
    /// Sets and reads a float parameter.
    void SetFloat(std::string name, float value);
    float GetFloat(std::string_view name) const;
    /// Sets and reads an int parameter.
    void SetInteger(std::string name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to the state named `state`, from its start.
    void Play(std::string state);
    /// Jumps to the state named `state` at `normalizedTime` (fraction of its clip).
    void PlayAt(std::string state, float normalizedTime);
    /// Back to the controller's starting point: every animated property gets its recorded value
    /// again, parameters their defaults, and the default state starts over. Also picks up
    /// children added since the last bind.
    void Rebind();

    /// Uses `loaded` instead of loading the `controller` file (for controllers made in code).
    void setController(std::shared_ptr<const AnimatorController> loaded);
    /// The controller in use (nullptr until loaded, or when it failed to load).
    const AnimatorController* runtimeController() const { return controller_.get(); }
    /// A controller is loaded and bound.
    bool isInitialized() const { return controller_ != nullptr && state_ >= 0; }
    /// The current state's name ("" when not initialized).
    std::string currentStateName() const;
    /// Whether the current state is `state`.
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Time in the current state as a fraction of its clip (grows past 1 as it loops or holds).
    float normalizedTime() const;

    /// Moves the machine on by `dtSec` (called by the animation system).
    void advance(float dtSec);

    void Awake() override;
    void OnEnable() override;

  private:
    struct StateCurve {
        const AnimationCurve* curve;
        std::size_t binding;
    };

    int parameterOf(std::string_view name, AnimatorParameterType expected) const;
    void loadController();
    void bind();
    void enterState(int state, float normalizedTime);
    void sampleCurrent();
    void fireEvents(float from, float to);
    bool takeTransition();
    bool conditionsHold(const AnimatorTransition& t) const;
    void report(const std::string& line);

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedPath_;
    std::vector<float> parameters_;
    std::vector<PropertyBinding> bindings_;
    std::vector<std::vector<StateCurve>> stateCurves_;
    int state_ = -1;
    float time_ = 0.0f;              // seconds into the current state
    float eventCursor_ = 0.0f;       // events after this time (seconds) are still to fire
    float previousTime_ = 0.0f;      // state time at the start of the current advance
    std::uint64_t stateSerial_ = 0;  // grows on every state entry (events may switch state)
    bool freshState_ = false;        // entered and not yet advanced
    bool enabledBefore_ = false;
    std::set<std::string> reported_;
};

}  // namespace engine

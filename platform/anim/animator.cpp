/*
 * Plays an animator controller on a game object as a state machine over clips. bind() connects the
 * curves of all states to properties of the object and enters the default state; each advance()
 * then moves the time, writes the pose, fires the events passed and takes at most one transition.
 * enterState() is the single way into a state and raises stateSerial_, which is how advance() and
 * fireEvents() notice that an event's receiver switched state under them. Parameters set by game
 * code wait in one float array until transitions read them.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/animation_library.h"
#include "platform/anim/animation_system.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace engine {

namespace {
// Events at exactly the entry time of a state fire on its first advance.
constexpr float kBeforeStart = 1e-6f;
// A pathological clip (tiny length, huge step) must not call events without end in one frame.
constexpr int kMaxEventsPerAdvance = 256;

// A state without a clip counts as one second long, so normalized and exit times still work for
// it.
float lengthOf(const AnimatorState& state) {
    return state.clip ? state.clip->length() : 1.0f;
}
}  // namespace

// The whole text, object path included, is the key, so a problem recurring every frame is logged
// once per animator.
void Animator::report(const std::string& line) {
    std::string text = "Animator on '" + gameObject().path() + "': " + line;
    if (reported_.insert(text).second) world().log().write(text);
}

// Turns a name into an index into parameters_, or -1, which setters ignore and getters answer with
// false or 0. The controller is loaded on demand so that parameters can be used before Awake();
// that and the reporting change the animator, hence the const_cast.
int Animator::parameterOf(std::string_view name, AnimatorParameterType expected) const {
    if (!controller_) const_cast<Animator*>(this)->loadController();
    if (!controller_) return -1;
    int index = controller_->parameterIndex(name);
    auto* self = const_cast<Animator*>(this);
    if (index < 0) {
        self->report("parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    if (controller_->parameters[index].type != expected) {
        self->report("parameter '" + std::string(name) + "' is of another type");
        return -1;
    }
    // bind() fills parameters_, so until the sizes agree an index from the controller could point
    // past its end.
    if (parameters_.size() != controller_->parameters.size()) return -1;
    return index;
}

void Animator::SetBool(std::string name, bool value) {
    int i = parameterOf(name, AnimatorParameterType::Bool);
    if (i >= 0) parameters_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = parameterOf(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters_[i] != 0.0f;
}

// The trigger stays set until a transition consumes it or ResetTrigger() clears it. Setting it
// twice before then counts once.
void Animator::SetTrigger(std::string name) {
    int i = parameterOf(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[i] = 1.0f;
}

void Animator::ResetTrigger(std::string name) {
    int i = parameterOf(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[i] = 0.0f;
}

void Animator::SetFloat(std::string name, float value) {
    int i = parameterOf(name, AnimatorParameterType::Float);
    if (i >= 0) parameters_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = parameterOf(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters_[i] : 0.0f;
}

void Animator::SetInteger(std::string name, int value) {
    int i = parameterOf(name, AnimatorParameterType::Int);
    if (i >= 0) parameters_[i] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    int i = parameterOf(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(parameters_[i]) : 0;
}

void Animator::Play(std::string state) {
    PlayAt(std::move(state), 0.0f);
}

// Naming the current state restarts it. The time is a fraction of the state's length: 0.5 in a 2
// second clip starts at 1 second. A negative state_ means nothing is bound yet, and the call is
// dropped.
void Animator::PlayAt(std::string state, float normalizedTime) {
    if (!controller_) loadController();
    if (!controller_ || state_ < 0) return;
    int index = controller_->stateIndex(state);
    if (index < 0) {
        report("Play: no state '" + state + "'");
        return;
    }
    enterState(index, normalizedTime);
}

// Starts over from the default state with default parameters. If `controller` names another path
// than the one loaded, the new file is loaded; otherwise the present controller is bound again.
// Either way defaults are restored first, because once the bindings are cleared nothing could put
// the old values back.
void Animator::Rebind() {
    if (!controller_ || (!controller.empty() && controller != loadedPath_)) {
        for (auto& b : bindings_) b.restoreDefault();
        bindings_.clear();
        controller_.reset();
        state_ = -1;
        loadController();
        return;
    }
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) it->restoreDefault();
    bind();
}

void Animator::setController(std::shared_ptr<const AnimatorController> loaded) {
    for (auto& b : bindings_) b.restoreDefault();
    controller_ = std::move(loaded);
    // With no path recorded, loadController() and Rebind() keep this controller only while
    // `controller` is empty; a path set there replaces it.
    loadedPath_.clear();
    state_ = -1;
    if (controller_) bind();
}

std::string Animator::currentStateName() const {
    return isInitialized() ? controller_->states[state_].name : std::string();
}

bool Animator::holdsStillForReducedMotion() const {
    return decorative || (isInitialized() && controller_->states[state_].decorative);
}

// Not wrapped or capped: 1.5 seconds into a 0.5 second clip gives 3, looping or not.
float Animator::normalizedTime() const {
    return isInitialized() ? time_ / lengthOf(controller_->states[state_]) : 0.0f;
}

void Animator::Awake() {
    loadController();
}

void Animator::OnEnable() {
    // Shown again: start over, as a freshly shown animation should (unless asked to keep it).
    if (enabledBefore_ && !keepAnimatorStateOnDisable && isInitialized()) Rebind();
    enabledBefore_ = true;
}

void Animator::loadController() {
    if (controller_ && (controller.empty() || controller == loadedPath_)) return;
    if (controller.empty()) return;
    Resources* resources = world().service<Resources>();
    if (!resources) {
        report("no asset folders to load '" + controller + "' from");
        return;
    }
    try {
        auto* system = world().service<AnimationSystem>();
        // Without an AnimationSystem a temporary library does the parsing. The shared pointer
        // keeps the controller alive after that library is gone.
        AnimationLibrary local;
        AnimationLibrary& library = system ? system->library() : local;
        controller_ = library.controller(*resources, controller);
        loadedPath_ = controller;
    } catch (const DataError& e) {
        report(e.what());
        controller_.reset();
        return;
    }
    bind();
}

void Animator::bind() {
    const AnimatorController& c = *controller_;
    parameters_.clear();
    for (const auto& p : c.parameters) parameters_.push_back(p.defaultValue);
    bindings_.clear();
    stateCurves_.assign(c.states.size(), {});
    // One binding serves each pair of path and property across all states. If two states both
    // animate "localRotation.z" of "Arm", their curves point at the same index, which lets
    // enterState() see what the new state leaves unanimated.
    std::map<std::pair<std::string, std::string>, std::size_t> known;
    for (std::size_t s = 0; s < c.states.size(); ++s) {
        const auto& clip = c.states[s].clip;
        if (!clip) continue;
        for (const AnimationCurve& curve : clip->curves) {
            auto key = std::make_pair(curve.path, curve.property);
            auto found = known.find(key);
            if (found == known.end()) {
                std::string problem;
                // A binding that failed stays in the list, so indices already handed out remain
                // right; its users check valid() first.
                bindings_.emplace_back(gameObject(), curve.path, curve.target, problem);
                if (!problem.empty())
                    report("clip '" + clip->name + "', '" + curve.property + "': " + problem);
                found = known.emplace(key, bindings_.size() - 1).first;
            }
            // The curve is pointed to, not copied, so this table is good only while controller_
            // holds the clip and has to be rebuilt for another controller.
            stateCurves_[s].push_back({&curve, found->second});
        }
    }
    enterState(c.defaultState, 0.0f);
}

void Animator::enterState(int state, float normalizedTime) {
    state_ = state;
    // Raised even when the same state is entered again, so a restart from inside an event is
    // noticed too.
    ++stateSerial_;
    const AnimatorState& s = controller_->states[state];
    time_ = std::max(0.0f, normalizedTime) * lengthOf(s);
    // The cursor starts just before the entry time because fireEvents() leaves out its lower
    // bound: entering at 0 puts it at -0.000001, and an event at 0 still fires.
    eventCursor_ = time_ - kBeforeStart;
    previousTime_ = eventCursor_;
    freshState_ = true;
    // Properties that only other states animate go back to their defaults. If one state turns
    // "Arm" and the next has no curve for it, the arm would otherwise stay turned.
    std::vector<bool> animated(bindings_.size(), false);
    for (const StateCurve& sc : stateCurves_[state]) animated[sc.binding] = true;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (!animated[i] && bindings_[i].valid()) bindings_[i].restoreDefault();
    sampleCurrent();
}

void Animator::sampleCurrent() {
    const AnimatorState& s = controller_->states[state_];
    if (!s.clip) return;
    const float length = s.clip->length();
    // At time 1.2 a looping clip of 0.5 seconds is sampled at about 0.2, while one played once
    // holds its end at 0.5.
    const float t = s.clip->loop ? std::fmod(time_, length) : std::min(time_, length);
    for (const StateCurve& sc : stateCurves_[state_]) {
        PropertyBinding& b = bindings_[sc.binding];
        if (!b.valid()) continue;
        std::string error;
        if (!b.write(sc.curve->sample(t), error)) report(error);
    }
}

// Calls the events whose time lies after `from` and up to `to`, both counted from the state's
// start without wrapping. The cursor never moves back here, so events do not fire while time runs
// backwards, nor again when it returns over the same stretch.
void Animator::fireEvents(float from, float to) {
    const AnimatorState& s = controller_->states[state_];
    if (!s.clip || s.clip->events.empty() || to <= from) {
        eventCursor_ = std::max(eventCursor_, to);
        return;
    }
    const AnimationClip& clip = *s.clip;
    const float length = clip.length();
    // Every pass of an event's time in (from, to], in time order, across loops.
    std::vector<std::pair<float, const AnimationEvent*>> due;
    for (const AnimationEvent& e : clip.events) {
        if (!clip.loop) {
            if (e.time > from && e.time <= to) due.emplace_back(e.time, &e);
            continue;
        }
        // Finds the first pass after `from`. With length 1, an event at 0.25 and the range 1.1 to
        // 2.3, floor(0.85) + 1 gives k = 1, so it is due at 1.25 and 2.25.
        float k = std::floor((from - e.time) / length) + 1.0f;
        for (float at = e.time + k * length;
             at <= to && due.size() < static_cast<std::size_t>(kMaxEventsPerAdvance); at += length)
            if (at > from) due.emplace_back(at, &e);
    }
    // Passes were gathered event by event, so they must be merged by time; events at the same time
    // keep the clip's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint64_t serial = stateSerial_;
    // Moved before the calls, because a receiver may enter another state, whose own cursor must
    // not be overwritten afterwards. It also means that events skipped by an early return are
    // dropped, not postponed.
    eventCursor_ = to;
    for (const auto& [at, event] : due) {
        // Snapshot: a receiver may add or remove components.
        std::vector<Ref<Component>> components;
        for (const auto& c : gameObject().components()) components.emplace_back(c.get());
        bool received = false;
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || c->isBeingDestroyed()) continue;
            const TypeInfo* info = c->typeInfo();
            const MethodInfo* m = info ? info->findMethod(event->function) : nullptr;
            // A method with one parameter needs the event to carry an argument; a method with none
            // is called even if there is one, and the argument is ignored.
            if (!m || m->arity > 1 || (m->arity == 1 && !event->argument)) continue;
            received = true;
            std::vector<std::string> args;
            if (m->arity == 1) args.push_back(*event->argument);
            world().guarded(c->typeName() + "." + event->function, [&] { m->call(*c, args); });
        }
        if (!received) report("AnimationEvent '" + event->function + "' has no receiver");
        // A receiver that switched state, disabled the animator or hid the object ends the rest.
        if (serial != stateSerial_ || !isActiveAndEnabled()) return;
    }
}

// All conditions must hold, so a transition without conditions passes at once.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = parameters_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first transition in the controller's order that qualifies wins, so that order is the
// priority. Triggers are cleared only for the one taken: a trigger whose exit time is not yet
// reached stays set and waits.
bool Animator::takeTransition() {
    const AnimatorController& c = *controller_;
    const AnimatorState& s = c.states[state_];
    const float length = lengthOf(s);
    const bool loop = s.clip && s.clip->loop;
    const float now = time_ / length;
    const float before = previousTime_ / length;
    for (const AnimatorTransition& t : c.transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
        if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !t.canTransitionToSelf)
            continue;
        if (!conditionsHold(t)) continue;
        if (t.hasExitTime) {
            // In a loop, an exit time below 1 is met once per pass, when it is crossed: for 0.75,
            // a step from 0.6 to 0.8 counts but the next from 0.8 to 0.9 does not. From 1 up it is
            // compared with the total time, so 2.5 means after two and a half passes.
            bool reached = (!loop || t.exitTime >= 1.0f)
                               ? now >= t.exitTime
                               : std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
            if (!reached) continue;
        }
        // The triggers this transition used are spent.
        for (const AnimatorCondition& k : t.conditions)
            if (c.parameters[k.parameter].type == AnimatorParameterType::Trigger)
                parameters_[k.parameter] = 0.0f;
        enterState(t.to, t.offset);
        return true;
    }
    return false;
}

void Animator::advance(float dtSec) {
    if (!isInitialized()) return;
    const AnimatorState& s = controller_->states[state_];
    // On the first step after entry the range begins just before the entry time, so an exit time
    // equal to it counts as crossed.
    previousTime_ = freshState_ ? time_ - kBeforeStart : time_;
    freshState_ = false;
    time_ = std::max(0.0f, time_ + dtSec * speed * s.speed);
    const std::uint64_t serial = stateSerial_;
    // The pose is written before events fire, so receivers see the object as it is at the new
    // time.
    sampleCurrent();
    fireEvents(eventCursor_, time_);
    // If a receiver switched state, the new one is not tested for transitions until the next
    // advance.
    if (serial != stateSerial_ || !isActiveAndEnabled()) return;
    // The new state starts at its offset; time run past the exit point is not carried over.
    if (takeTransition()) {
        // The new state's first pose is written; its events at the start fire now too.
        fireEvents(eventCursor_, time_);
    }
}

}  // namespace engine

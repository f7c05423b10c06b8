#pragma once
// Shared pieces of the core tests: a journal of calls, probe components that write every
// life-cycle call into it, and a fixture that owns a world stepped at a fixed 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"

namespace coretest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Calls in the order they happened, as "label.Hook".
struct Journal {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    /// The lines whose hook is one of `hooks` (FixedUpdate noise left out, for example).
    std::vector<std::string> only(std::initializer_list<std::string_view> hooks) const;
    /// The lines written by `label`.
    std::vector<std::string> of(std::string_view label) const;
    std::size_t count(std::string_view line) const;
    void clear() { lines.clear(); }
};

/// Records each life-cycle call; `on` lets a test act inside any of them.
class Probe : public engine::Component {
  public:
    std::string label = "probe";
    Journal* journal = nullptr;
    /// Called after every recorded call with the hook's name.
    std::function<void(Probe&, std::string_view)> on;

    void Awake() override { hit("Awake"); }
    void OnEnable() override { hit("OnEnable"); }
    void Start() override { hit("Start"); }
    void Update() override { hit("Update"); }
    void LateUpdate() override { hit("LateUpdate"); }
    void FixedUpdate() override { hit("FixedUpdate"); }
    void OnDisable() override { hit("OnDisable"); }
    void OnDestroy() override { hit("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override {
        hit(hasFocus ? "Focus(true)" : "Focus(false)");
    }

    /// Operations reachable by name (delayed calls, messages).
    void Kick() { hit("Kick"); }
    void Reset() { hit("Reset"); }
    void Aim(float angle) { hit("Aim(" + engine::floatText(angle) + ")"); }

    void hit(std::string_view hook);
};

/// Probes whose type runs before / after the default order.
class EarlyProbe : public Probe {};
class LateProbe : public Probe {};

/// A component without the operations above (messages must pass it by).
class Bystander : public engine::Component {};

/// Register the test component types once per process.
void registerTestTypes();

/// A world stepped at 1/60 s, a journal, and the log lines it wrote.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest();

    /// A new object named `label` carrying a probe of type P labelled the same.
    template <class P = Probe>
    P& spawn(std::string label, engine::Transform* parent = nullptr) {
        engine::GameObject& go = world.CreateGameObject(label, parent);
        return attachProbe<P>(go, std::move(label));
    }
    /// Build a probe of type P without callbacks, then attach it (so Awake sees the label).
    template <class P = Probe>
    P& attachProbe(engine::GameObject& object, std::string label) {
        auto owned = std::make_unique<P>();
        owned->label = std::move(label);
        owned->journal = &journal;
        P& ref = *owned;
        object.attach(std::move(owned));
        return ref;
    }
    /// Run `count` frames of `dtSec`.
    void frames(int count, float dtSec = kFrame);
    /// True when some log line contains `part`.
    bool logged(std::string_view part) const;

    Journal journal;  // declared first: outlives the world, which records OnDestroy into it
    std::vector<std::string> logLines;
    engine::World world;
};

}  // namespace coretest

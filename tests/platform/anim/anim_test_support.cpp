/*
 * Builds the world that the animation tests run in and gives them short ways to step it and look
 * at the result. Constructing the fixture registers the types, starts collecting log lines,
 * provides the asset folder and installs the animation system. A test then calls makeKicker, which
 * fills the object pointers that are null until then, and advances time with frames. Checks read
 * the probe, the arm's angle or the collected log.
 */
#include "anim_test_support.h"

#include <algorithm>
#include <mutex>

#include "platform/anim/anim_types.h"
#include "platform/core/type_registry.h"
#include "platform/data/resources.h"

namespace animtest {

using namespace engine;

std::size_t AnimProbe::count_of(std::string_view call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

void registerAnimTestTypes() {
    registerAnimTypes();
    static std::once_flag once;
    // The registry is global and outlives each fixture, while every test constructs a new one, so
    // the probe is added just once per process. The names given here are the ones that clips and
    // events in the asset files use.
    std::call_once(once, [] {
        TypeRegistry::global()
            .add<AnimProbe>("AnimProbe")
            .field("glow", &AnimProbe::glow)
            .field("count", &AnimProbe::count)
            .field("label", &AnimProbe::label)
            .method("Blink", &AnimProbe::Blink)
            .method("KickBall", &AnimProbe::KickBall)
            .method("Say", &AnimProbe::Say);
    });
}

AnimTest::AnimTest() {
    registerAnimTestTypes();
    world.log().setStderrEnabled(false);
    world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
    world.emplaceService<Resources>(std::vector<std::filesystem::path>{
        std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests/platform/anim/data"});
    animation = &installAnimation(world);
}

Animator& AnimTest::makeKicker() {
    kicker = &world.CreateGameObject("Kicker");
    arm = &world.CreateGameObject("Arm", &kicker->transform());
    face = &world.CreateGameObject("Face", &kicker->transform());
    // The probe sits on the animator's own object because events call operations of components on
    // that same object.
    probe = &kicker->AddComponent<AnimProbe>();
    // Built without callbacks, so the controller path is set before Awake loads it.
    world.beginBuild();
    auto& animator = kicker->AddComponent<Animator>();
    animator.controller = "anim/kicker.controller.json";
    world.finishBuild({kicker});
    return animator;
}

void AnimTest::frames(int count, float dtSec) {
    for (int i = 0; i < count; ++i) world.tick(dtSec);
}

bool AnimTest::logged(std::string_view part) const {
    return loggedCount(part) > 0;
}

std::size_t AnimTest::loggedCount(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(
        logLines.begin(), logLines.end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

float AnimTest::armAngle() const {
    return arm->transform().localRotation().zDegrees();
}

}  // namespace animtest

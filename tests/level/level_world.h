#pragma once
// The fixture of the level component tests: a world with physics, animation and silent audio,
// the shipped assets plus a scratch asset folder, frames at 1/60 s, and a small level
// description built in code.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/level_description.h"
#include "level/level_types.h"
#include "level_test_support.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/core_types.h"
#include "platform/core/world.h"
#include "platform/data/resources.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/physics_types.h"
#include "platform/physics/layers.h"
#include "platform/render/components/render_types.h"
#include "support/wav_bytes.h"

namespace levels::testing {

inline constexpr float kFrameSec = 1.0f / 60.0f;

/// A world ready for level layouts: physics, animation, silent sound and asset folders.
class LevelWorld : public ::testing::Test {
  protected:
    LevelWorld() {
        engine::registerCoreTypes();
        engine::registerPhysicsTypes();
        engine::registerRenderTypes();
        engine::registerAudioTypes();
        engine::registerAnimTypes();
        registerLevelTypes();
        world.log().setStderrEnabled(false);
        world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
        world.emplaceService<engine::Resources>(std::vector<std::filesystem::path>{
            std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets", scratch.path()});
        auto& physics = world.emplaceService<engine::PhysicsSystem>(world);
        world.addSystem(physics, 0);
        engine::installAnimation(world, 10);
        auto& audio =
            world.emplaceService<engine::AudioSystem>(world, engine::AudioBackend::Silent);
        world.addSystem(audio, 20);
    }

    /// Runs whole frames until `seconds` more of game time have passed.
    void runFor(float seconds) {
        const double until = world.time().timeSinceStart + seconds - 1e-6;
        while (world.time().timeSinceStart < until) world.tick(kFrameSec);
    }
    /// Runs `count` frames.
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrameSec);
    }
    /// Number of log lines equal to `line`.
    int loggedExactly(std::string_view line) const {
        int n = 0;
        for (const auto& l : logLines) n += l == line ? 1 : 0;
        return n;
    }
    /// Number of log lines containing `part`.
    int logged(std::string_view part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    /// Writes a short silent WAV at `name` (".wav" added) in the scratch asset folder.
    void writeSound(const std::string& name, float seconds = 0.3f) const {
        test_support::writeSilentWav(scratch.path() / (name + ".wav"), seconds);
    }

    ScratchFolder scratch;
    // Before the world: the world still logs while it is torn down.
    std::vector<std::string> logLines;
    engine::World world;
    const engine::Layers layers;
};

/// A source object for descriptions built in code.
inline SourceObject source(int id, std::string name, std::string kind) {
    return {id, std::move(name), std::move(kind)};
}

/// An axis-aligned rectangle outline, counter-clockwise.
inline LevelShape box(Vector2 lower, Vector2 upper) {
    LevelShape shape;
    shape.kind = ShapeKind::Polygon;
    shape.points = {lower, {upper.x, lower.y}, upper, {lower.x, upper.y}};
    return shape;
}

/// A target of `planet` at `at` that starts animating after exactly `delaySec`.
inline TargetDescription targetAt(int id, TargetPlanet planet, Vector2 at, float delaySec = 0.0f) {
    TargetDescription t;
    t.source =
        source(id, std::string(planetName(planet)), "Target/" + std::string(planetName(planet)));
    t.type = planet;
    t.position = at;
    t.startingDelay = {delaySec, delaySec};
    return t;
}

/// A closed field with a player on the left facing `facing` and the given targets.
inline LevelDescription fieldWith(std::vector<TargetDescription> targets,
                                  PlayerFacing facing = PlayerFacing::Right) {
    LevelDescription level;
    level.file = "code/level-test.tmj";
    level.sizeUnits = kViewSizeUnits;
    level.figures = {static_cast<int>(targets.size()), 3, 100};
    const float hx = 8.0f;
    const float hy = 4.5f;
    const float t = 0.375f;
    level.borders = {
        {source(1, "Top", "Border"), {}, box({-hx, hy - t}, {hx, hy}), {}, {}},
        {source(2, "Bottom", "Border"), {}, box({-hx, -hy}, {hx, -hy + t}), {}, {}},
        {source(3, "Left", "Border"), {}, box({-hx, -hy + t}, {-hx + t, hy - t}), {}, {}},
        {source(4, "Right", "Border"), {}, box({hx - t, -hy + t}, {hx, hy - t}), {}, {}},
    };
    level.targets = std::move(targets);
    PlayerSpot spot;
    spot.source = source(9, "Player", "Player");
    spot.position = {-6.0f, -3.0f};
    spot.facing = facing;
    level.player = spot;
    return level;
}

}  // namespace levels::testing

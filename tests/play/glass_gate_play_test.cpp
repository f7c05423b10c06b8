// The glass hurdle and the switch and gate in the real game scene: what a hit changes, that it
// lasts through the attempt's later shots, that a retry brings the level back as drawn, and that
// the guide line traces each state. The level is a map of its own, the only one of its asset
// folder, so the shipped levels can change freely.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "level/game_level.h"
#include "level/glass_hurdle.h"
#include "level/level_set.h"
#include "level/switch_gate.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "play/game_controller.h"
#include "play/player_football.h"
#include "play_world.h"
#include "store/game_store.h"
#include "support/temp_folder.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

json rect(int id, const std::string& name, const std::string& kind, double x, double y, double w,
          double h, json props = json::array()) {
    return {{"id", id},        {"name", name},
            {"type", kind},    {"x", x},
            {"y", y},          {"width", w},
            {"height", h},     {"rotation", 0},
            {"visible", true}, {"properties", std::move(props)}};
}

json point(int id, const std::string& name, const std::string& kind, double x, double y,
           json props = json::array()) {
    json o = rect(id, name, kind, x, y, 0, 0, std::move(props));
    o["point"] = true;
    return o;
}

/// A closed field with the player on the left (its ball leaves at about (-4.9, -0.44)), a
/// target straight ahead on the right and, between them, a tall pane at x = 0 of class `middle`
/// (kept below the HUD and above the level-1 hint, as the linter asks). A switch above the player's
/// spot works gate 7 when there is one.
json fieldWith(const std::string& middle, json middleProps) {
    json objects = json::array({
        rect(1, "Top", "Border", 0, 0, 1024, 24),
        rect(2, "Bottom", "Border", 0, 552, 1024, 24),
        rect(3, "Left", "Border", 0, 24, 24, 528),
        rect(4, "Right", "Border", 1000, 24, 24, 528),
        point(5, "Player", "Player", 160, 300,
              json::array({property("_PlayerFacing", "string", "Right")})),
        point(6, "Earth", "Target/Earth", 768, 316),
        rect(7, "Middle", middle, 505.6, 83.2, 12.8, 336.8, std::move(middleProps)),
    });
    if (middle == "Gate")
        objects.push_back(rect(8, "Button", "Switch", 160, 96, 64, 32,
                               json::array({property("gate", "object", 7)})));
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 16},
            {"height", 9},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"properties",
             json::array({property("totalTargets", "int", 1), property("possibleShot", "int", 1),
                          property("levelXpPoints", "int", 100),
                          property("title", "string", "Pieces")})},
            {"layers", json::array({{{"type", "objectgroup"},
                                     {"name", "Everything"},
                                     {"objects", std::move(objects)},
                                     {"visible", true},
                                     {"x", 0},
                                     {"y", 0}}})}};
}

constexpr engine::Vector2 kAhead{1.0f, 0.0f};
constexpr engine::Vector2 kUp{0.0f, 1.0f};
// Long enough for a kicked ball to bounce back and leave by the left border.
constexpr int kShotFrames = 150;

class PiecesInPlay : public ::testing::Test {
  protected:
    /// The game scene with `map` as its only level, started on it.
    void start(const json& map) {
        fs::create_directories(root_ / levels::kLevelFolder);
        std::ofstream(root_ / levels::kLevelFolder / "level-01.tmj") << map.dump(1);
        std::vector<fs::path> roots = {root_};
        for (const fs::path& r : assetRoots()) roots.push_back(r);
        *play.resources = engine::Resources(roots);
        play.loadScene("scenes/game.scene.json");
        play.frames(1);
        gc = GameController::Instance.get();
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->levelCount(), 1);
        StoreManagement::GameStore::Instance(play.world)->setCurrentLevel(1);
        gc->PreLoadLevel();
        gc->loadLevel();
        play.frames(2);
    }
    /// Fires the loaded ball along `dir` and lets it fly its course.
    void shoot(engine::Vector2 dir) {
        gc->currentPlayer->lerpDir = dir;
        gc->Fire();
        play.frames(kShotFrames);
    }
    /// The attempt over and a new one of the same level, as the retry button does.
    void retry() {
        gc->Reset();
        gc->OnReplay();
        gc->loadLevel();
        play.frames(2);
    }
    int hits() const { return gc->currentLevelData->getTargetKilled(); }
    template <typename T>
    T& piece() const {
        T* found = play.world.FindObjectOfType<T>(false);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    /// Where the guide line's first ray meets something, aiming along `dir`.
    engine::Vector2 guideLineFirstContact(engine::Vector2 dir) {
        PlayerFootball& player = *gc->currentPlayer;
        const engine::Vector2 from = player.ballInstatiatePoint->transform().position().xy();
        const engine::Vector2 finger = play.screenOf(from + dir * 2.0f);
        // The aim eases toward the finger; a second of frames settles it.
        for (int i = 0; i < 60; ++i) {
            player.DrawLineAt(true, finger.x, finger.y);
            play.frames(1);
        }
        EXPECT_GE(player.Points.size(), 2u);
        return player.Points.size() >= 2 ? player.Points[1].xy() : engine::Vector2{};
    }

    test_support::TempFolder temp_{"orbitkick-pieces-in-play"};
    fs::path root_ = temp_.path();
    PlayWorld play{"pieces-in-play"};
    GameController* gc = nullptr;
};

TEST_F(PiecesInPlay, GlassBouncesTheFirstBallAndLetsTheNextThroughUntilTheRetry) {
    start(fieldWith("Glass", json::array()));
    auto& glass = piece<GlassHurdle>();
    ASSERT_FALSE(glass.broken());

    shoot(kAhead);
    EXPECT_TRUE(glass.broken()) << "the first hit breaks it";
    EXPECT_EQ(hits(), 0) << "and the ball bounced back off it";

    shoot(kAhead);
    EXPECT_TRUE(glass.broken()) << "it stays broken for the attempt";
    EXPECT_EQ(hits(), 1) << "so the same aim now reaches the target behind it";

    retry();
    EXPECT_FALSE(glass.broken()) << "a retry brings it back";
    shoot(kAhead);
    EXPECT_EQ(hits(), 0) << "and it bounces the first ball again";
}

TEST_F(PiecesInPlay, TheGuideLineTracesGlassWhileWholeAndPassesWhereItBroke) {
    start(fieldWith("Glass", json::array()));
    EXPECT_NEAR(guideLineFirstContact(kAhead).x, -0.1f, 0.05f) << "the whole pane stops the line";
    gc->currentPlayer->DrawLineAt(false, 0, 0);
    shoot(kAhead);
    ASSERT_TRUE(piece<GlassHurdle>().broken());
    // Past the broken pane the first ray meets the target's disc.
    EXPECT_GT(guideLineFirstContact(kAhead).x, 3.0f);
    gc->currentPlayer->DrawLineAt(false, 0, 0);
    retry();
    EXPECT_NEAR(guideLineFirstContact(kAhead).x, -0.1f, 0.05f) << "whole again after the retry";
}

TEST_F(PiecesInPlay, ASwitchHitOpensItsClosedGateForTheRestOfTheAttempt) {
    start(fieldWith("Gate", json::array()));
    auto& gate = piece<LevelGate>();
    auto& button = piece<LevelSwitch>();
    ASSERT_FALSE(gate.isOpen());
    EXPECT_NEAR(guideLineFirstContact(kAhead).x, -0.1f, 0.05f) << "a closed gate stops the line";
    gc->currentPlayer->DrawLineAt(false, 0, 0);

    shoot(kUp);
    EXPECT_TRUE(button.used());
    EXPECT_TRUE(gate.isOpen()) << "the switch's first hit opens it";
    EXPECT_GT(guideLineFirstContact(kAhead).x, 3.0f) << "the line passes the open gate";
    gc->currentPlayer->DrawLineAt(false, 0, 0);
    shoot(kAhead);
    EXPECT_EQ(hits(), 1) << "and so does the ball";
    EXPECT_TRUE(gate.isOpen());

    retry();
    EXPECT_FALSE(gate.isOpen()) << "a retry closes it again";
    EXPECT_FALSE(button.used());
    shoot(kAhead);
    EXPECT_EQ(hits(), 0);
}

TEST_F(PiecesInPlay, ASwitchClosesAGateThatStartsOpenAndLaterHitsDoNotFlipItBack) {
    start(fieldWith("Gate", json::array({property("open", "bool", true)})));
    auto& gate = piece<LevelGate>();
    ASSERT_TRUE(gate.isOpen());
    EXPECT_GT(guideLineFirstContact(kAhead).x, 3.0f) << "an open gate is not traced";
    gc->currentPlayer->DrawLineAt(false, 0, 0);

    shoot(kUp);
    EXPECT_FALSE(gate.isOpen());
    shoot(kUp);
    EXPECT_FALSE(gate.isOpen()) << "a switch works its gate once per attempt";
    EXPECT_NEAR(guideLineFirstContact(kAhead).x, -0.1f, 0.05f);
}

TEST_F(PiecesInPlay, APausedWorldBreaksNothing) {
    start(fieldWith("Glass", json::array()));
    gc->currentPlayer->lerpDir = kAhead;
    gc->Fire();
    play.world.setPaused(true);
    play.frames(kShotFrames);
    EXPECT_FALSE(piece<GlassHurdle>().broken());
    play.world.setPaused(false);
    play.frames(kShotFrames);
    EXPECT_TRUE(piece<GlassHurdle>().broken());
}

}  // namespace
}  // namespace playtest

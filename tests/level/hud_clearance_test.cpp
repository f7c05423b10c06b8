// The linter keeps targets, enemies, moving parts, the player and the faces of walls out from
// under the HUD and the title banner, while the frame and the hidden inside of a slab may lie
// there.

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/hand_made_level.h"
#include "level/hud_clearance.h"
#include "level/level_lint.h"

namespace levels {
namespace {

using ::testing::HasSubstr;

/// Nothing near any overlay.
LevelDescription openLevel(const char* file = "hand-made.tmj") {
    // The default name is not that of the first level, so the KickHint plays no part unless a test
    // passes "level-01.tmj".
    return handMadeLevel(file);
}

// The name is built from kind and id, so solid(20, "Wall", ...) appears in messages as object 20
// "Wall 20" (Wall), the text the table expects.
SolidDescription solid(int id, const char* kind, LevelShape shape) {
    SolidDescription w;
    w.source = {id, fmt::format("{} {}", kind, id), kind};
    w.shape = std::move(shape);
    return w;
}

// One change to the open level and the complaint it must cause.
struct ClearanceCase {
    const char* name;
    std::function<void(LevelDescription&)> change;
    /// Pieces of one problem that must be named; none when the level must stay clean.
    std::vector<std::string> expected;
};

std::vector<ClearanceCase> clearanceCases() {
    return {
        {"ceiling_and_floor_with_their_faces_in_view",
         [](LevelDescription& l) {
             // Both slabs reach behind the overlays, but their inner faces, at y = 3.2 and y =
             // -3.3, stay in view. The next two cases move those faces to 3.3 and -3.45 and must
             // be reported.
             l.walls.push_back(solid(20, "Wall", box(-7.6f, 3.2f, 7.6f, 4.1f)));
             l.walls.push_back(solid(21, "Wall", box(-7.6f, -4.1f, 7.6f, -3.3f)));
         },
         {}},
        {"ceiling_face_behind_the_top_panels",
         [](LevelDescription& l) {
             // The expected text is split around the x coordinate, so the case fixes the height of
             // the reported spot but not where along the face it is found.
             l.walls.push_back(solid(20, "Wall", box(-7.6f, 3.3f, 7.6f, 4.1f)));
         },
         {"object 20 \"Wall 20\" (Wall): its edge at (",
          ", 3.30) is within 0.08 unit of the Leave"}},
        {"floor_face_behind_the_title",
         [](LevelDescription& l) {
             l.walls.push_back(solid(21, "Wall", box(-7.6f, -4.1f, 7.6f, -3.45f)));
         },
         {"object 21 \"Wall 21\" (Wall): its edge at (",
          ", -3.45) is within 0.08 unit of the Title"}},
        {"hurdle_hanging_into_the_level_panel_from_a_clear_ceiling_is_flush_there",
         [](LevelDescription& l) {
             // The hurdle's top at 3.25 is 0.05 inside the ceiling, whose face is at 3.2, so its
             // top edge is hidden in the wall and must not count as a face under the panel.
             l.walls.push_back(solid(20, "Wall", box(-7.6f, 3.2f, 7.6f, 4.1f)));
             l.hurdles.push_back(solid(22, "Hurdle", box(-0.3f, 1.0f, 0.3f, 3.25f)));
         },
         {}},
        {"hurdle_reaching_under_the_level_panel",
         [](LevelDescription& l) {
             // With no ceiling to hide it, the top edge at 3.5 is a visible face and must be
             // reported.
             l.hurdles.push_back(solid(22, "Hurdle", box(-0.3f, 2.0f, 0.3f, 3.5f)));
         },
         {"object 22 \"Hurdle 22\" (Hurdle): its edge at", "of the LevelPanel"}},
        {"target_behind_the_extra_ball_button",
         [](LevelDescription& l) {
             l.targets[0].position = {6.2f, -3.1f};
         },
         {"object 10 \"Earth\" (Target/Earth): the target lies under the BulletOnWatchVideo"}},
        {"target_grazing_the_shot_panel",
         [](LevelDescription& l) {
             l.targets[0].position = {-4, 2.9f};
         },
         {"the target lies under the ShotPanel"}},
        {"spike_under_the_title",
         [](LevelDescription& l) {
             EnemyDescription spike;
             spike.source = {30, "Spike", "Enemy/Spike"};
             // The circle spans y from -4.0 to -3.2. An enemy is reported for lying under an
             // overlay, not for one edge as walls are.
             spike.shape.kind = ShapeKind::Circle;
             spike.shape.centre = {1, -3.6f};
             spike.shape.radius = 0.4f;
             l.enemies.push_back(spike);
         },
         {"object 30 \"Spike\" (Enemy/Spike): it lies under the Title"}},
        {"mover_travelling_under_the_currency_panel",
         [](LevelDescription& l) {
             // At rest the wall spans y 1.5..2 and is clear. Its trip of 1.5 upwards takes it to
             // 3..3.5, so only a check of the whole trip finds it; hence "moves", not "lies".
             SolidDescription w = solid(23, "Wall", box(5, 1.5f, 6, 2));
             w.mover = Mover{{0, 1.5f}, 3.0f};
             l.walls.push_back(w);
         },
         {"object 23 \"Wall 23\" (Wall): it moves under the CurrencyPanel"}},
        {"target_sliding_under_the_extra_ball_button",
         [](LevelDescription& l) {
             // Starts clear at y = -1.5 and travels to -3.2, close to the spot used in the resting
             // target's case above.
             l.targets[0].position = {6, -1.5f};
             l.targets[0].mover = Mover{{0, -1.7f}, 4.0f};
         },
         {"object 10 \"Earth\" (Target/Earth): the target moves under the BulletOnWatchVideo"}},
        {"spinner_sweeping_under_the_level_panel",
         [](LevelDescription& l) {
             // Lying flat, the bar's top is at 2.3. Turned upright about (0, 2.15), its half
             // length of 1.5 takes it up to about 3.65, so the swept area must be tested and not
             // the drawn pose.
             SolidDescription bar = solid(24, "Hurdle", box(-1.5f, 2.0f, 1.5f, 2.3f));
             bar.spin = Spin{90.0f, {0, 2.15f}};
             l.hurdles.push_back(bar);
         },
         {"object 24 \"Hurdle 24\" (Hurdle): it turns under the LevelPanel"}},
        {"switch_under_the_currency_panel",
         [](LevelDescription& l) {
             SwitchDescription sw;
             sw.solid = solid(25, "Switch", box(5.5f, 3.0f, 6.0f, 3.5f));
             l.switches.push_back(sw);
         },
         {"object 25 \"Switch 25\" (Switch): it lies under the CurrencyPanel"}},
        {"glass_face_under_the_shot_panel",
         [](LevelDescription& l) {
             // Glass is judged by its faces, as walls and hurdles are, while the switch above is
             // reported for lying there at all.
             l.glass.push_back(solid(26, "Glass", box(-5, 2.6f, -3, 3.4f)));
         },
         {"object 26 \"Glass 26\" (Glass): its edge at", "of the ShotPanel"}},
        {"player_crowding_the_replay_button",
         [](LevelDescription& l) {
             // The player's spot needs a far wider gap than a wall's face: 1 unit instead of 0.08.
             l.player->position = {-6, 2.6f};
         },
         {"object 11 \"Player\" (Player): the player's spot is within 1 unit of the Replay"}},
        {"kick_hint_is_not_shown_past_the_first_level",
         [](LevelDescription& l) {
             // The same spot is reported when the file is level-01.tmj; see
             // TheKickHintCoversTheFirstLevelOnly.
             l.targets[0].position = {0, -2.6f};
         },
         {}},
    };
}

TEST(HudClearance, NamesWhatLiesUnderAnOverlayAndLetsTheFrameBe) {
    for (const ClearanceCase& c : clearanceCases()) {
        SCOPED_TRACE(c.name);
        LevelDescription level = openLevel();
        c.change(level);
        const auto problems = hudClearanceProblems(level);
        // A clean case must satisfy the whole linter as well, so its change may not break any
        // other rule either.
        if (c.expected.empty()) {
            EXPECT_THAT(problems, ::testing::IsEmpty())
                << fmt::format("{}", fmt::join(problems, "\n"));
            EXPECT_THAT(lintLevel(level), ::testing::IsEmpty());
        } else {
            // The pieces are joined with AllOf inside Contains, so a single problem must hold all
            // of them; pieces spread over several problems do not pass.
            std::vector<::testing::Matcher<const std::string&>> pieces;
            for (const std::string& piece : c.expected) pieces.push_back(HasSubstr(piece));
            EXPECT_THAT(problems, ::testing::Contains(::testing::AllOfArray(pieces)))
                << fmt::format("{}", fmt::join(problems, "\n"));
            EXPECT_THAT(lintLevel(level), ::testing::Contains(::testing::AllOfArray(pieces)))
                << "the linter runs the check";
        }
    }
}

TEST(HudClearance, TheKickHintCoversTheFirstLevelOnly) {
    // The two levels differ only in file name, so the differing result shows that the level's
    // number is taken from it.
    for (const char* file : {"level-01.tmj", "level-02.tmj"}) {
        SCOPED_TRACE(file);
        LevelDescription level = openLevel(file);
        level.targets[0].position = {0, -2.6f};
        const auto problems = hudClearanceProblems(level);
        if (std::string(file) == "level-01.tmj")
            EXPECT_THAT(problems, ::testing::ElementsAre(HasSubstr("under the KickHint")));
        else
            EXPECT_THAT(problems, ::testing::IsEmpty());
    }
    // The first level is checked against the full list of overlays, later ones against one fewer.
    // An overlay added for some levels only would change these counts.
    EXPECT_EQ(overlaysOverLevel(1).size(), kScreenOverlays.size());
    EXPECT_EQ(overlaysOverLevel(2).size(), kScreenOverlays.size() - 1);
}

}  // namespace
}  // namespace levels

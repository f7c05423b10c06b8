// A headless run draws only for a screenshot. Drawing must never change the game: the same script
// and seed, run once drawing every frame as a window does and once drawing only for its
// screenshots, give the same answers, the same objects with the same fields, the same save file,
// analytics and screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ads_bridge.h"
#include "app/game_app.h"
#include "app/script/inspector.h"
#include "app/script/script_runner.h"
#include "level_replay.h"
#include "platform/core/game_object.h"
#include "support/file_text.h"

namespace playtest {
namespace {

using test_support::fileText;

/// What a run leaves behind.
struct RunResult {
    int status = -1;
    std::string answers;
    std::string errors;
    /// Every object, inactive ones too, with every field of every component.
    nlohmann::json world = nlohmann::json::array();
    std::string save;
    std::string analytics;
    std::vector<std::string> screenshots;
};

/// Both runs use one data folder (its path is part of the store's state), one after the other.
RunResult play(const std::string& script, bool drawEveryFrame, const std::string& name) {
    const auto dataDir =
        std::filesystem::path(ORBITKICK_BINARY_DIR) / "test-data" / ("headless-drawing-" + name);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    orbitkick::Options options;
    options.headless = true;
    options.seed = 1;
    options.width = 640;
    options.height = 360;
    options.dataDir = dataDir;

    RunResult result;
    {
        orbitkick::GameApp app(options);
        if (app.start() != 0) return result;
        app.setDrawEveryFrame(drawEveryFrame);
        std::ostringstream answers;
        std::ostringstream errors;
        orbitkick::ScriptRunner runner(app, answers, errors);
        runner.addExtension("ads", orbitkick::adsScriptCommand());
        // Screenshots go into the data folder, named by their place in the script.
        std::string text = script;
        for (std::size_t at = 0, n = 0; (at = text.find("@SHOT", at)) != std::string::npos; ++n) {
            const std::string file = (dataDir / ("shot-" + std::to_string(n) + ".png")).string();
            text.replace(at, 5, file);
            result.screenshots.push_back(file);
        }
        result.status = runner.run(text, name);
        result.answers = answers.str();
        result.errors = errors.str();
        for (engine::GameObject* root : app.world().roots())
            root->visit(true, [&](const engine::GameObject& go) {
                result.world.push_back(orbitkick::inspectObject(go));
                return true;
            });
    }
    result.save = fileText(dataDir / "GameData" / "GameData.text");
    result.analytics = fileText(dataDir / "analytics.jsonl");
    for (std::string& file : result.screenshots) file = fileText(file);
    std::filesystem::remove_all(dataDir);
    return result;
}

const LevelSolution& solutionFor(int level) {
    static const std::vector<LevelSolution> all = readSolutions(solutionsFile());
    for (const auto& s : all)
        if (s.level == level) return s;
    throw std::runtime_error("no recorded aim for level " + std::to_string(level));
}

class HeadlessDrawing : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessDrawing, DrawingEveryFrameChangesNothing) {
    const int level = GetParam();
    // The menu, a screenshot mid-level (the first drawing of a run that has drawn nothing yet),
    // the recorded win, the result screen, a tap on to the next level.
    std::string script = "frames 2\nscreenshot @SHOT\n" + solutionScript(solutionFor(level)) +
                         "screenshot @SHOT\n"
                         "inspect GameController\n"
                         "find Button\n"
                         "frames 30\n"
                         "screenshot @SHOT\n";
    const std::string name = "level-" + std::to_string(level);
    RunResult drawn = play(script, true, name);
    RunResult lazy = play(script, false, name);

    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    ASSERT_EQ(lazy.status, 0) << lazy.errors;
    EXPECT_NE(drawn.answers.find("\"gameStatus\":\"Completed\""), std::string::npos)
        << drawn.answers;
    EXPECT_EQ(lazy.answers, drawn.answers);
    ASSERT_EQ(lazy.world.size(), drawn.world.size());
    for (std::size_t i = 0; i < drawn.world.size(); ++i)
        EXPECT_EQ(lazy.world[i], drawn.world[i]) << drawn.world[i]["path"];
    EXPECT_FALSE(drawn.save.empty());
    EXPECT_EQ(lazy.save, drawn.save);
    EXPECT_EQ(lazy.analytics, drawn.analytics);
    ASSERT_EQ(lazy.screenshots.size(), drawn.screenshots.size());
    for (std::size_t i = 0; i < drawn.screenshots.size(); ++i) {
        EXPECT_FALSE(drawn.screenshots[i].empty());
        EXPECT_TRUE(lazy.screenshots[i] == drawn.screenshots[i]) << "screenshot " << i;
    }
}

// The first level, and the busiest one.
INSTANTIATE_TEST_SUITE_P(Levels, HeadlessDrawing, ::testing::Values(1, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace playtest

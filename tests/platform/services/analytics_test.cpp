// Analytics events: one JSON line each in the data folder, and a line in the log.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"

namespace engine {
namespace {

struct AnalyticsFixture : ::testing::Test {
    AnalyticsFixture() {
        log.setStderrEnabled(false);
        log.addListener([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::size_t linesContaining(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& line : lines) count += line.find(text) != std::string::npos;
        return count;
    }
    Log log;
    Time time;
    std::vector<std::string> lines;
};

TEST_F(AnalyticsFixture, WritesOneJsonLinePerEventBesideTheLog) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "analytics-ok";
    std::filesystem::remove_all(folder);
    Analytics analytics(folder / "analytics.jsonl", log, time);
    analytics.CustomEvent("LevelUp", {{"Level", 3}});
    analytics.CustomEvent("WatchVideoReward");
    std::ifstream in(folder / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find(R"("event":"LevelUp")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("Level":3)"), std::string::npos) << first;
    EXPECT_NE(second.find(R"("event":"WatchVideoReward")"), std::string::npos) << second;
    EXPECT_EQ(linesContaining("Analytics: {"), 2u);
    std::filesystem::remove_all(folder);
}

TEST_F(AnalyticsFixture, AFileThatCannotBeWrittenIsToldOnceAndEventsStillReachTheLog) {
    // A full device accepts the open and fails the write; a folder in the file's place fails
    // the open. Both must be told, once, and never stop the game's events.
    auto folder = std::filesystem::path(::testing::TempDir()) / "analytics-folder";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "analytics.jsonl");
    for (const std::filesystem::path& file :
         {std::filesystem::path("/dev/full"), folder / "analytics.jsonl"}) {
        lines.clear();
        Analytics analytics(file, log, time);
        analytics.CustomEvent("LevelFailed", {{"Level", 2}});
        analytics.CustomEvent("LevelFailed", {{"Level", 2}});
        EXPECT_EQ(linesContaining("Analytics: cannot write " + file.string()), 1u) << file;
        EXPECT_EQ(linesContaining(R"("event":"LevelFailed")"), 2u) << file;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine

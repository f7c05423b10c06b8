// The design rules of the shipped levels, checked against the solver's figures in
// docs/levels/report.md (written by orbitkick-solve --report from the real headless game):
// every map has its row, par in the map is the solver's par, no winning window is too fiddly,
// later chapters cannot be won by repeating one aim, and each chapter gets harder on the whole.

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "level/level_set.h"
#include "level/level_test_support.h"
#include "level/tiled_level.h"

namespace levels {
namespace {

constexpr int kLevelsPerChapter = 12;
// Narrower than this is too fiddly to ship.
constexpr double kLeastWindowDeg = 1.5;

/// One row of the solver's report.
struct ReportRow {
    int level = 0;
    std::string title;
    int targets = 0;
    int mapPar = 0;
    /// 0 when the solver found no win.
    int par = 0;
    /// Per shot of the best winning sequence: the width of the window its aim sits in.
    std::vector<double> windowsDeg;
    /// "yes", "no", "n/a" (one hit to win) or "—" (no win).
    std::string oneAimRepeated;

    double narrowestDeg() const {
        return windowsDeg.empty() ? 0.0 : *std::min_element(windowsDeg.begin(), windowsDeg.end());
    }
};

std::vector<double> numbersIn(const std::string& cell) {
    std::vector<double> out;
    std::istringstream parts(cell);
    for (std::string part; std::getline(parts, part, '/');) {
        part.erase(0, part.find_first_not_of(' '));
        if (!part.empty() && std::isdigit(static_cast<unsigned char>(part.front())))
            out.push_back(std::stod(part));
    }
    return out;
}

std::vector<ReportRow> readReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    static const std::regex row(
        R"(^\| (\d+) \| (.*) \| (\d+) \| (\d+) \| (\d+|none) \| ([^|]*) \| ([^|]*) \| ([^|]*) \|$)");
    std::vector<ReportRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        ReportRow r;
        r.level = std::stoi(m[1]);
        r.title = m[2];
        r.targets = std::stoi(m[3]);
        r.mapPar = std::stoi(m[4]);
        r.par = m[5] == "none" ? 0 : std::stoi(m[5]);
        r.windowsDeg = numbersIn(m[6]);
        r.oneAimRepeated = m[8];
        rows.push_back(std::move(r));
    }
    return rows;
}

class LevelDesignRules : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& file : findLevelFiles(testing::shippedLevelFolder())) {
            auto level = loadTiledLevel(file);
            ASSERT_TRUE(level) << level.error().describe();
            maps.push_back(std::move(*level));
        }
        ASSERT_GE(maps.size(), 12u);
        for (ReportRow& r :
             readReport(std::filesystem::path(ORBITKICK_SOURCE_DIR) / "docs/levels/report.md"))
            rows[r.level] = std::move(r);
    }

    static int chapterOf(int level) { return (level - 1) / kLevelsPerChapter + 1; }

    std::vector<LevelDescription> maps;
    std::map<int, ReportRow> rows;
};

TEST_F(LevelDesignRules, EveryMapHasItsRowAndItsParIsTheSolversPar) {
    EXPECT_EQ(rows.size(), maps.size()) << "one row per map: run orbitkick-solve over every level "
                                           "with --report docs/levels/report.md";
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE(fmt::format("level {}", level));
        const auto found = rows.find(level);
        ASSERT_NE(found, rows.end()) << "no row in docs/levels/report.md";
        const ReportRow& r = found->second;
        // A row of an older map is no proof of this one.
        EXPECT_EQ(r.title, maps[i].title) << "the report is older than the map";
        EXPECT_EQ(r.targets, maps[i].figures.totalTargets) << "the report is older than the map";
        EXPECT_EQ(r.mapPar, maps[i].figures.possibleShot) << "the report is older than the map";
        EXPECT_GT(r.par, 0) << "the solver found no win";
        EXPECT_EQ(r.par, maps[i].figures.possibleShot) << "possibleShot is not the solver's par";
        EXPECT_EQ(r.windowsDeg.size(), static_cast<std::size_t>(r.par));
    }
}

TEST_F(LevelDesignRules, NoWinningWindowIsTooNarrow) {
    for (const auto& [level, r] : rows) {
        for (std::size_t shot = 0; shot < r.windowsDeg.size(); ++shot)
            EXPECT_GE(r.windowsDeg[shot], kLeastWindowDeg) << fmt::format(
                "level {} shot {}: a {:.2f} degree window", level, shot + 1, r.windowsDeg[shot]);
    }
}

TEST_F(LevelDesignRules, LaterChaptersCannotBeWonByRepeatingOneAim) {
    // In chapter 1 every target comes back after its hit, so one aim fired again wins a level of
    // two or three shots; from chapter 2 on the new pieces (moving targets, glass, gates) are
    // there to make each shot a new one.
    for (const auto& [level, r] : rows) {
        if (chapterOf(level) < 2 || r.par < 2) continue;
        EXPECT_EQ(r.oneAimRepeated, "no") << fmt::format("level {} ({})", level, r.title);
    }
}

TEST_F(LevelDesignRules, EachChapterGetsHarderOnTheWhole) {
    // Difficulty is the narrowest shot's window. "On the whole": the mean of the chapter's last
    // third is below the mean of its first third, so an easy level after each hard one is fine.
    // A chapter is judged once all its levels exist.
    std::map<int, std::vector<double>> chapters;
    for (const auto& [level, r] : rows) chapters[chapterOf(level)].push_back(r.narrowestDeg());
    for (const auto& [chapter, narrowest] : chapters) {
        if (narrowest.size() < static_cast<std::size_t>(kLevelsPerChapter)) continue;
        const std::size_t third = narrowest.size() / 3;
        const double first =
            std::accumulate(narrowest.begin(), narrowest.begin() + third, 0.0) / third;
        const double last = std::accumulate(narrowest.end() - third, narrowest.end(), 0.0) / third;
        EXPECT_LT(last, first) << fmt::format(
            "chapter {}: the last third's mean narrowest window {:.2f} degrees is not below the "
            "first third's {:.2f}",
            chapter, last, first);
    }
}

}  // namespace
}  // namespace levels

// The authored level set: the maps of the level folder in number order, the first asset folder
// with maps, and a broken or unfit map failing the whole set with one line naming it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/level_set.h"
#include "level/level_test_support.h"
#include "support/file_text.h"

namespace levels {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test_support::fileText;

/// Level 1's map under another title, as a designer starts a new level.
std::string level01Titled(const std::string& title) {
    // Parsed afresh on each call, so the edits stay in this copy and the shipped file on disk is
    // not touched.
    nlohmann::json map =
        nlohmann::json::parse(fileText(testing::shippedLevelFolder() / "level-01.tmj"));
    // Tiled keeps custom properties as an array of name, type and value objects, so the title has
    // to be searched for. A map without one would come back unchanged, and the check for the new
    // title would then fail.
    for (nlohmann::json& property : map["properties"])
        if (property["name"] == "title") property["value"] = title;
    return map.dump(2);
}

/// An asset folder whose "levels" holds a copy of every shipped map.
class LevelFolderCopy {
  public:
    LevelFolderCopy() {
        // copy_file does not create missing parents, so the level folder has to exist before the
        // first copy.
        fs::create_directories(folder());
        for (const fs::path& file : findLevelFiles(testing::shippedLevelFolder()))
            fs::copy_file(file, folder() / file.filename());
        // Counted from the copies, so the tests work out the next free number from it and need no
        // edit when a level ships.
        shipped_ = static_cast<int>(findLevelFiles(folder()).size());
    }
    fs::path root() const { return scratch_.path(); }
    fs::path folder() const { return scratch_.path() / kLevelFolder; }
    int shipped() const { return shipped_; }
    fs::path write(const std::string& name, const std::string& text) const {
        return scratch_.write(std::string(kLevelFolder) + "/" + name, text);
    }

  private:
    testing::ScratchFolder scratch_;
    int shipped_ = 0;
};

// Pads to two digits as the shipped names do: 7 gives level-07.tmj and 13 gives level-13.tmj. A
// different spelling would add a second level 5 in the bad-map test instead of replacing the
// first.
std::string levelName(int number) {
    return (number < 10 ? "level-0" : "level-") + std::to_string(number) + ".tmj";
}

TEST(LevelSet, AnAddedMapBecomesTheNextLevelInNumberOrder) {
    LevelFolderCopy assets;
    ASSERT_GE(assets.shipped(), 2);
    const int added = assets.shipped() + 1;
    assets.write(levelName(added), level01Titled("One More Kick"));

    auto levels = readLevelFolder(assets.folder());
    ASSERT_TRUE(levels) << levels.error().describe();
    ASSERT_EQ(static_cast<int>(levels->size()), added);
    // Numbers start at 1 and the vector at 0: with 12 shipped maps the added one is level 13,
    // expected at index 12.
    for (int n = 1; n <= added; ++n)
        EXPECT_EQ((*levels)[static_cast<std::size_t>(n - 1)].file.filename(), levelName(n));
    const LevelDescription& last = levels->back();
    EXPECT_EQ(last.title, "One More Kick");
    // Only the title was changed, so the figures must still be those of level 1.
    EXPECT_EQ(last.figures.totalTargets, levels->front().figures.totalTargets);
    EXPECT_EQ(last.figures.levelXpPoints, levels->front().figures.levelXpPoints);
}

TEST(LevelSet, OneBadMapFailsTheWholeSetWithOneLineNamingIt) {
    nlohmann::json unfit = testing::smallMap();
    // Index 0 is totalTargets in smallMap, so this line depends on the order of the properties
    // there.
    unfit["properties"][0]["value"] = 9;  // nine hits from one target
    nlohmann::json isometric = testing::smallMap();
    isometric["orientation"] = "isometric";
    struct Case {
        const char* what;
        int number;  // 0: the first number after the shipped levels
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {"not JSON", 0, "{\"type\": \"map\",", "not valid JSON"},
        {"not a level", 0, isometric.dump(), "levels must be orthogonal maps"},
        {"fails the checks", 0, unfit.dump(), "fails the level checks: "},
        // A broken map in the middle must not let the later levels move up by one.
        {"broken in the middle", 5, "[]", "not a Tiled map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so a bad map from one case cannot cause the error of the next.
        LevelFolderCopy assets;
        ASSERT_GE(assets.shipped(), 5);
        // A good map fills the first free number so that the broken one after it leaves no gap.
        // With 12 shipped maps, 13 is good and 14 is broken; without 13 the set would also have a
        // missing level.
        assets.write(levelName(assets.shipped() + 1), level01Titled("Added"));
        const int number = c.number ? c.number : assets.shipped() + 2;
        const fs::path broken = assets.write(levelName(number), c.text);

        auto levels = readLevelFolder(assets.folder());
        ASSERT_FALSE(levels) << "a set with a bad map is no set";
        EXPECT_EQ(levels.error().file, broken);
        const std::string line = levels.error().describe();
        // A search backwards from position 0 can match only at the start, so 0 means the line
        // begins with the path.
        EXPECT_EQ(line.rfind(broken.string() + ": ", 0), 0u) << line;
        EXPECT_THAT(line, HasSubstr(c.fault));
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
    }
}

TEST(LevelSet, NumbersRunFromOneWithoutGapsOrRepeats) {
    // The files of every case hold the same good map, so only their names can be at fault.
    const std::string map = fileText(testing::shippedLevelFolder() / "level-01.tmj");
    struct Case {
        std::vector<std::string> files;
        std::string fault;
    };
    const Case cases[] = {
        {{}, "no level maps"},
        {{"level-02.tmj"}, "level-02.tmj: level 1 is missing"},
        {{"level-01.tmj", "level-03.tmj"}, "level-03.tmj: level 2 is missing"},
        {{"level-1.tmj", "level-01.tmj"}, "level 1 again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        testing::ScratchFolder folder;
        // The first case lists no files and leaves the folder empty.
        for (const std::string& name : c.files) folder.write(name, map);
        auto levels = readLevelFolder(folder.path());
        ASSERT_FALSE(levels);
        EXPECT_THAT(levels.error().describe(), HasSubstr(c.fault));
    }
}

TEST(LevelSet, TheFirstAssetFolderWithMapsHoldsAllTheLevels) {
    testing::ScratchFolder empty;
    LevelFolderCopy assets;
    const fs::path shippedRoot = testing::shippedLevelFolder().parent_path();
    // The empty folder is passed over, and the copy wins over the shipped folder only because it
    // is listed earlier. The next check swaps the two to show that order decides.
    EXPECT_EQ(findLevelFolder({empty.path(), assets.root(), shippedRoot}), assets.folder());
    EXPECT_EQ(findLevelFolder({shippedRoot, assets.root()}), testing::shippedLevelFolder());
    EXPECT_FALSE(findLevelFolder({empty.path()}));

    auto none = readAuthoredLevels({empty.path()});
    ASSERT_FALSE(none);
    EXPECT_THAT(none.error().describe(), HasSubstr("no level maps in the asset folders"));
    EXPECT_THAT(none.error().describe(), HasSubstr(empty.path().string()));
}

TEST(LevelSet, LevelNumbersComeFromTheFileName) {
    // Folders before the file name are ignored, and 0 stands for a name that is not a level's,
    // which is why numbering starts at 1.
    EXPECT_EQ(levelNumberOf("assets/levels/level-07.tmj"), 7);
    EXPECT_EQ(levelNumberOf("level-13.tmj"), 13);
    EXPECT_EQ(levelNumberOf("level-x.tmj"), 0);
    EXPECT_EQ(levelNumberOf("level-07.json"), 0);
    EXPECT_EQ(levelNumberOf("stage-07.tmj"), 0);
}

}  // namespace
}  // namespace levels

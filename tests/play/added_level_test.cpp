// A level added as a designer adds one: level 1's map copied as the next number under its own
// title. The fresh save records it, the game plays it when the progress reaches it, and the
// random choice past the authored levels draws from the real count.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "level/game_level.h"
#include "level/level_set.h"
#include "platform/data/resources.h"
#include "play/game_controller.h"
#include "play_world.h"
#include "screens/level_select.h"
#include "store/game_store.h"
#include "store/save_codec.h"
#include "support/file_text.h"
#include "support/temp_folder.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

using test_support::fileText;

/// An asset folder, put in front of the build's, whose level folder is the shipped one plus a
/// copy of level 1 under the next number; removed afterwards.
class AddedLevelAssets {
  public:
    AddedLevelAssets() {
        const fs::path shipped = *levels::findLevelFolder(assetRoots());
        fs::create_directories(root_ / levels::kLevelFolder);
        for (const fs::path& file : levels::findLevelFiles(shipped))
            fs::copy_file(file, root_ / levels::kLevelFolder / file.filename());
        const int count = static_cast<int>(levels::findLevelFiles(shipped).size());
        // A chapter still being filled is filled first with copies, so the added level starts
        // a chapter of its own whatever the shipped count.
        const int perChapter = LevelSelect{}.levelsPerChapter;
        added_ = (count + perChapter - 1) / perChapter * perChapter + 1;
        nlohmann::json map = nlohmann::json::parse(fileText(shipped / "level-01.tmj"));
        for (int n = count + 1; n <= added_; ++n) {
            for (nlohmann::json& property : map["properties"])
                if (property["name"] == "title")
                    property["value"] =
                        n == added_ ? std::string("One More Kick") : "Filler " + std::to_string(n);
            std::ofstream(root_ / levels::kLevelFolder / ("level-" + std::to_string(n) + ".tmj"))
                << map.dump(2);
        }
    }
    std::vector<fs::path> roots() const {
        std::vector<fs::path> out = {root_};
        for (const fs::path& r : assetRoots()) out.push_back(r);
        return out;
    }
    int added() const { return added_; }

  private:
    test_support::TempFolder temp_{"orbitkick-added-level"};
    fs::path root_ = temp_.path();
    int added_ = 0;
};

TEST(AddedLevel, IsRecordedInAFreshSaveAndPlayedWhenTheProgressReachesIt) {
    AddedLevelAssets assets;
    const int n = assets.added();
    PlayWorld play("added-level");
    *play.resources = engine::Resources(assets.roots());
    play.loadScene("scenes/game.scene.json");
    play.frames(1);
    auto* store = StoreManagement::GameStore::Instance(play.world);
    GameController& gc = *GameController::Instance;
    ASSERT_NE(store, nullptr);

    // The first run's save, on disk, has a record for every level, the added one included.
    auto saved = StoreManagement::readSaveXml(fileText(store->filePath));
    ASSERT_TRUE(saved.has_value()) << saved.error();
    ASSERT_EQ(static_cast<int>(saved->LevelData.size()), n);
    EXPECT_EQ(saved->LevelData.back().levelNumber, n);
    EXPECT_EQ(saved->LevelData.back().totalTargets, saved->LevelData.front().totalTargets);
    ASSERT_EQ(static_cast<int>(gc.totalLevels.size()), n);

    store->setCurrentLevel(n);
    gc.PreLoadLevel();
    EXPECT_EQ(gc.thisLevelNumber, n);
    EXPECT_EQ(gc.randomLevel, n) << "the added level itself, not a random one";
    EXPECT_EQ(gc.currentLevelData, &store->getLevelData(n));
    gc.loadLevel();
    play.frames(1);
    EXPECT_EQ(gc.gameStatus, GameController::GameState::GamePlay);
    GameLevel& shown = *gc.totalLevels.back();
    EXPECT_EQ(shown.gameObject().name(), "level-" + std::to_string(n));
    for (const auto& level : gc.totalLevels)
        EXPECT_EQ(level->gameObject().activeSelf(), level.get() == &shown);
    gc.Reset();

    // Past the last level the draw is from [n / 2, n - 1] of the real count.
    store->setCurrentLevel(n + 1);
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        gc.PreLoadLevel();
        drawn.insert(gc.randomLevel);
    }
    EXPECT_EQ(*drawn.begin(), n / 2);
    EXPECT_EQ(*drawn.rbegin(), n - 1);
}

TEST(AddedLevel, StartsASecondPageOfTheLevelSelect) {
    AddedLevelAssets assets;
    const int n = assets.added();
    PlayWorld play("added-level-select");
    *play.resources = engine::Resources(assets.roots());
    play.loadScene("scenes/game.scene.json");
    play.frames(1);
    auto* store = StoreManagement::GameStore::Instance(play.world);
    auto* select = play.world.FindObjectOfType<LevelSelect>(true);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(n % select->levelsPerChapter, 1) << "the added level must start a new chapter";
    const int lastPage = n / select->levelsPerChapter;
    const std::string tiles = "LevelSelect/Panel/Tiles/";
    auto shown = [&](const std::string& path) {
        engine::GameObject* object = play.world.findPath(path);
        return object && object->activeInHierarchy();
    };

    // Opens on the chapter of the saved level: the added level alone on the last page.
    store->setCurrentLevel(n);
    select->Show();
    play.frames(1);
    EXPECT_EQ(select->pageCount(), lastPage + 1);
    EXPECT_EQ(select->page, lastPage);
    EXPECT_EQ(select->chapterTxt->text, "Chapter " + std::to_string(lastPage + 1));
    ASSERT_TRUE(shown(tiles + LevelTile::objectName(n)));
    auto* added = play.world.findPath(tiles + LevelTile::objectName(n))->GetComponent<LevelTile>();
    EXPECT_EQ(added->titleTxt->text, "One More Kick");
    EXPECT_TRUE(added->open);
    EXPECT_FALSE(shown(tiles + LevelTile::objectName(n - 1))) << "the earlier chapter's tiles";
    EXPECT_TRUE(shown("LevelSelect/Previous"));
    EXPECT_FALSE(shown("LevelSelect/Next")) << "no page after the last";

    // One page back: the whole first chapter, open, with the way forward again.
    select->PreviousPage();
    play.frames(1);
    EXPECT_EQ(select->page, lastPage - 1);
    for (int level = n - select->levelsPerChapter; level < n; ++level)
        EXPECT_TRUE(shown(tiles + LevelTile::objectName(level))) << level;
    EXPECT_FALSE(shown(tiles + LevelTile::objectName(n)));
    EXPECT_TRUE(shown("LevelSelect/Next"));

    // Before the progress reaches it, the added level is locked.
    store->setCurrentLevel(n - 1);
    select->NextPage();
    play.frames(1);
    EXPECT_FALSE(added->open);
    EXPECT_FALSE(added->playBtn->interactable);
    EXPECT_TRUE(added->lockIcon->activeSelf());
}

}  // namespace
}  // namespace playtest

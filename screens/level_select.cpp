/*
 * Pages through the authored levels and passes the chosen one on to be played. Show and the arrows
 * lead to showPage, which clamps the page, reads the level count and the open levels from the game
 * controller, and fills tiles that tileAt creates on demand and keeps for later pages. A click on
 * an open tile comes back through its callback to PlayLevel, which leaves the decision to
 * UIManager.
 */
#include "screens/level_select.h"

#include <algorithm>
#include <string>

#include "platform/core/reference_fields.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "play/level_bests.h"
#include "screens/screen_access.h"
#include "screens/ui_manager.h"
#include "store/game_store.h"

namespace {

// Upper limit for the stars handed to a tile, whatever the saved results say.
constexpr std::int32_t kMostStars = 3;

// The page size is a divisor below and can be set from outside, so zero or less counts as one
// level a page.
std::int32_t perPage(std::int32_t levelsPerChapter) {
    return std::max(levelsPerChapter, 1);
}

}  // namespace

std::int32_t LevelSelect::pageCount() const {
    const GameController& controller = orbitkick::levelController();
    const std::int32_t n = std::max(controller.levelCount(), 1);
    // Rounds up: 25 levels at 12 a page give (25 + 11) / 12 = 3. An empty level list was counted
    // as one above, so there is still one page.
    return (n + perPage(levelsPerChapter) - 1) / perPage(levelsPerChapter);
}

void LevelSelect::Show() {
    gameObject().SetActive(true);
    const std::int32_t open = orbitkick::levelController().openLevels();
    // Levels are 1-based and pages 0-based: with 13 open levels at 12 a page, (13 - 1) / 12 = 1,
    // the second page.
    showPage((open - 1) / perPage(levelsPerChapter));
}

void LevelSelect::Hide() {
    gameObject().SetActive(false);
}

void LevelSelect::NextPage() {
    if (page + 1 < pageCount()) showPage(page + 1);
}

void LevelSelect::PreviousPage() {
    if (page > 0) showPage(page - 1);
}

void LevelSelect::PlayLevel(std::int32_t number) {
    auto* menu = world().FindObjectOfType<UIManager>(true);
    // A missing manager and a refused level end the same way: a log line, with the select still on
    // screen.
    if (!menu || !menu->OpenLevel(number)) {
        world().log().write("LevelSelect: level " + std::to_string(number) + " is locked");
        return;
    }
    Hide();
}

// Returns the tile at `index`, creating it when the slot is empty. tileTemplate and tileSlot must
// be bound before a page with levels is shown.
LevelTile& LevelSelect::tileAt(std::size_t index) {
    if (index < tiles.size() && tiles[index]) return *tiles[index];
    engine::SpawnOptions options;
    options.parent = &tileSlot->transform();
    engine::GameObject& copy = engine::Instantiate(tileTemplate->gameObject(), options);
    auto* tile = copy.GetComponent<LevelTile>();
    if (!tile) throw engine::NullReference("LevelSelect: the tile template has no LevelTile");
    if (tiles.size() <= index) tiles.resize(index + 1);
    tiles[index].reset(tile);
    return *tile;
}

void LevelSelect::showPage(std::int32_t shown) {
    // pageCount is at least 1, so the upper bound never falls below 0, as std::clamp requires.
    page = std::clamp(shown, 0, pageCount() - 1);
    const GameController& controller = orbitkick::levelController();
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    const engine::Preferences* preferences = world().service<engine::Preferences>();
    const std::int32_t count = controller.levelCount();
    const std::int32_t open = controller.openLevels();
    const std::int32_t first = page * perPage(levelsPerChapter) + 1;
    // On the last page of 25 levels at 12 a page, first is 25 and last is min(36, 25) = 25. With
    // no levels last is 0 and the loop does not run.
    const std::int32_t last = std::min(first + perPage(levelsPerChapter) - 1, count);
    for (std::int32_t number = first; number <= last; ++number) {
        // The latest win saved in the record counts too: saves from before the best results
        // were kept have their stars only there.
        std::int32_t best = store.getLevelData(number).StarEarned;
        if (preferences) best = std::max(best, orbitkick::levelBest(*preferences, number).stars);
        LevelTile& tile = tileAt(static_cast<std::size_t>(number - first));
        tile.gameObject().SetActive(true);
        tile.setLevel(number, controller.levelTitle(number), std::clamp(best, 0, kMostStars),
                      number <= open, [this](std::int32_t chosen) { PlayLevel(chosen); });
    }
    // Hides the tiles left over from a fuller page: with one level shown, from index 1 on. The new
    // name keeps a hidden tile from answering to the "Level-NN" of another page.
    for (std::size_t i = static_cast<std::size_t>(std::max(last - first + 1, 0)); i < tiles.size();
         ++i) {
        if (!tiles[i]) continue;
        tiles[i]->gameObject().setName("Unused");
        tiles[i]->gameObject().SetActive(false);
    }
    if (chapterTxt) chapterTxt->text = "Chapter " + std::to_string(page + 1);
    if (previousPage) previousPage->SetActive(page > 0);
    if (nextPage) nextPage->SetActive(page + 1 < pageCount());
}

void registerLevelSelectTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // Both types are entered together, so finding LevelSelect stands for LevelTile too.
    if (registry.find<LevelSelect>()) return;
    using T = LevelTile;
    registry.add<T>("LevelTile")
        .field("numberTxt", &T::numberTxt)
        .field("titleTxt", &T::titleTxt)
        .field("stars", &T::stars)
        .field("lockIcon", &T::lockIcon)
        .field("playBtn", &T::playBtn)
        .field("starFull", &T::starFull)
        .field("starEmpty", &T::starEmpty)
        .readOnly("levelNumber", &T::levelNumber)
        .readOnly("bestStars", &T::bestStars)
        .readOnly("open", &T::open);
    using S = LevelSelect;
    registry.add<S>("LevelSelect")
        .field("tileTemplate", &S::tileTemplate)
        .field("tileSlot", &S::tileSlot)
        .field("chapterTxt", &S::chapterTxt)
        .field("previousPage", &S::previousPage)
        .field("nextPage", &S::nextPage)
        .field("levelsPerChapter", &S::levelsPerChapter)
        .readOnly("page", &S::page)
        .readOnly("tiles", &S::tiles)
        .method("pageCount", &S::pageCount)
        .method("Show", &S::Show)
        .method("Hide", &S::Hide)
        .method("NextPage", &S::NextPage)
        .method("PreviousPage", &S::PreviousPage)
        .method("PlayLevel", &S::PlayLevel);
}

#pragma once
// The level select, opened from the main menu: the authored levels in chapters of
// `levelsPerChapter`, one chapter a page with arrows between pages. Each level is a tile with its
// number, title and best stars; the levels up to the saved level are open, later ones locked.
// Choosing an open level plays it; an earlier one is a replay that never moves the saved level.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "screens/level_tile.h"

/// The level select screen.
class LevelSelect : public engine::Component {
  public:
    /// Template of a level tile (hidden in the prefab).
    engine::Ref<LevelTile> tileTemplate;
    /// Container of the tiles of the shown page; they are named "Level-NN".
    engine::Ref<engine::GameObject> tileSlot;
    /// The page heading ("Chapter 1").
    engine::Ref<engine::Text> chapterTxt;
    /// Arrows to the previous and the next page; hidden when there is no page that way.
    engine::Ref<engine::GameObject> previousPage;
    engine::Ref<engine::GameObject> nextPage;
    /// Levels on a page.
    std::int32_t levelsPerChapter = 12;
    /// The page shown, 0-based.
    std::int32_t page = 0;
    /// The tiles, reused from page to page; those past the page's levels are hidden.
    std::vector<engine::Ref<LevelTile>> tiles;

    /// Number of pages of the authored levels (at least 1).
    std::int32_t pageCount() const;
    /// Opens on the page that holds the saved level.
    void Show();
    /// Back to the main menu.
    void Hide();
    /// The next page, when there is one.
    void NextPage();
    /// The previous page, when there is one.
    void PreviousPage();
    /// Plays level `number` when it is open; a locked one is refused (logged).
    void PlayLevel(std::int32_t number);

  private:
    void showPage(std::int32_t shown);
    LevelTile& tileAt(std::size_t index);
};

/// Registers LevelTile and LevelSelect (part of the menu types).
void registerLevelSelectTypes();

#pragma once
// One level in the level select: its number, its map title and the stars of its best result;
// a locked level shows a lock and takes no click.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

/// A level tile of the level select.
class LevelTile : public engine::Component {
  public:
    /// The level number ("7").
    engine::Ref<engine::Text> numberTxt;
    /// The map title.
    engine::Ref<engine::Text> titleTxt;
    /// The three star places, left to right.
    std::vector<engine::Ref<engine::UiImage>> stars;
    /// Shown instead of the stars while the level is locked.
    engine::Ref<engine::GameObject> lockIcon;
    /// The tile's click area.
    engine::Ref<engine::Button> playBtn;
    /// A won star.
    engine::Sprite starFull;
    /// A star not (yet) won.
    engine::Sprite starEmpty;
    /// The level shown (1-based).
    std::int32_t levelNumber = 0;
    /// Stars of the best result, 0 to 3.
    std::int32_t bestStars = 0;
    /// Whether the level may be played.
    bool open = false;

    /// The tile's object name for level `number`: "Level-02", "Level-13".
    static std::string objectName(std::int32_t number);

    /// Shows level `number` with `title` and `best` stars; `choose` runs on a click of an open
    /// tile (once per click, however often the tile is set up).
    void setLevel(std::int32_t number, const std::string& title, std::int32_t best, bool isOpen,
                  std::function<void(std::int32_t)> choose);
};

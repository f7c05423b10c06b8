#pragma once
// A tile of the menu's costume list: the costume's picture, a selection marker and a click area.
// A click on a tile that is not selected yet announces the choice on the store's event hub; the
// marker follows from the menu's handler of that event, not from the click.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

/// One owned costume in the menu.
class CostumeItem : public engine::Component {
  public:
    /// The costume's picture.
    engine::Ref<engine::UiImage> icon;
    /// The selection marker, visible while selected.
    engine::Ref<engine::UiImage> selectorImg;
    /// The tile's click area.
    engine::Ref<engine::Button> selectBtn;
    /// The costume's item ID.
    std::int32_t costumeID = 0;
    /// Whether this costume is the selected one.
    bool Selected = false;
    /// The costume's name.
    std::string Name;

    /// `Name`.
    std::string getName() const { return Name; }
    /// Shows `costume`, records `id` and `name`, and makes a click select this costume (once per
    /// click, however often the tile is set up).
    void setCostume(const engine::Sprite& costume, std::int32_t id, const std::string& name);
    /// Marks or unmarks the tile.
    void enableCostume(bool isSelected);

  private:
    friend void registerMenuTypes();
    void selectCostume();
    /// setCostume with the picture named by its texture path (calls by name).
    void setCostumeFromPath(const std::string& texture, std::int32_t id, const std::string& name) {
        setCostume(engine::Sprite{texture, {}, {}}, id, name);
    }
};

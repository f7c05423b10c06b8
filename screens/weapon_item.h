#pragma once
// A tile of the menu's weapon list; behaves like a costume tile, announcing weapon choices.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

/// One owned weapon in the menu.
class WeaponItem : public engine::Component {
  public:
    /// The weapon's picture.
    engine::Ref<engine::UiImage> icon;
    /// The selection marker, visible while selected.
    engine::Ref<engine::UiImage> selectorImg;
    /// The tile's click area.
    engine::Ref<engine::Button> selectBtn;
    /// The weapon's item ID.
    std::int32_t weaponID = 0;
    /// Whether this weapon is the selected one.
    bool Selected = false;
    /// The weapon's name.
    std::string Name;

    /// `Name`.
    std::string getName() const { return Name; }
    /// Shows `weapon`, records `id` and `name`, and makes a click select this weapon.
    void setWeapon(const engine::Sprite& weapon, std::int32_t id, const std::string& name);
    /// Marks or unmarks the tile.
    void enableWeapon(bool isSelected);

  private:
    friend void registerMenuTypes();
    void selectWeapon();
    /// setWeapon with the picture named by its texture path (calls by name).
    void setWeaponFromPath(const std::string& texture, std::int32_t id, const std::string& name) {
        setWeapon(engine::Sprite{texture, {}, {}}, id, name);
    }
};

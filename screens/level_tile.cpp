/*
 * Fills one tile from the values its caller hands over, so the same tile can be set up again for
 * another level.
 */
#include "screens/level_tile.h"

#include <cstdio>

#include "platform/core/reference_fields.h"

std::string LevelTile::objectName(std::int32_t number) {
    char name[32];
    // Pads to at least two digits: 7 gives "Level-07", 123 gives "Level-123".
    std::snprintf(name, sizeof name, "Level-%02d", static_cast<int>(number));
    return name;
}

void LevelTile::setLevel(std::int32_t number, const std::string& title, std::int32_t best,
                         bool isOpen, std::function<void(std::int32_t)> choose) {
    levelNumber = number;
    bestStars = best;
    open = isOpen;
    gameObject().setName(objectName(number));
    if (numberTxt) numberTxt->text = std::to_string(number);
    if (titleTxt) titleTxt->text = isOpen ? title : std::string();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->gameObject().SetActive(isOpen);
        // With a best of 2, places 0 and 1 are full and place 2 is empty.
        stars[i]->sprite = static_cast<std::int32_t>(i) < best ? starFull : starEmpty;
    }
    if (lockIcon) lockIcon->SetActive(!isOpen);
    if (!playBtn) return;
    playBtn->interactable = isOpen;
    // Tiles are reused, so without this a click would also choose the levels shown here before.
    playBtn->onClick.RemoveAllListeners();
    if (isOpen && choose)
        playBtn->onClick.AddListener([choose = std::move(choose), number] { choose(number); });
}

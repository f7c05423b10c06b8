#pragma once
// The one-time "All 48 levels done" screen: shown when the player moves on from the win of the
// last authored level, with the stars won over all levels (the best of each). Its count is kept
// in the preferences, so it shows once, and once more only when new levels have been added and
// won since. After it, play goes on as it always has past the last level: earlier levels drawn
// at random.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace engine {
class Preferences;
}

namespace orbitkick {

/// Preference key: the number of levels the "all levels done" screen was last shown for.
inline constexpr const char* kAllLevelsDoneKey = "AllLevelsDone";

/// Whether the screen is due: the progress has just moved past the last of `levelCount` levels
/// (its win) and the screen has not been shown for that many levels.
bool allLevelsDoneDue(const engine::Preferences& preferences, std::int32_t savedLevel,
                      std::int32_t levelCount);

/// The sum of the best stars of levels 1 to `levelCount`.
std::int32_t starTotal(const engine::Preferences& preferences, std::int32_t levelCount);

}  // namespace orbitkick

/// The "All N levels done" screen.
class AllLevelsDone : public engine::Component {
  public:
    /// "All 48 levels done".
    engine::Ref<engine::Text> titleTxt;
    /// "97 of 144 stars".
    engine::Ref<engine::Text> starsTxt;

    /// "All N levels done".
    static std::string titleLine(std::int32_t levelCount);
    /// "S of M stars" (M = three a level).
    static std::string starsLine(std::int32_t stars, std::int32_t levelCount);

    /// Shows the screen when it is due and remembers that it was shown. With `playOnContinue`
    /// Continue starts the next level; without, it only closes (the menu is under it). False,
    /// and nothing shown, when it is not due.
    bool showIfDue(bool playOnContinue);
    /// Closes the screen and, when it was opened on the way to the next level, plays it.
    void Continue();
    /// Whether Continue plays the next level.
    bool playsOnContinue() const { return playOnContinue_; }

  private:
    bool playOnContinue_ = false;
};

/// Registers AllLevelsDone (part of the menu types).
void registerAllLevelsDoneTypes();

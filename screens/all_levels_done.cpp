/*
 * Decides whether the closing screen is due, fills its two lines and remembers that it was shown.
 * showIfDue checks the stored progress and the preference kAllLevelsDoneKey through
 * allLevelsDoneDue, writes the level count back under that key and activates the object. Continue
 * hides the object again and may start the next level. The two share playOnContinue_, so Continue
 * does what the last successful showIfDue asked for.
 */
#include "screens/all_levels_done.h"

#include "platform/core/game_object.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "play/level_bests.h"
#include "screens/screen_access.h"
#include "store/game_store.h"

namespace {
// The most a level gives.
constexpr std::int32_t kStarsPerLevel = 3;
}  // namespace

namespace orbitkick {

// With 48 levels, a saved level of 49 and a stored count of 0 make the screen due. Once 48 is
// stored, the last test fails until levelCount grows.
bool allLevelsDoneDue(const engine::Preferences& preferences, std::int32_t savedLevel,
                      std::int32_t levelCount) {
    // Just past the last level: its win moved the progress on. Further on, the win was a replay
    // drawn from the earlier levels, and the moment has passed.
    return levelCount > 0 && savedLevel == levelCount + 1 &&
           preferences.GetInt(kAllLevelsDoneKey) < levelCount;
}

std::int32_t starTotal(const engine::Preferences& preferences, std::int32_t levelCount) {
    std::int32_t total = 0;
    // Levels are numbered from 1, so the last one is included; a count of 0 gives a total of 0.
    for (std::int32_t level = 1; level <= levelCount; ++level)
        total += levelBest(preferences, level).stars;
    return total;
}

}  // namespace orbitkick

std::string AllLevelsDone::titleLine(std::int32_t levelCount) {
    return "All " + std::to_string(levelCount) + " levels done";
}

std::string AllLevelsDone::starsLine(std::int32_t stars, std::int32_t levelCount) {
    return std::to_string(stars) + " of " + std::to_string(levelCount * kStarsPerLevel) + " stars";
}

bool AllLevelsDone::showIfDue(bool playOnContinue) {
    GameController& controller = orbitkick::levelController();
    engine::Preferences& preferences = orbitkick::preferencesOf(world());
    const std::int32_t count = controller.levelCount();
    const std::int32_t saved = orbitkick::storeOf(world()).getCurrentLevel();
    // Leaves before anything is written, so a call that is not due keeps the texts, the key and
    // playOnContinue_ as they were.
    if (!orbitkick::allLevelsDoneDue(preferences, saved, count)) return false;
    if (titleTxt) titleTxt->text = titleLine(count);
    if (starsTxt) starsTxt->text = starsLine(orbitkick::starTotal(preferences, count), count);
    playOnContinue_ = playOnContinue;
    // Recorded on showing rather than in Continue, so a second call with the same count is already
    // not due.
    preferences.SetInt(orbitkick::kAllLevelsDoneKey, count);
    preferences.Save();
    gameObject().SetActive(true);
    return true;
}

void AllLevelsDone::Continue() {
    gameObject().SetActive(false);
    if (playOnContinue_) orbitkick::levelController().loadLevel();
    // Cleared after use, so another Continue without a new showIfDue loads no level.
    playOnContinue_ = false;
}

void registerAllLevelsDoneTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<AllLevelsDone>()) return;
    using A = AllLevelsDone;
    registry.add<A>("AllLevelsDone")
        .field("titleTxt", &A::titleTxt)
        .field("starsTxt", &A::starsTxt)
        .method("showIfDue", &A::showIfDue)
        .method("Continue", &A::Continue)
        .method("playsOnContinue", &A::playsOnContinue);
}

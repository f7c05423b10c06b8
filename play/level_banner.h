#pragma once
// The level's name shown over the play when a level starts ("Space 3 — Bank Shot"): it holds
// for a moment, then fades. On the first level a hint how to kick stays until the first kick.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

/// Shows the level title and the first-kick hint.
class LevelBanner : public engine::Component {
  public:
    /// Fades the title (its own group, so the hint stays when the title has gone).
    engine::Ref<engine::CanvasGroup> titleGroup;
    /// The title line.
    engine::Ref<engine::Text> titleTxt;
    /// The "Hold to aim, release to kick" hint.
    engine::Ref<engine::GameObject> kickHint;
    /// Seconds the title stays fully shown.
    float holdSeconds = 1.8f;
    /// Seconds of the fade after the hold.
    float fadeSeconds = 0.6f;

    /// "Space N — Title", or "Space N" for a map without a title.
    static std::string titleLine(std::int32_t number, const std::string& title);

    /// Shows the title of level `number` from its start; the hint too when `firstLevel`.
    void showLevel(std::int32_t number, const std::string& title, bool firstLevel);
    /// The first kick: the hint has done its work.
    void kicked();
    /// Hides title and hint at once (the level was left).
    void clear();
    /// Seconds since the title was shown; negative when nothing is shown.
    float shownFor() const { return shown_ ? elapsed_ : -1.0f; }

    /// Starts hidden.
    void Awake() override;
    /// Holds, then fades the title.
    void Update() override;

  private:
    void applyFade();

    float elapsed_ = 0.0f;
    bool shown_ = false;
};

/// Registers LevelBanner with its fields and operations (idempotent).
void registerLevelBannerTypes();

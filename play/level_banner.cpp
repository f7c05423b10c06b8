/*
 * Runs a level title through hold and fade on one timer, with a kick hint that is switched
 * separately. showLevel restarts the timer, Update advances it and applyFade turns it into an
 * alpha; clear stops it. Missing references are skipped, so a banner without a hint or a title
 * still works.
 */
#include "play/level_banner.h"

#include <algorithm>

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

std::string LevelBanner::titleLine(std::int32_t number, const std::string& title) {
    std::string line = "Space " + std::to_string(number);
    if (!title.empty()) line += " \u2014 " + title;
    return line;
}

void LevelBanner::Awake() {
    clear();
}

void LevelBanner::showLevel(std::int32_t number, const std::string& title, bool firstLevel) {
    if (titleTxt) titleTxt->text = titleLine(number, title);
    // An earlier fade or clear has left this object inactive, so it is switched on again;
    // applyFade below then restores its alpha before the first Update.
    if (titleGroup) titleGroup->gameObject().SetActive(true);
    if (kickHint) kickHint->SetActive(firstLevel);
    elapsed_ = 0.0f;
    shown_ = true;
    applyFade();
}

void LevelBanner::kicked() {
    if (kickHint) kickHint->SetActive(false);
}

void LevelBanner::clear() {
    shown_ = false;
    if (titleGroup) titleGroup->gameObject().SetActive(false);
    if (kickHint) kickHint->SetActive(false);
}

void LevelBanner::Update() {
    if (!shown_) return;
    elapsed_ += world().time().deltaTime;
    applyFade();
    // Only the title object is switched off. shown_ stays true, so shownFor() goes on counting
    // until clear().
    if (elapsed_ >= holdSeconds + fadeSeconds && titleGroup)
        titleGroup->gameObject().SetActive(false);
}

void LevelBanner::applyFade() {
    if (!titleGroup) return;
    const float into = elapsed_ - holdSeconds;
    // Negative during the hold, which the clamp below turns into full alpha. With the default
    // times, 2.1 s gives 0.3 / 0.6 = 0.5 and an alpha of 0.25. A fade time of zero skips the
    // division and drops the title as soon as the hold ends.
    const float fade = fadeSeconds > 0.0f ? into / fadeSeconds : (into >= 0.0f ? 1.0f : 0.0f);
    // Ease out: the title leaves quickly, then lingers faintly.
    const float t = std::clamp(fade, 0.0f, 1.0f);
    titleGroup->setAlpha((1.0f - t) * (1.0f - t));
    // Never in the way: the play below takes every touch.
    titleGroup->setBlocksRaycasts(false);
    titleGroup->setInteractable(false);
}

void registerLevelBannerTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<LevelBanner>()) return;
    using B = LevelBanner;
    registry.add<B>("LevelBanner")
        .field("titleGroup", &B::titleGroup)
        .field("titleTxt", &B::titleTxt)
        .field("kickHint", &B::kickHint)
        .field("holdSeconds", &B::holdSeconds)
        .field("fadeSeconds", &B::fadeSeconds)
        .method("showLevel", &B::showLevel)
        .method("kicked", &B::kicked)
        .method("clear", &B::clear)
        .method("shownFor", &B::shownFor);
}

/*
 * Colours the backdrop by chapter. Start keeps the original colours and the list of layouts;
 * LateUpdate then finds the active layout, derives its chapter from its name and recolours when
 * the chapter changes.
 */
#include "level/chapter_tint.h"

#include <filesystem>
#include <string>

#include "level/game_level.h"
#include "level/level_set.h"
#include "platform/core/game_object.h"
#include "platform/core/reference_fields.h"
#include "platform/core/world.h"
#include "platform/render/components/backdrop.h"

namespace {

/// The number in a layout's name ("level-05" is 5), 0 for any other name.
int layoutNumber(const GameLevel& layout) {
    return levels::levelNumberOf(std::filesystem::path(layout.gameObject().name() + ".tmj"));
}

engine::Color halfWayToWhite(engine::Color c) {
    return engine::Color::lerp(c, engine::Color::white(), 0.5f).withAlpha(1.0f);
}

}  // namespace

// Subtracting one first keeps level 12 in chapter 1 (11 / 12 + 1) and puts 13 in chapter 2 (12 /
// 12 + 1).
int ChapterTint::chapterOf(int levelNumber) {
    return levelNumber < 1 ? 0 : (levelNumber - 1) / kLevelsPerChapter + 1;
}

engine::Color ChapterTint::tintOf(int chapter) const {
    if (tints.empty() || chapter < 1) return engine::Color::white();
    // Chapters count from 1 and the list from 0; with three tints, chapter 4 gives index 3 % 3 =
    // 0, the first tint again.
    return tints[static_cast<std::size_t>(chapter - 1) % tints.size()];
}

void ChapterTint::Start() {
    sky_ = backdrop ? backdrop.get() : GetComponent<engine::Backdrop>();
    if (sky_) {
        pictureColor_ = sky_->color;
        layerColors_.clear();
        for (const auto& layer : sky_->layers) layerColors_.push_back(layer.color);
    }
    // The level container builds its layouts when it wakes, before anything starts.
    layouts_ = world().FindObjectsOfType<GameLevel>(true);
    // Tints at once if a level is already showing.
    LateUpdate();
}

void ChapterTint::LateUpdate() {
    // With no layout active the current chapter stays, so the sky keeps its tint.
    int chapter = chapter_;
    for (const GameLevel* layout : layouts_) {
        if (layout->gameObject().activeInHierarchy()) {
            chapter = chapterOf(layoutNumber(*layout));
            break;
        }
    }
    if (chapter != chapter_) apply(chapter);
}

void ChapterTint::apply(int chapter) {
    chapter_ = chapter;
    if (!sky_) return;
    const engine::Color tint = tintOf(chapter);
    // Multiplies the kept original, not the current colour, so tints do not build up from chapter
    // to chapter.
    sky_->color = pictureColor_ * tint;
    for (std::size_t i = 0; i < sky_->layers.size() && i < layerColors_.size(); ++i)
        sky_->layers[i].color = layerColors_[i] * halfWayToWhite(tint);
}

void registerChapterTint(engine::TypeRegistry& registry) {
    registry.add<ChapterTint>("ChapterTint")
        .field("backdrop", &ChapterTint::backdrop)
        .field("tints", &ChapterTint::tints)
        .method("shownChapter", &ChapterTint::shownChapter);
}

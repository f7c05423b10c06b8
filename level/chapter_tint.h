#pragma once
// Each chapter of twelve levels has a sky of its own: the backdrop and its stars take the tint of
// the chapter of the level on show, so a player sees at a glance that a new chapter has begun.
// The chapter comes from the layout's number (level n is in chapter ceil(n / 12)), so a new
// level's map is tinted with no more than its file.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

class GameLevel;

namespace engine {
class Backdrop;
}

/// Tints the backdrop for the chapter of the level layout on show.
class ChapterTint : public engine::Component {
  public:
    /// Levels in one chapter.
    static constexpr int kLevelsPerChapter = 12;

    /// The sky to tint; the Backdrop on this object when unset.
    engine::Ref<engine::Backdrop> backdrop;
    /// The tint of each chapter, the first chapter's first; past the last they come round again.
    /// It multiplies the backdrop picture; the stars take it half way to white, so they stay
    /// bright.
    std::vector<engine::Color> tints;

    /// The chapter of level `number` (1 for levels 1 to 12, 2 for 13 to 24, ...; 0 for none).
    static int chapterOf(int levelNumber);
    /// The tint for chapter `chapter` (white when there are none).
    engine::Color tintOf(int chapter) const;
    /// The chapter whose tint is shown; 0 before a level is on show.
    int shownChapter() const { return chapter_; }

    /// Keeps the backdrop's own colours, and finds the level layouts.
    void Start() override;
    /// Follows the layout on show.
    void LateUpdate() override;

  private:
    void apply(int chapter);

    engine::Backdrop* sky_ = nullptr;
    engine::Color pictureColor_{};
    std::vector<engine::Color> layerColors_;
    std::vector<GameLevel*> layouts_;
    int chapter_ = 0;
};

/// Registers ChapterTint with `registry`.
void registerChapterTint(engine::TypeRegistry& registry);

// The backdrop takes the tint of the chapter of the level on show: level n is in chapter
// ceil(n / 12), and the tints come round again past the last one.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "level/chapter_tint.h"
#include "level/game_level.h"
#include "level_world.h"
#include "platform/render/components/backdrop.h"

namespace levels::testing {
namespace {

using engine::Color;

// The pairs sit on both sides of each chapter's edge, such as 12 and 13, where a rounding slip
// would show. Level 0 gives chapter 0.
TEST(ChapterOf, TwelveLevelsAChapter) {
    const std::map<int, int> chapters{{1, 1},  {12, 1}, {13, 2}, {24, 2}, {25, 3},
                                      {36, 3}, {37, 4}, {48, 4}, {49, 5}, {0, 0}};
    for (const auto& [level, chapter] : chapters)
        EXPECT_EQ(ChapterTint::chapterOf(level), chapter) << "level " << level;
}

class ChapterTintTest : public LevelWorld {
  protected:
    ChapterTintTest() {
        auto& skyObject = world.CreateGameObject("Backdrop");
        sky = &skyObject.AddComponent<engine::Backdrop>();
        // Red is 0.5 rather than 1 so that multiplying by a tint can be told from simply replacing
        // the colour.
        sky->color = Color{0.5f, 1.0f, 1.0f, 1.0f};
        sky->layers.resize(2);
        tint = &skyObject.AddComponent<ChapterTint>();
        // With three tints, chapter 4 comes round to the first one again.
        tint->tints = {Color::white(), kRose, kTeal};
        for (const char* name : {"level-01", "level-12", "level-13", "level-25", "level-37"}) {
            auto& layout = world.CreateGameObject(name);
            layout.AddComponent<GameLevel>();
            // Layouts start hidden, so that the first frame of a test has no level on show.
            layout.SetActive(false);
            layouts[name] = &layout;
        }
    }

    /// Shows only layout `name` (none for an empty name) and runs a frame.
    void show(const std::string& name) {
        // Hides the others in the same pass, so two layouts are not left on show together when the
        // frame runs.
        for (auto& [n, layout] : layouts) layout->SetActive(n == name);
        frames(1);
    }

    static constexpr Color kRose{1.0f, 0.6f, 0.8f, 1.0f};
    static constexpr Color kTeal{0.6f, 1.0f, 0.8f, 1.0f};
    engine::Backdrop* sky = nullptr;
    ChapterTint* tint = nullptr;
    std::map<std::string, engine::GameObject*> layouts;
};

TEST_F(ChapterTintTest, TheSkyFollowsTheChapterOfTheLayoutOnShow) {
    frames(1);
    EXPECT_EQ(tint->shownChapter(), 0) << "nothing on show: the sky as authored";
    EXPECT_EQ(sky->color, (Color{0.5f, 1.0f, 1.0f, 1.0f}));

    struct Step {
        const char* layout;
        int chapter;
        Color picture;
        Color stars;
    };
    // The star layers take the tint halfway to white: rose's 0.6 green becomes 0.8 and its 0.8
    // blue becomes 0.9.
    const Color roseStars{1.0f, 0.8f, 0.9f, 1.0f};
    const Color tealStars{0.8f, 1.0f, 0.9f, 1.0f};
    // The picture is the authored colour times the tint: teal gives 0.5 * 0.6 = 0.3 red. The steps
    // follow one another on the same sky, so the return to 0.5 at level-37 shows that tints are
    // worked out from the authored colour and do not pile up.
    for (const Step& step : {Step{"level-12", 1, {0.5f, 1, 1, 1}, Color::white()},
                             Step{"level-13", 2, {0.5f, 0.6f, 0.8f, 1}, roseStars},
                             Step{"level-25", 3, {0.3f, 1.0f, 0.8f, 1}, tealStars},
                             Step{"level-37", 4, {0.5f, 1, 1, 1}, Color::white()},
                             Step{"level-01", 1, {0.5f, 1, 1, 1}, Color::white()}}) {
        SCOPED_TRACE(step.layout);
        show(step.layout);
        EXPECT_EQ(tint->shownChapter(), step.chapter);
        EXPECT_NEAR(sky->color.r, step.picture.r, 1e-5f);
        EXPECT_NEAR(sky->color.g, step.picture.g, 1e-5f);
        EXPECT_NEAR(sky->color.b, step.picture.b, 1e-5f);
        for (const auto& layer : sky->layers) {
            EXPECT_NEAR(layer.color.r, step.stars.r, 1e-5f);
            EXPECT_NEAR(layer.color.g, step.stars.g, 1e-5f);
            EXPECT_NEAR(layer.color.b, step.stars.b, 1e-5f);
        }
    }
    show("");
    // The last step showed level-01, hence 1 and not the 0 of a sky that has had no level yet.
    EXPECT_EQ(tint->shownChapter(), 1) << "between levels the last chapter's sky stays";
}

}  // namespace
}  // namespace levels::testing

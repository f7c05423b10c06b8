// The message box for a damaged or unreadable save or damaged preferences, in the game scene: the
// store's recovery event opens one box in plain words naming the kept file, and its OK closes it;
// damaged preferences are told once, at the first frame.

#include <fstream>
#include <string>

#include "platform/render/font_cache.h"
#include "platform/render/video.h"
#include "platform/services/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/dialogs/dialogue_box.h"
#include "screens/save_recovery_notice.h"
#include "screens_world.h"
#include "store/game_store_event_handler.h"

namespace screenstest {
namespace {

using StoreManagement::GameStoreEventHandler;
using StoreManagement::SaveRecovery;
using StoreManagement::SaveRecoveryKind;

// Checks the recovery notices from the outside: a test raises the store's recovery event or leaves
// a broken preferences file, steps a frame, then counts the open dialogue boxes and reads their
// texts by path. Broken preferences have to be loaded before start(), because the notice looks at
// them at the first frame. One test needs no running notice: it builds the messages directly and
// measures them against the template's text area. Opened boxes live under DialogCanvas, the hidden
// template under Templates.
constexpr const char* kBox = "DialogueManager/DialogCanvas/DialogueBox";

class SaveRecoveryNoticeTest : public ScreensTest {
  protected:
    // The scene is left unstarted so that a test can put its own preferences service in place
    // before calling start().
    SaveRecoveryNoticeTest() : ScreensTest(false) {}
    /// Boxes on screen (the hidden template is no box).
    std::size_t openBoxes() const {
        return world.FindObjectsOfType<Brindle::Dialueges::DialogueBox>().size();
    }
};

TEST_F(SaveRecoveryNoticeTest, EachRecoveryOpensOneBoxInPlainWordsAndOkClosesIt) {
    start();
    // The initialisers give the kind, the name of the kept file and the read error. A read error
    // decides the wording first; without one, an empty name means the damaged file could not be
    // kept.
    struct Case {
        SaveRecovery recovery;
        const char* says;
    };
    const Case cases[] = {
        {{SaveRecoveryKind::FromBackup, "GameData.text.bad-20261225T140000Z", {}},
         "Your progress was restored from the backup copy. The damaged file was kept as "
         "GameData.text.bad-20261225T140000Z."},
        {{SaveRecoveryKind::NewRecord, "GameData.text.bad-20261225T140000Z", {}},
         "No good copy of your progress was left, so a new game has started. The damaged file "
         "was kept as GameData.text.bad-20261225T140000Z."},
        {{SaveRecoveryKind::Mended, "GameData.text.bad-20261225T140000Z-2", {}},
         "Your progress was loaded, but parts of it could not be read and were reset. The "
         "damaged file was kept as GameData.text.bad-20261225T140000Z-2."},
        {{SaveRecoveryKind::FromBackup, "", {}},
         "Your progress was restored from the backup copy. The damaged file could not be kept."},
        {{SaveRecoveryKind::FromBackup, "", "Permission denied"},
         "Your save file could not be read (Permission denied), so it was left as it is and this "
         "time you play from the backup copy. Nothing is saved until the game is started again."},
        {{SaveRecoveryKind::NewRecord, "", "Input/output error"},
         "Your save file could not be read (Input/output error), so it was left as it is and this "
         "time you play a new game. Nothing is saved until the game is started again."},
    };
    for (const Case& c : cases) {
        // The path in kBox names a single box, so the one from the previous case has to be gone
        // before its texts are read.
        ASSERT_EQ(openBoxes(), 0u) << c.says;
        GameStoreEventHandler::SaveRecovered(c.recovery);
        play.frames(1);
        ASSERT_EQ(openBoxes(), 1u) << c.says;
        // The title depends on the read error alone, not on the kind: FromBackup appears in the
        // table under both titles.
        EXPECT_EQ(text(std::string(kBox) + "/Panel/Title"), c.recovery.unreadable.empty()
                                                                ? "Save file damaged"
                                                                : "Save file could not be read");
        EXPECT_EQ(text(std::string(kBox) + "/Panel/Description"), c.says);
        EXPECT_EQ(text(std::string(kBox) + "/Panel/Button/Label"), "OK");
        tap(std::string(kBox) + "/Panel/Button");
        play.frames(1);
        EXPECT_EQ(openBoxes(), 0u) << c.says << ": OK closes the box";
    }
}

TEST_F(SaveRecoveryNoticeTest, DamagedPreferencesAreToldOnceAtTheFirstFrame) {
    const auto file = play.dataDir / "preferences.json";
    // The JSON breaks off inside a key, so the whole file fails to parse although musicVolume is
    // complete. The temporary stream closes at the end of this statement, which puts the text on
    // disk before Preferences reads it.
    std::ofstream(file, std::ios::trunc) << "{\"musicVolume\": 0.5, \"sfx";
    // The preferences as the game reads them at start-up, before the scene's first frame.
    auto& preferences = world.emplaceService<engine::Preferences>(file, &world.log());
    ASSERT_TRUE(preferences.damagedAtLoad());
    const std::string kept = preferences.keptAsideAs();
    // Only the start of the name is compared, since the rest is a time stamp that differs from run
    // to run.
    ASSERT_EQ(kept.rfind("preferences.json.bad-", 0), 0u) << kept;
    start();
    play.frames(1);
    ASSERT_EQ(openBoxes(), 1u);
    EXPECT_EQ(text(std::string(kBox) + "/Panel/Title"), "Settings file damaged");
    EXPECT_EQ(text(std::string(kBox) + "/Panel/Description"),
              "Your settings could not be read and are back to their defaults. The damaged file "
              "was kept as " +
                  kept + ".");
    tap(std::string(kBox) + "/Panel/Button");
    // Sixty frames, a second of game time, give a repeated notice the chance to appear.
    play.frames(60);
    EXPECT_EQ(openBoxes(), 0u) << "told once";
}

TEST_F(SaveRecoveryNoticeTest, TheLongestMessagesFitTheBoxWithTheFileNameOnOneLine) {
    // The box's text area as the template lays it out, at the canvas's own scale.
    engine::GameObject& text = object("DialogueManager/Templates/DialogueBox/Panel/Description");
    // Here x is the width at which the message wraps and y the height it may fill.
    const engine::Vector2 area = text.GetComponent<engine::RectTransform>()->sizeDelta();
    const int fontPx = text.GetComponent<engine::Text>()->fontSize;
    engine::VideoDef def;
    def.backend = engine::VideoBackend::Headless;
    // Measuring needs a font cache, and the cache needs a video object; the headless backend
    // provides one without a window. The cache is declared after the video and so is destroyed
    // before it.
    auto video = engine::Video::create(def);
    ASSERT_TRUE(video) << video.error().message;
    engine::FontCache fonts(**video);
    // The longest names the loaders give: the backup's, with a second stamp of the same second.
    const std::string save = "GameData.text.bak.bad-20261225T140000Z-2";
    const std::string settings = "preferences.json.bad-20261225T140000Z-2";
    // An empty name marks a message that mentions no file, which skips the one-line check below.
    const std::pair<std::string, std::string> cases[] = {
        {save, saveRecoveryMessage({SaveRecoveryKind::FromBackup, save, {}})},
        {save, saveRecoveryMessage({SaveRecoveryKind::NewRecord, save, {}})},
        {save, saveRecoveryMessage({SaveRecoveryKind::Mended, save, {}})},
        {"", saveRecoveryMessage({SaveRecoveryKind::FromBackup, {}, "Disk quota exceeded"})},
        {"", saveRecoveryMessage({SaveRecoveryKind::NewRecord, {}, "Input/output error"})},
        {settings, settingsRecoveryMessage(settings)},
    };
    for (const auto& [name, message] : cases) {
        auto wrapped =
            fonts.measure(engine::FontFace::Regular, fontPx, message, static_cast<int>(area.x));
        ASSERT_TRUE(wrapped) << wrapped.error();
        EXPECT_LE(wrapped->y, area.y) << "runs out of the box: " << message;
        if (name.empty()) continue;
        // Measured without a wrap width, so x is the full length of the line. The full stop is
        // included because it directly follows the name in the message and would wrap with it.
        auto alone = fonts.measure(engine::FontFace::Regular, fontPx, name + ".");
        ASSERT_TRUE(alone) << alone.error();
        EXPECT_LE(alone->x, area.x) << "the name breaks across lines: " << name;
    }
}

// Sound means undamaged here, not audio: an ordinary start must not raise a notice within its
// first half second.
TEST_F(SaveRecoveryNoticeTest, SoundFilesOpenNoBox) {
    start();
    play.frames(30);
    EXPECT_EQ(openBoxes(), 0u);
}

}  // namespace
}  // namespace screenstest

// The real binary, headless, driven by scripts of key presses and pad events only: level 1 won by
// the keyboard and by an injected gamepad, and the main menu's focus ring moved and Play
// activated by keys, with the ring checked in a screenshot.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <sstream>

#include "app/run_game.h"
#include "level_replay.h"
#include "platform/core/math.h"

namespace playtest {
namespace {

std::vector<std::string> args(const std::filesystem::path& dataDir, const char* size = "640x360") {
    return {"--data-dir", dataDir.string(), "--seed", "1", "--size", size};
}

const LevelSolution& levelOne() {
    static const std::vector<LevelSolution> all = readSolutions(solutionsFile());
    for (const auto& s : all)
        if (s.level == 1) return s;
    throw std::runtime_error("no recorded aim for level 1 in " + solutionsFile().string());
}

float recordedAngleDeg(const LevelSolution& s) {
    const engine::Vector2 d = s.shots.front().finger - s.pivot;
    return std::atan2(d.y, d.x) / engine::kDegToRad;
}

void keyTap(std::ostringstream& s, const char* key) {
    s << "key " << key << " down\nframes 1\nkey " << key << " up\nframes 1\n";
}

/// The recorded aim as presses: 2-degree turns, then quarter-degree turns with Shift held.
std::string keyAimScript(float fromDeg, float toDeg) {
    std::ostringstream s;
    float delta = toDeg - fromDeg;
    const char* way = delta > 0.0f ? "Left" : "Right";
    const int coarse = int(std::abs(delta) / 2.0f);
    for (int i = 0; i < coarse; ++i) keyTap(s, way);
    const int fine = int(std::lround((std::abs(delta) - 2.0f * float(coarse)) / 0.25f));
    s << "key Shift down\n";
    for (int i = 0; i < fine; ++i) keyTap(s, way);
    s << "key Shift up\n";
    return s.str();
}

TEST(KeyPlayEndToEnd, LevelOneWonByKeyPressesOnly) {
    auto dataDir = freshDataDir("key-play-keys");
    std::ostringstream s;
    s << "frames 3\n";
    keyTap(s, "Tab");    // the ring comes to the menu's first widget, Play
    keyTap(s, "Enter");  // and Enter plays
    s << "expect GameController GameController.gameStatus == GamePlay\nwait 2.5\n";
    keyTap(s, "Space");
    // A fresh character aims the way it faces: right, in level 1.
    s << "expect KeyControls KeyControls.aiming == true\n"
         "expect KeyControls KeyControls.aimAngleDeg == 0\n";
    s << keyAimScript(0.0f, recordedAngleDeg(levelOne()));
    s << "wait 3\n";
    keyTap(s, "Enter");
    s << "wait " << kSettleSec << "\n"
      << "expect GameController GameController.gameStatus == Completed\n";
    GameRun run = runGame(args(dataDir), s.str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(KeyPlayEndToEnd, LevelOneWonWithAnInjectedGamepad) {
    auto dataDir = freshDataDir("key-play-pad");
    const float a = recordedAngleDeg(levelOne()) * engine::kDegToRad;
    std::ostringstream s;
    s << "frames 3\n"
         // The D-pad moves the ring as the arrows do, A activates.
         "pad dpdown down\nframes 1\npad dpdown up\nframes 1\n"
         "pad a down\nframes 1\npad a up\nframes 1\n"
         "expect GameController GameController.gameStatus == GamePlay\nwait 2.5\n";
    s << "pad-axis leftx " << std::cos(a) << "\npad-axis lefty " << -std::sin(a) << "\nframes 2\n"
      << "expect KeyControls KeyControls.aiming == true\n"
         "pad-axis leftx 0\npad-axis lefty 0\nwait 3\n"
         "pad a down\nframes 1\npad a up\nframes 1\n"
         "wait "
      << kSettleSec << "\nexpect GameController GameController.gameStatus == Completed\n";
    GameRun run = runGame(args(dataDir), s.str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

/// Pixels close to the focus ring's cyan inside `area` of a 1280x720 screenshot.
int ringPixels(const std::filesystem::path& file, SDL_Rect area) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error(file.string() + ": " + IMG_GetError());
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
            // #5ee7ff
            if (std::abs(p[0] - 0x5e) < 24 && std::abs(p[1] - 0xe7) < 24 && p[2] > 0xe0) ++count;
        }
    }
    SDL_FreeSurface(image);
    return count;
}

TEST(KeyPlayEndToEnd, MenuFocusRingMovesAndPlayIsActivatedByKeys) {
    auto dataDir = freshDataDir("key-play-menu");
    const auto before = dataDir / "before.png";
    const auto onPlay = dataDir / "on-play.png";
    const auto moved = dataDir / "moved.png";
    std::ostringstream s;
    s << "frames 3\nscreenshot " << before.string() << "\n";
    keyTap(s, "Tab");
    s << "screenshot " << onPlay.string() << "\n";
    keyTap(s, "Tab");  // on to the costume's Change, the next row
    s << "screenshot " << moved.string() << "\n";
    keyTap(s, "Up");     // nothing above the costume's Change: the ring stays
    keyTap(s, "Right");  // Play lies that way, nearer than the weapon's Change
    s << "expect GameController GameController.gameStatus != GamePlay\n";
    keyTap(s, "Enter");
    s << "expect GameController GameController.gameStatus == GamePlay\n";
    GameRun run = runGame(args(dataDir, "1280x720"), s.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Play's left edge, just outside the button (the ring keeps a gap around it).
    const SDL_Rect playLeft{466, 330, 16, 60};
    EXPECT_EQ(ringPixels(before, playLeft), 0) << "a ring before any key";
    EXPECT_GT(ringPixels(onPlay, playLeft), 40) << "no ring round Play";
    EXPECT_EQ(ringPixels(moved, playLeft), 0) << "the ring stayed on Play";
}

}  // namespace
}  // namespace playtest

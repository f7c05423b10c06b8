// The golden determinism test: a fixed script plays several levels headless at 1/60 s (recorded
// winning kicks and deliberate misses) and hashes the world every 60 frames: every rigid body's
// place, angle and velocities, every object's name and active state in scene order, the level
// flow's state, shots and hits, and the store's record as its save bytes. The list of hashes must
// equal the checked-in one, bit for bit, so an optimisation that changes what the game does (even
// the order of a float sum) shows here.
//
// When behaviour changes on purpose, rewrite the golden file and review its diff with the change:
//   ORBITKICK_UPDATE_DETERMINISM=1 build/tests/play/play_determinism_tests
// (the test then writes tests/play/determinism_golden.txt in the source tree and fails once, so
// an update is never silent).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "level_replay.h"
#include "platform/core/transform.h"
#include "platform/physics/components/rigidbody2d.h"
#include "play/game_controller.h"
#include "play_world.h"
#include "store/game_store.h"
#include "store/save_codec.h"

namespace playtest {
namespace {

constexpr int kHashEveryFrames = 60;

/// One run of the script: a level's recording, its aims turned by `nudgeDeg`.
struct ScriptedRun {
    int level;
    float nudgeDeg;
};

// Wins of one, two and three kicks, then two misses. Fixed levels, so that adding a level to the
// game does not move the golden hashes.
constexpr ScriptedRun kScript[] = {
    {1, 0.0f}, {3, 0.0f}, {5, 0.0f}, {6, 0.0f}, {10, 0.0f}, {12, 0.0f}, {2, 20.0f}, {12, -15.0f},
};

/// 64-bit FNV-1a over the exact bytes of what is fed in.
class StateHash {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ULL;
        }
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    void i32(std::int32_t v) { bytes(&v, sizeof v); }
    void f32(float v) { u64(std::bit_cast<std::uint32_t>(v)); }
    void text(std::string_view s) {
        u64(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void hashObjects(StateHash& h, const engine::GameObject& root) {
    root.visit(true, [&](const engine::GameObject& go) {
        h.text(go.name());
        h.i32(go.activeInHierarchy() ? 1 : 0);
        h.u64(go.components().size());
        return true;
    });
}

void hashBody(StateHash& h, const engine::Rigidbody2D& rb) {
    const engine::Transform& t = rb.transform();
    h.text(rb.gameObject().path());
    h.i32(rb.isActiveAndEnabled() ? 1 : 0);
    h.i32(rb.isAttached() ? 1 : 0);
    const engine::Vector3 p = t.position();
    h.f32(p.x);
    h.f32(p.y);
    h.f32(p.z);
    h.f32(t.angleZ());
    const engine::Vector2 v = rb.velocity();
    h.f32(v.x);
    h.f32(v.y);
    h.f32(rb.angularVelocity());
}

std::uint64_t worldHash(solve::HeadlessGame& play, int frame) {
    StateHash h;
    h.i32(frame);
    for (engine::GameObject* root : play.world.roots()) hashObjects(h, *root);
    for (engine::Rigidbody2D* rb : play.world.FindObjectsOfType<engine::Rigidbody2D>(true))
        hashBody(h, *rb);
    if (GameController* gc = GameController::Instance.get()) {
        h.i32(static_cast<std::int32_t>(gc->gameStatus));
        h.i32(gc->thisLevelNumber);
        h.i32(gc->randomLevel);
        h.i32(gc->isGunLoaded ? 1 : 0);
        for (const std::string& planet : gc->CurrentPlanets) h.text(planet);
        if (const auto* data = gc->currentLevelData) {
            h.i32(data->targetKilled);
            h.i32(data->playerShots);
        }
    }
    if (auto* store = StoreManagement::GameStore::Instance(play.world))
        h.text(StoreManagement::writeSaveXml(store->storeData));
    return h.value();
}

std::string hex(std::uint64_t v) {
    std::ostringstream s;
    s << std::hex << std::setw(16) << std::setfill('0') << v;
    return s.str();
}

/// One line per run: "level 3 nudge 0: <hash> <hash> ...".
std::vector<std::string> playScript() {
    std::vector<LevelSolution> solutions = readSolutions(solutionsFile());
    std::vector<std::string> lines;
    for (const ScriptedRun& run : kScript) {
        const LevelSolution* solution = nullptr;
        for (const LevelSolution& s : solutions)
            if (s.level == run.level) solution = &s;
        if (!solution) {
            ADD_FAILURE() << "no recorded solution for level " << run.level;
            continue;
        }
        std::ostringstream line;
        line << "level " << run.level << " nudge " << run.nudgeDeg << ":";
        ReplayResult result =
            replaySolution(*solution, run.nudgeDeg, [&](solve::HeadlessGame& play, int frame) {
                if (frame % kHashEveryFrames == 0) line << " " << hex(worldHash(play, frame));
            });
        // The script means something only while the wins still win and the misses still miss.
        EXPECT_EQ(result.won, run.nudgeDeg == 0.0f) << "level " << run.level;
        lines.push_back(line.str());
    }
    return lines;
}

std::filesystem::path goldenFile() {
    return std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests" / "play" /
           "determinism_golden.txt";
}

std::vector<std::string> readGolden() {
    std::ifstream in(goldenFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    return lines;
}

void writeGolden(const std::vector<std::string>& lines) {
    std::ofstream out(goldenFile());
    out << "# World hashes every 60 frames of the determinism script (tests/play/"
           "determinism_test.cpp).\n"
        << "# Update only when behaviour changes on purpose: "
           "ORBITKICK_UPDATE_DETERMINISM=1 play_determinism_tests\n";
    for (const std::string& line : lines) out << line << "\n";
}

TEST(Determinism, ScriptedPlayHashesMatchTheGoldenList) {
    const std::vector<std::string> lines = playScript();
    if (const char* update = std::getenv("ORBITKICK_UPDATE_DETERMINISM"); update && *update) {
        writeGolden(lines);
        FAIL() << "wrote " << goldenFile() << "; review its diff and run again without "
               << "ORBITKICK_UPDATE_DETERMINISM";
    }
    const std::vector<std::string> golden = readGolden();
    ASSERT_FALSE(golden.empty()) << goldenFile() << " is missing or empty";
    ASSERT_EQ(lines.size(), golden.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], golden[i]);
}

TEST(Determinism, TheSameRunTwiceHashesTheSame) {
    // What the golden list relies on: nothing outside the script (clock, folder, earlier world)
    // reaches the play.
    std::vector<LevelSolution> solutions = readSolutions(solutionsFile());
    ASSERT_FALSE(solutions.empty());
    auto hashes = [&] {
        std::vector<std::uint64_t> out;
        replaySolution(solutions.front(), 0.0f, [&](solve::HeadlessGame& play, int frame) {
            if (frame % kHashEveryFrames == 0) out.push_back(worldHash(play, frame));
        });
        return out;
    };
    const std::vector<std::uint64_t> first = hashes();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, hashes());
}

}  // namespace
}  // namespace playtest

// Running a generator again must give the very same bytes: art and sound come from fixed seeds.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "expected_assets.h"

// Handed to posix_spawn in run() so that a generator starts with the environment of the test.
// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace orbitkick::test {
namespace {

namespace fs = std::filesystem;

/// Runs a program with arguments (no shell) and returns its exit status, -1 if it did not start.
int run(const std::vector<std::string>& args) {
    // The pointers borrow the text of `args`, which outlives the call, and the null entry marks
    // the end of the list. argv[0] is taken as a path as it stands, with no search through PATH.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal gives -1, so a crash can't pass for the exit status 1 or 2 that
    // the refusal tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened reads as empty, so a missing build copy shows up as a difference
// whenever the new file has bytes in it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Regenerate : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orbitkick-regen-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a stopped run may have left. The folder is not made again here: a generator,
        // or the test itself, has to create it.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Compares every file written under dir_/sub with the build's copy.
    void expectSameAsBuild(const std::string& sub, const std::string& buildSub) {
        // Counted so that an empty folder can't pass. Only the new files are walked, since
        // `--only` makes a part of the assets; files found only in the build go unnoticed.
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir_ / sub)) {
            if (!entry.is_regular_file()) continue;
            const fs::path rel = fs::relative(entry.path(), dir_ / sub);
            const fs::path built = fs::path(generatedAssetsDir()) / buildSub / rel;
            ++files;
            EXPECT_EQ(readAll(entry.path()), readAll(built))
                << rel << " differs from the build's copy";
        }
        EXPECT_GT(files, 0);
    }

    fs::path dir_;
};

TEST_F(Regenerate, ArtIsByteForByteTheSame) {
    // The art generator gets dir_ and its files are looked for in dir_/art, while the sound
    // generator is given the sound folder itself. ASSERT stops the test before a folder that may
    // not exist is walked.
    ASSERT_EQ(run({ORBITKICK_ARTGEN, "--out", dir_.string(), "--only", "walls", "--only", "ui",
                   "--only", "enemies"}),
              0);
    expectSameAsBuild("art", "art");
}

TEST_F(Regenerate, SoundIsByteForByteTheSame) {
    ASSERT_EQ(run({ORBITKICK_SOUNDGEN, "--out", (dir_ / "sound").string(), "--only", "kick",
                   "--only", "cough2", "--only", "ambient_loop"}),
              0);
    expectSameAsBuild("sound", "sound");
}

TEST_F(Regenerate, BadArgumentsAreRefused) {
    EXPECT_EQ(run({ORBITKICK_ARTGEN}), 2);
    EXPECT_EQ(run({ORBITKICK_ARTGEN, "--out", dir_.string(), "--only", "no-such-group"}), 2);
    EXPECT_EQ(run({ORBITKICK_SOUNDGEN, "--out"}), 2);
    EXPECT_EQ(run({ORBITKICK_SOUNDGEN, "--out", dir_.string(), "--only", "no-such-sound"}), 2);
}

TEST_F(Regenerate, UnwritableOutputFailsWithAnError) {
    // A regular file where the output folder should be.
    fs::create_directories(dir_);
    // The unnamed stream closes at the end of this statement, so the file is on disk before either
    // generator starts.
    std::ofstream(dir_ / "blocker") << "x";
    EXPECT_EQ(run({ORBITKICK_ARTGEN, "--out", (dir_ / "blocker").string(), "--only", "walls"}), 1);
    EXPECT_EQ(run({ORBITKICK_SOUNDGEN, "--out", (dir_ / "blocker").string(), "--only", "kick"}), 1);
}

}  // namespace
}  // namespace orbitkick::test

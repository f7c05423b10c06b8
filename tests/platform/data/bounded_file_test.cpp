// Data files are read whole only when they are small regular files.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/data/bounded_file.h"

namespace engine {
namespace {

// Checks readRegularFile against real files in a folder under the test temp directory. The folder
// carries the running test's name and is cleared before and removed after each test, so leftovers
// of an aborted run cannot change a result. Successful reads are compared byte for byte; refusals
// are checked by error kind, by the path in the message and by a piece of the reason.
struct BoundedFile : ::testing::Test {
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("bounded-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(BoundedFile, ReadsARegularFileAndASymlinkToOne) {
    // The explicit length keeps the NUL byte in the data: 7 bytes of JSON, the NUL and "end" make
    // 11. Reading that stopped at the NUL would give back only 7.
    std::ofstream(folder / "a.json", std::ios::binary) << std::string("{\"x\":1}\0end", 11);
    std::filesystem::create_symlink(folder / "a.json", folder / "link.json");
    for (const char* name : {"a.json", "link.json"}) {
        auto bytes = readRegularFile(folder / name);
        ASSERT_TRUE(bytes) << bytes.error().message;
        EXPECT_EQ(*bytes, std::string("{\"x\":1}\0end", 11)) << name;
    }
    std::ofstream(folder / "empty.json");
    // The fallback "x" would show up on an error, so an empty result means the read succeeded.
    EXPECT_EQ(readRegularFile(folder / "empty.json").value_or("x"), "");
}

TEST_F(BoundedFile, RefusesWhatIsNotASmallRegularFileNamingIt) {
    std::filesystem::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    // Twice the limit of 1000 bytes that the loop below passes.
    std::ofstream(folder / "big", std::ios::binary) << std::string(2000, 'x');
    struct Case {
        std::filesystem::path path;
        FileReadError kind;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "missing", FileReadError::Missing, "No such file"},
        {folder / "folder", FileReadError::NotRegular, "not a regular file"},
        // Without O_NONBLOCK this open would wait for a writer for ever.
        {folder / "fifo", FileReadError::NotRegular, "not a regular file"},
        {folder / "zero", FileReadError::NotRegular, "not a regular file"},
        {folder / "big", FileReadError::TooLarge, "more than the 1000 read"},
    };
    for (const auto& c : cases) {
        auto bytes = readRegularFile(c.path, 1000);
        ASSERT_FALSE(bytes) << c.path;
        EXPECT_EQ(bytes.error().kind, c.kind) << c.path;
        EXPECT_NE(bytes.error().message.find(c.path.string()), std::string::npos)
            << bytes.error().message;
        EXPECT_NE(bytes.error().message.find(c.reason), std::string::npos) << bytes.error().message;
    }
}

}  // namespace
}  // namespace engine

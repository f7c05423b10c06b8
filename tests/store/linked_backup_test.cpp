// The backup is the replaced file itself under a second name, so a save writes its bytes once;
// where the filesystem has no hard links the backup is copied instead.

#include <sys/stat.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "faulty_file_calls.h"
#include "platform/data/atomic_file_writer.h"
#include "store_test_support.h"

namespace {

using StoreTesting::CallKind;
using StoreTesting::FaultyFileCalls;
using StoreTesting::fileBytes;

// The inode number identifies the file behind a name: hard links share it and a rename keeps it. A
// failed stat gives 0, so two missing files would compare equal; the byte checks next to the inode
// checks rule that out.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Counts Write calls, not the bytes they carry; each comparison adds 0 or 1.
std::size_t bytesWritten(const FaultyFileCalls& calls) {
    std::size_t writes = 0;
    for (const auto& call : calls.calls()) writes += call.kind == CallKind::Write;
    return writes;
}

TEST(LinkedBackup, TheReplacedFileBecomesTheBackupWithoutASecondWrite) {
    StoreTesting::TempDir dir;
    const auto target = dir.path() / "GameData.text";
    engine::AtomicWriteOptions options;
    options.backup = dir.path() / "GameData.text.bak";
    ASSERT_TRUE(engine::writeFileAtomically(target, "first", options));
    // Must be read before the second save, because afterwards the target name belongs to a new
    // file and this inode is found under the backup name.
    const ino_t replaced = inodeOf(target);

    FaultyFileCalls calls;
    options.calls = &calls;
    ASSERT_TRUE(engine::writeFileAtomically(target, "second", options));
    EXPECT_EQ(inodeOf(options.backup), replaced);
    EXPECT_EQ(fileBytes(options.backup), "first");
    EXPECT_EQ(fileBytes(target), "second");
    EXPECT_EQ(bytesWritten(calls), 1u) << "only the new file is written";
    EXPECT_EQ(StoreTesting::fileNames(dir.path()),
              (std::vector<std::string>{"GameData.text", "GameData.text.bak"}));
}

TEST(LinkedBackup, WithoutHardLinksTheBackupIsCopied) {
    for (int refusal : {EPERM, EOPNOTSUPP, EXDEV}) {
        // Each errno gets its own folder below, so a backup left by one round cannot satisfy the
        // checks of the next.
        SCOPED_TRACE(strerrorname_np(refusal));
        StoreTesting::TempDir dir;
        const auto target = dir.path() / "GameData.text";
        engine::AtomicWriteOptions options;
        options.backup = dir.path() / "GameData.text.bak";
        ASSERT_TRUE(engine::writeFileAtomically(target, "first", options));

        // Find the link call of a save, then refuse every link from there on.
        FaultyFileCalls probe;
        options.calls = &probe;
        ASSERT_TRUE(engine::writeFileAtomically(target, "second", options));
        // The index found here is reused for the save of "third", which relies on that save making
        // the same calls up to its link.
        std::size_t linkAt = 0;
        while (linkAt < probe.calls().size() && probe.calls()[linkAt].kind != CallKind::Link)
            ++linkAt;
        // With no Link call the index would equal the list size, and the armed refusal would test
        // nothing.
        ASSERT_LT(linkAt, probe.calls().size());

        FaultyFileCalls calls;
        calls.arm(linkAt, refusal, true);
        options.calls = &calls;
        auto result = engine::writeFileAtomically(target, "third", options);
        ASSERT_TRUE(result) << result.error();
        EXPECT_TRUE(result->warnings.empty());
        // The probe save already replaced "first", so "first" here would mean a stale backup was
        // left in place.
        EXPECT_EQ(fileBytes(options.backup), "second");
        EXPECT_EQ(fileBytes(target), "third");
        EXPECT_NE(inodeOf(options.backup), inodeOf(target));
        EXPECT_EQ(StoreTesting::fileNames(dir.path()),
                  (std::vector<std::string>{"GameData.text", "GameData.text.bak"}));
    }
}

}  // namespace

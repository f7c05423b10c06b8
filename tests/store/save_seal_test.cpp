// The check line after the save document.

#include <gtest/gtest.h>

#include "store/save_codec.h"
#include "store/save_seal.h"
#include "store/store_fixtures.h"

namespace {

using namespace StoreManagement;

TEST(SaveSeal, TheKnownCrcAndARoundTrip) {
    // The standard check value of CRC-32/IEEE.
    EXPECT_EQ(crc32Of("123456789"), 0xCBF43926ul);
    const std::string document = writeSaveXml(StoreTesting::contentRecord());
    const std::string sealed = sealSave(document);
    // Sealing only appends: the document stays an unchanged prefix, and the 11 characters of the
    // comment's opening follow it directly.
    EXPECT_EQ(sealed.substr(0, document.size()), document);
    EXPECT_EQ(sealed.substr(document.size(), 11), "<!-- crc32:");
    const Unsealed unsealed = unsealSave(sealed);
    EXPECT_EQ(unsealed.check, SealCheck::Matches);
    EXPECT_EQ(unsealed.document, document);
    // Readers of the format skip the comment.
    auto parsed = readSaveXml(sealed);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, StoreTesting::contentRecord());
}

TEST(SaveSeal, EveryFlippedBitIsSeenAndAnUnsealedFileIsNoFault) {
    const std::string sealed = sealSave(writeSaveXml(StoreTesting::contentRecord()));
    std::size_t unseen = 0;
    // The flips cover the check line as well as the document. Damage there may hide the seal or
    // make it disagree, so the test only demands that the result is not Matches.
    for (std::size_t byte = 0; byte < sealed.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = sealed;
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            unseen += unsealSave(flipped).check == SealCheck::Matches;
        }
    }
    // Counting the misses gives one message for the whole run instead of one for each flip.
    EXPECT_EQ(unseen, 0u) << "of " << sealed.size() * 8 << " single-bit flips";
    EXPECT_EQ(unsealSave(writeSaveXml(StoreTesting::contentRecord())).check, SealCheck::Missing);
    // Losing three bytes breaks the end of the check comment, and that must count as damage, not
    // as a file that never had a seal.
    EXPECT_EQ(unsealSave(sealed.substr(0, sealed.size() - 3)).check, SealCheck::Differs);
}

}  // namespace

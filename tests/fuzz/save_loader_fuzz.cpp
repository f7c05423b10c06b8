// Feeds arbitrary bytes to the save loader. Whatever parses must write back to bytes that read
// as the same record, and whatever passes repair must be sound.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/record_invariants.h"
#include "store/record_repair.h"
#include "store/save_codec.h"
#include "store/save_seal.h"
#include "store/store_fixtures.h"

namespace {

using namespace StoreManagement;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkRoundTrip(const StoreData& record) {
    const std::string bytes = writeSaveXml(record);
    auto again = readSaveXml(bytes);
    check(again.has_value());
    check(*again == record);
    check(writeSaveXml(*again) == bytes);
    const std::string sealed = sealSave(bytes);
    const Unsealed unsealed = unsealSave(sealed);
    check(unsealed.check == SealCheck::Matches && unsealed.document == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreData content = StoreTesting::contentRecord();
    // As the store reads a file: the check line first, then the document.
    const Unsealed unsealed =
        unsealSave(std::string_view(reinterpret_cast<const char*>(data), size));
    auto parsed = readSaveXml(unsealed.document);
    if (!parsed) {
        check(!parsed.error().empty());
        return 0;
    }
    checkRoundTrip(*parsed);
    auto repaired = repairRecord(*parsed, content);
    if (repaired) {
        check(findInvariantBreaks(repaired->record).empty());
        checkRoundTrip(repaired->record);
    }
    for (LevelDesignData& level : parsed->LevelData) {
        level.CalculateStarAndXpPoints([](std::string_view line) { check(!line.empty()); });
        check(level.StarEarned >= 1 && level.StarEarned <= 3);
        check(level.xpPointsEarned <= std::max(level.levelXpPoints, 0) ||
              level.playerShots <= level.possibleShot);
    }
    return 0;
}

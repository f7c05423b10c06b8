/*
 * Pins the save format from both sides: the exact bytes written for known and empty records, and
 * what the reader accepts, fills in, skips or rejects. Tests that expect a good parse go through
 * read(), which records a test failure when parsing fails. One parameterized suite sends records
 * through write, read and a second write; the other feeds broken documents to readSaveXml and
 * looks for the cause or place in the error text. The golden file serves as expected output, as
 * input, and as the text that gets truncated.
 */
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "store/save_codec.h"
#include "store_fixtures.h"

namespace {

using namespace StoreManagement;
using StoreTesting::knownRecord;

// Binary mode keeps line ends untranslated, so comparisons are byte for byte. A file that cannot
// be opened yields an empty string rather than an error, so a caller has to check for that.
std::string goldenBytes() {
    std::ifstream in(ORBITKICK_SOURCE_DIR "/tests/store/golden/known_record.xml", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

StoreData read(const std::string& xml) {
    auto parsed = readSaveXml(xml);
    EXPECT_TRUE(parsed) << parsed.error();
    // EXPECT does not stop the test, so a failed parse still needs a record to return; the default
    // one lets the caller's checks go on.
    return parsed ? *parsed : StoreData{};
}

TEST(SaveCodec, WritesTheGoldenBytesOfAKnownRecord) {
    const std::string golden = goldenBytes();
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(writeSaveXml(knownRecord()), golden);
    // Reading the golden bytes as well catches a mistake that writer and reader share, which a
    // round trip alone would hide.
    EXPECT_EQ(read(golden), knownRecord());
}

TEST(SaveCodec, WritesEmptyListsAsEmptyWrappers) {
    // Every field is written even at its default, including the empty name attribute. Note that
    // playLevel starts at 1 while the other numbers start at 0.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<StoreData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" name=\"\">\n"
        "  <playLevel>1</playLevel>\n"
        "  <selectedPlayer>0</selectedPlayer>\n"
        "  <selectedWeapon>0</selectedWeapon>\n"
        "  <totalCurrency>0</totalCurrency>\n"
        "  <playerXps>0</playerXps>\n"
        "  <xpNeededForPlayerSkinIndex>0</xpNeededForPlayerSkinIndex>\n"
        "  <isMuted>false</isMuted>\n"
        "  <XpNeededForPlayerSkin />\n"
        "  <LevelData />\n"
        "  <Category />\n"
        "</StoreData>\n";
    EXPECT_EQ(writeSaveXml(StoreData{}), expected);
}

// Pushes fields to their edges: both ends of the 32-bit range, empty names, characters XML treats
// specially, and spaces at the ends of a name. The unchecked [0] indexes rely on knownRecord()
// having a category with at least one item.
StoreData extremeRecord() {
    StoreData record = knownRecord();
    record.Name = "";
    record.totalCurrency = std::numeric_limits<std::int32_t>::min();
    record.playerXps = std::numeric_limits<std::int32_t>::max();
    record.XpNeededForPlayerSkin = {std::numeric_limits<std::int32_t>::min(), 0,
                                    std::numeric_limits<std::int32_t>::max()};
    record.totalCategories[0].Name = "";
    // Names are attributes, where XML normalization turns a raw tab, line feed or carriage return
    // into a space, so these must be written as character references to survive. The "&amp;" is
    // literal text and has to come back as those five characters, not as a single ampersand.
    record.totalCategories[0].totalItems[0].Name = "tab\tline\nreturn\r&amp; 'quote' ünïcödé ☄";
    record.totalCategories.push_back(
        Category{"Extra", {StoreTesting::item("  spaced  ", 0, -1, true, false)}});
    return record;
}

// A category without items must come back as an entry with an empty list, not vanish, and the
// nameless one must keep its place before "Weapons".
StoreData emptyListsRecord() {
    StoreData record;
    record.totalCategories = {Category{}, Category{"Weapons", {}}};
    return record;
}

class SaveRoundTrip : public testing::TestWithParam<StoreData> {};

TEST_P(SaveRoundTrip, ReadsBackEveryFieldAndListOrder) {
    const std::string bytes = writeSaveXml(GetParam());
    EXPECT_EQ(read(bytes), GetParam());
    // The second write must repeat the first byte for byte, so saving a loaded record again does
    // not change the file.
    EXPECT_EQ(writeSaveXml(read(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, SaveRoundTrip,
                         testing::Values(StoreData{}, knownRecord(), extremeRecord(),
                                         emptyListsRecord(), StoreTesting::contentRecord()));

TEST(SaveCodec, MissingElementsKeepTheirDefaults) {
    const StoreData record = read(
        "<StoreData><LevelData><LevelDesignData><levelNumber>3</levelNumber></LevelDesignData></"
        "LevelData>"
        "<Category><Category><Item><Item><ID>4</ID></Item></Item></Category></Category></"
        "StoreData>");
    EXPECT_EQ(record.Name, "");
    EXPECT_EQ(record.playLevel, 1);
    EXPECT_FALSE(record.isMuted);
    // The size checks are ASSERTs because the lines after them index into the list.
    ASSERT_EQ(record.LevelData.size(), 1u);
    EXPECT_EQ(record.LevelData[0].levelNumber, 3);
    // The level gives only its number, so both counts fall back to 1 and the points to 0, as in a
    // default-constructed entry.
    EXPECT_EQ(record.LevelData[0].totalTargets, 1);
    EXPECT_EQ(record.LevelData[0].possibleShot, 1);
    EXPECT_EQ(record.LevelData[0].levelXpPoints, 0);
    ASSERT_EQ(record.totalCategories.size(), 1u);
    EXPECT_EQ(record.totalCategories[0].Name, "");
    ASSERT_EQ(record.totalCategories[0].totalItems.size(), 1u);
    EXPECT_EQ(record.totalCategories[0].totalItems[0], StoreTesting::item("", 4, 0, false, false));
}

TEST(SaveCodec, IgnoresWhatMatchesNoFieldAndReadsTheFirstOfDuplicates) {
    const StoreData record = read(
        "<?xml version=\"1.0\"?>\n<!-- note -->\n<StoreData name=\"n\" extra=\"x\">"
        "<futureField>abc</futureField><playLevel>4</playLevel><playLevel>9</playLevel>"
        "<XpNeededForPlayerSkin><int>5</int><long>7</long><int> 6 </int></XpNeededForPlayerSkin>"
        "<Category><Category name=\"Costumes\"><Item><Item "
        "name=\"a\"><ID>+0</ID><isPurchased>1</isPurchased>"
        "<colour>red</colour></Item></Item></Category><Stray/></Category></StoreData>");
    EXPECT_EQ(record.Name, "n");
    // The first playLevel wins, so the 9 is dropped without an error.
    EXPECT_EQ(record.playLevel, 4);
    // The <long> entry is skipped without leaving a gap, and the spaces around 6 are trimmed, so
    // three children give two values.
    EXPECT_EQ(record.XpNeededForPlayerSkin, (std::vector<std::int32_t>{5, 6}));
    ASSERT_EQ(record.totalCategories.size(), 1u);
    // "+0" reads as 0 and "1" as true; the missing isSelected stays false and the unknown colour
    // is ignored.
    EXPECT_EQ(record.totalCategories[0].totalItems.at(0),
              StoreTesting::item("a", 0, 0, false, true));
}

TEST(SaveCodec, ListWrappersShareTheirEntriesNames) {
    // A category element holds one Item wrapper, which holds the items.
    const std::string xml = writeSaveXml(knownRecord());
    // Wrapper and entry have the same element name, so only the nesting depth tells them apart.
    // Dropping a level as a seeming duplicate would change the format.
    EXPECT_NE(xml.find("  <Category>\n    <Category name=\"Costumes\">\n      <Item>\n        "
                       "<Item name=\"Astro\">"),
              std::string::npos);
}

// The label names the test case, and errorPart is a piece of the message that must appear, so the
// rest of the wording stays free to change.
struct BadSave {
    const char* label;
    std::string xml;
    std::string errorPart;
};

class SaveParseFailure : public testing::TestWithParam<BadSave> {};

TEST_P(SaveParseFailure, FailsTheWholeLoadAndSaysWhere) {
    auto parsed = readSaveXml(GetParam().xml);
    // This has to stop the test, because error() only has a meaning after a failed parse.
    ASSERT_FALSE(parsed) << GetParam().label;
    EXPECT_NE(parsed.error().find(GetParam().errorPart), std::string::npos) << parsed.error();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SaveParseFailure,
    testing::Values(
        BadSave{"empty", "", "no root element"}, BadSave{"not xml", "GameData", "line 1"},
        BadSave{"wrong root", "<Progress><playLevel>2</playLevel></Progress>", "not <StoreData>"},
        BadSave{"unclosed", "<StoreData><playLevel>2</playLevel>", "line 1"},
        BadSave{"word for a number", "<StoreData>\n  <playLevel>two</playLevel></StoreData>",
                "line 2, column 3: StoreData/playLevel: \"two\" is not a 32-bit integer"},
        BadSave{"fraction", "<StoreData><totalCurrency>1.5</totalCurrency></StoreData>",
                "not a 32-bit integer"},
        BadSave{"empty number", "<StoreData><playerXps/></StoreData>",
                "\"\" is not a 32-bit integer"},
        BadSave{"too big", "<StoreData><playerXps>2147483648</playerXps></StoreData>",
                "not a 32-bit integer"},
        BadSave{"too small", "<StoreData><playerXps>-2147483649</playerXps></StoreData>",
                "not a 32-bit integer"},
        BadSave{"two signs", "<StoreData><playerXps>+-3</playerXps></StoreData>",
                "not a 32-bit integer"},
        BadSave{"hex", "<StoreData><playerXps>0x10</playerXps></StoreData>",
                "not a 32-bit integer"},
        BadSave{"yes for a bool", "<StoreData><isMuted>yes</isMuted></StoreData>",
                "\"yes\" is not true or false"},
        BadSave{"element in a value", "<StoreData><playLevel><b>1</b></playLevel></StoreData>",
                "inside a value"},
        BadSave{"bad entry deep down",
                "<StoreData><LevelData><LevelDesignData/><LevelDesignData><possibleShot>x</"
                "possibleShot>"
                "</LevelDesignData></LevelData></StoreData>",
                "StoreData/LevelData/LevelDesignData[2]/possibleShot"},
        BadSave{"bad item flag",
                "<StoreData><Category><Category><Item><Item><isSelected>maybe</isSelected></Item></"
                "Item>"
                "</Category></Category></StoreData>",
                "Category/Category/Item/Item/isSelected"},
        BadSave{"two roots", "<StoreData/><StoreData/>", "second root"},
        BadSave{"text beside the root", "<StoreData/>trailing", "outside the root"},
        BadSave{"text before the root", "GameData<StoreData/>",
                "line 1, column 1: text outside the root"},
        BadSave{"late declaration", "<StoreData/><?xml version=\"1.0\"?>",
                "declaration after the start"}),
    [](const testing::TestParamInfo<BadSave>& info) {
        std::string name = info.param.label;
        // GoogleTest wants letters, digits and underscores in parameter names, so "not xml"
        // becomes "not_xml". Names must also be unique, so two labels that differ only in
        // punctuation would clash. The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(SaveCodec, AcceptsTheBoundariesOfThe32BitRange) {
    // The limits themselves load; one step beyond either is among the failing documents above.
    // Spaces around a bool are trimmed as they are around a number.
    const StoreData record = read(
        "<StoreData><totalCurrency>-2147483648</totalCurrency><playerXps>2147483647</playerXps>"
        "<isMuted> true </isMuted></StoreData>");
    EXPECT_EQ(record.totalCurrency, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(record.playerXps, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(record.isMuted);
}

TEST(SaveCodec, EveryTruncationOfAGoodSaveFails) {
    const std::string golden = goldenBytes();
    const std::size_t closing = golden.rfind("</StoreData>");
    ASSERT_NE(closing, std::string::npos);
    // Any cut before the root's end tag is complete leaves the document unfinished.
    for (std::size_t length = 0; length < closing + std::string("</StoreData").size(); ++length) {
        // The cuts run from the empty text up to one ending in "</StoreDat", so they also fall
        // inside the declaration, tags, attributes and values. None may load as a partly filled
        // record.
        EXPECT_FALSE(readSaveXml(std::string_view(golden).substr(0, length)))
            << "cut at " << length;
    }
}

}  // namespace

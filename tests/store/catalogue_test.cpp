/*
 * Checks the path from catalogue text to a new player's store record, and the messages given when
 * that path fails. loadCatalogue reads a file, parseCatalogue takes the text plus a name to use in
 * messages, and buildInitialRecord joins a parsed catalogue with level figures. One test runs the
 * shipped JSON with made-up levels; two parameterised suites feed one bad input per row and look
 * for a piece of the message. Results are tested as booleans before the value or error() is read,
 * so the ASSERT lines must stay ahead of those uses.
 */
#include <vector>

#include <gtest/gtest.h>

#include "store/catalogue.h"
#include "store/initial_record.h"
#include "store/record_invariants.h"

namespace {

using namespace StoreManagement;

// The path is made by joining adjacent literals at compile time, so ORBITKICK_SOURCE_DIR must
// expand to a quoted string.
const char* const kShippedCatalogue = ORBITKICK_SOURCE_DIR "/assets/store/catalogue.json";

// The figures are, in order, level number, totalTargets, possibleShot, levelXpPoints and the
// level's file, as the checks on level 2 (3, 2, 150) show.
std::vector<LevelFigures> fixtureLevels() {
    // Out of order on purpose: the record lists levels by number.
    return {LevelFigures{2, 3, 2, 150, "level_02.tmj"}, LevelFigures{1, 2, 2, 100, "level_01.tmj"},
            LevelFigures{3, 4, 3, 200, "level_03.tmj"}};
}

// Pins the shipped names and their order, so renaming, adding or reordering an item in the JSON
// must be matched in the lists below.
TEST(Catalogue, TheShippedCatalogueMakesASoundInitialRecord) {
    auto catalogue = loadCatalogue(kShippedCatalogue);
    ASSERT_TRUE(catalogue) << catalogue.error();
    auto record = buildInitialRecord(*catalogue, fixtureLevels());
    ASSERT_TRUE(record) << record.error();
    EXPECT_TRUE(findInvariantBreaks(*record).empty());

    const std::vector<std::string> costumes = {"Astro",     "Robo",  "Alien",
                                               "Cosmo Cat", "Ninja", "Pirate"};
    const std::vector<std::string> weapons = {"Blaster", "Ray Gun", "Plasma Cannon",
                                              "Star Launcher"};
    // ASSERT rather than EXPECT, because the loop indexes both categories and would read past the
    // end if one were missing. The item count is guarded the same way.
    ASSERT_EQ(record->totalCategories.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        const Category& category = record->totalCategories[c];
        const std::vector<std::string>& names = c == 0 ? costumes : weapons;
        EXPECT_EQ(category.Name, c == 0 ? "Costumes" : "Weapons");
        ASSERT_EQ(category.totalItems.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Item& item = category.totalItems[i];
            EXPECT_EQ(item.Name, names[i]);
            // IDs restart at 0 in each category and equal the item's position, so Blaster and
            // Astro both have ID 0.
            EXPECT_EQ(item.ID, static_cast<std::int32_t>(i));
            // The first item of a category is the one a new player owns and has selected, which is
            // why selectedPlayer and selectedWeapon are both 0 further down.
            EXPECT_EQ(item.isPurchased, i == 0);
            EXPECT_EQ(item.isSelected, i == 0);
            if (i > 0) {
                // Prices must rise strictly within a category; two neighbours at the same price
                // fail here.
                EXPECT_GT(item.purchaseCost, category.totalItems[i - 1].purchaseCost);
            }
        }
    }
    EXPECT_EQ(record->selectedPlayer, 0);
    EXPECT_EQ(record->selectedWeapon, 0);
    EXPECT_EQ(record->playLevel, 1);
    EXPECT_FALSE(record->isMuted);
    // is_sorted lets equal neighbours pass; the strict rule is tested on the parser, with [100,
    // 100]. With 6 costumes and 4 weapons, less the two owned from the start, at least 8
    // thresholds are needed.
    EXPECT_TRUE(
        std::is_sorted(record->XpNeededForPlayerSkin.begin(), record->XpNeededForPlayerSkin.end()));
    // One offer threshold for every item a new player can win.
    EXPECT_GE(record->XpNeededForPlayerSkin.size(), costumes.size() + weapons.size() - 2);

    // Index 1 must hold level 2 although the input listed it first, which shows the levels were
    // sorted and their figures moved along with them.
    ASSERT_EQ(record->LevelData.size(), 3u);
    EXPECT_EQ(record->LevelData[0].levelNumber, 1);
    EXPECT_EQ(record->LevelData[1].levelNumber, 2);
    EXPECT_EQ(record->LevelData[1].totalTargets, 3);
    EXPECT_EQ(record->LevelData[1].possibleShot, 2);
    EXPECT_EQ(record->LevelData[1].levelXpPoints, 150);
    EXPECT_EQ(record->LevelData[1].playerShots, 0);
}

// One row of the suite: label becomes the test's name and appears in failures, json is the whole
// document, and errorPart is a piece the message must contain.
struct BadCatalogue {
    const char* label;
    std::string json;
    std::string errorPart;
};

// Builds a whole document around the given costume items, with a valid Weapons category, so a row
// can be wrong in one place. The extra text goes directly before "xpThresholds" and must therefore
// end with its own comma, as in "\"colour\": 1, ".
std::string catalogueWith(const std::string& costumes, const std::string& extra = "",
                          const std::string& thresholds = "[100, 200]") {
    return "{" + extra + "\"xpThresholds\": " + thresholds + ", \"categories\": [" +
           "{\"name\": \"Costumes\", \"items\": [" + costumes + "]}," +
           "{\"name\": \"Weapons\", \"items\": [{\"name\": \"Blaster\", \"price\": 0, \"owned\": "
           "true, \"selected\": true}]}]}";
}

// The owned and selected costume that makes a list valid. Rows about a second item append to it,
// so that item is at /categories/0/items/1.
const std::string kAstro =
    "{\"name\": \"Astro\", \"price\": 0, \"owned\": true, \"selected\": true}";

class CatalogueError : public testing::TestWithParam<BadCatalogue> {};

TEST_P(CatalogueError, NamesTheFileAndThePlace) {
    // Without this check, a mistake in catalogueWith could make rows fail to parse for a reason
    // other than the one they name.
    ASSERT_TRUE(parseCatalogue(catalogueWith(kAstro), "cat.json")) << "the base case must be good";
    auto parsed = parseCatalogue(GetParam().json, "cat.json");
    ASSERT_FALSE(parsed) << GetParam().label;
    // rfind with position 0 can match only at the start, so this is a prefix test: the message has
    // to begin with the name passed to parseCatalogue.
    EXPECT_EQ(parsed.error().rfind("cat.json: ", 0), 0u) << parsed.error();
    EXPECT_NE(parsed.error().find(GetParam().errorPart), std::string::npos) << parsed.error();
}

// The places in the messages count from 0. In "two selected", Astro and Robo both carry the flag,
// so the error points at the items array as a whole and reports 2; "negative price" points at the
// single field of item 1.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueError,
    testing::Values(
        BadCatalogue{"not json", "{\"xpThresholds\": [1,", "parse error"},
        // nlohmann reports a number past a double's range as out_of_range, not parse_error; the
        // fuzzer found it escaping as an uncaught exception.
        BadCatalogue{"number past a double", catalogueWith(kAstro, "", "[1E999]"),
                     "number overflow"},
        BadCatalogue{"unknown key", catalogueWith(kAstro, "\"colour\": 1, "),
                     "/colour: unknown key"},
        BadCatalogue{
            "string price",
            catalogueWith(
                "{\"name\": \"Astro\", \"price\": \"0\", \"owned\": true, \"selected\": true}"),
            "/categories/0/items/0/price: expected an integer"},
        BadCatalogue{"negative price",
                     catalogueWith(kAstro + ", {\"name\": \"Robo\", \"price\": -5}"),
                     "/categories/0/items/1/price: a price may not be negative"},
        BadCatalogue{"selected but not owned",
                     catalogueWith("{\"name\": \"Astro\", \"price\": 0, \"selected\": true}"),
                     "/categories/0/items/0/selected: only an owned item"},
        BadCatalogue{
            "two selected",
            catalogueWith(
                kAstro +
                ", {\"name\": \"Robo\", \"price\": 5, \"owned\": true, \"selected\": true}"),
            "/categories/0/items: exactly one item must be selected, found 2"},
        BadCatalogue{"path in a name",
                     catalogueWith(kAstro + ", {\"name\": \"../Robo\", \"price\": 5}"),
                     "/categories/0/items/1/name: a name may not start with a dot"},
        BadCatalogue{"separator in a name",
                     catalogueWith(kAstro + ", {\"name\": \"Ro/bo\", \"price\": 5}"),
                     "path separator"},
        BadCatalogue{"name twice", catalogueWith(kAstro + ", {\"name\": \"Astro\", \"price\": 5}"),
                     "appears twice"},
        BadCatalogue{"missing price", catalogueWith(kAstro + ", {\"name\": \"Robo\"}"),
                     "/categories/0/items/1/price: missing"},
        BadCatalogue{"thresholds not ascending", catalogueWith(kAstro, "", "[100, 100]"),
                     "/xpThresholds/1: thresholds must ascend"},
        BadCatalogue{"no thresholds", catalogueWith(kAstro, "", "[]"),
                     "/xpThresholds: expected a non-empty array"},
        BadCatalogue{"too big", catalogueWith(kAstro, "\"startingCurrency\": 3000000000, "),
                     "/startingCurrency: does not fit"},
        BadCatalogue{
            "wrong category",
            "{\"xpThresholds\": [1], \"categories\": [{\"name\": \"Weapons\", \"items\": []}, {}]}",
            "/categories/0/name: expected \"Costumes\""}),
    [](const testing::TestParamInfo<BadCatalogue>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so "not json" becomes not_json and two labels must not differ in punctuation
        // alone. The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.label;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// An unopenable file must come back as an error value that carries the full path, not as an empty
// catalogue.
TEST(Catalogue, AMissingFileIsNamed) {
    auto parsed = loadCatalogue("/nonexistent/catalogue.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("/nonexistent/catalogue.json: cannot be opened"),
              std::string::npos);
}

// One row of level figures that must be refused, with the piece of the message that identifies the
// reason.
struct BadLevels {
    const char* label;
    std::vector<LevelFigures> levels;
    std::string errorPart;
};

class InitialRecordError : public testing::TestWithParam<BadLevels> {};

// The catalogue here is known to be good, so a refusal has to come from the levels.
TEST_P(InitialRecordError, NamesTheLevelFileAndFigure) {
    auto catalogue = parseCatalogue(catalogueWith(kAstro), "cat.json");
    ASSERT_TRUE(catalogue);
    auto record = buildInitialRecord(*catalogue, GetParam().levels);
    ASSERT_FALSE(record) << GetParam().label;
    EXPECT_NE(record.error().find(GetParam().errorPart), std::string::npos) << record.error();
}

// Rows differ from a valid {1, 1, 1, 0} level in one respect. An XP of 0 is not what gets refused:
// the "twice" row uses it and must still reach the duplicate-number message, while -1 is an error.
INSTANTIATE_TEST_SUITE_P(
    Levels, InitialRecordError,
    testing::Values(BadLevels{"none", {}, "no levels"},
                    BadLevels{"twice",
                              {{1, 1, 1, 0, "a.tmj"}, {1, 1, 1, 0, "b.tmj"}},
                              "level 1: the number is used twice"},
                    BadLevels{"zero", {{0, 1, 1, 0, "a.tmj"}}, "a.tmj: level 0"},
                    BadLevels{
                        "no targets", {{1, 0, 1, 0, "a.tmj"}}, "a.tmj: level 1: totalTargets"},
                    BadLevels{"no par", {{1, 1, 0, 0, "a.tmj"}}, "possibleShot"},
                    BadLevels{"negative xp", {{1, 1, 1, -1, "a.tmj"}}, "levelXpPoints"}),
    [](const testing::TestParamInfo<BadLevels>& info) {
        // The same mapping as for the catalogue rows, so "no targets" runs as no_targets.
        std::string name = info.param.label;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace

// Script parsing and expectation checks, without running the game.

#include <gtest/gtest.h>

#include "app/script/inspector.h"
#include "app/script/script.h"

namespace orbitkick {
namespace {

// Feeds literal script text and JSON values straight to the script functions and checks what comes
// back. splitScriptLine yields the words of one line, parseScript yields the commands of a whole
// text or an error with a line and a message, and checkExpectation compares one JSON value with
// expected text. The tests share no state. Where a result is read, success is asserted first,
// because a failed one holds no value.
TEST(ScriptLine, SplitsWordsKeepsQuotedSpacesAndDropsComments) {
    auto words = splitScriptLine(R"(call "Canvas/Play Button" UIManager.OpenGame  # start)");
    ASSERT_TRUE(words);
    EXPECT_EQ(*words,
              (std::vector<std::string>{"call", "Canvas/Play Button", "UIManager.OpenGame"}));
    auto hashInQuotes = splitScriptLine(R"(expect A T.label == "#1")");
    ASSERT_TRUE(hashInQuotes);
    EXPECT_EQ(hashInQuotes->back(), "#1");
    EXPECT_FALSE(splitScriptLine(R"(tap "open)"));
}

TEST(ScriptParse, KeepsLineNumbersAcrossBlankAndCommentLines) {
    auto parsed = parseScript("\n# setup\nframes 3\n\nwait 0.5\n");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].line, 3u);
    EXPECT_EQ((*parsed)[1].line, 5u);
}

TEST(ScriptParse, AcceptsEveryCommandInItsShape) {
    // The literals join with nothing between them, so a command cut across two, such as "ads " and
    // "fill off", needs the trailing space. A command added here also raises the count of 18.
    auto parsed = parseScript(
        "frames 1\nwait 0.25\npress 1 2\nmove 3 4\nrelease 5 6\npress-world 0 0\nmove-world 1 1\n"
        "release-world -1 2.5\ntap Canvas/Play\nkey Space down\nfocus lost\ncall GameController "
        "GameController.loadLevel\ninspect X\nfind Enemy\nexpect A B.c >= 2\nscreenshot a.png\nads "
        "fill off\nquit\n");
    ASSERT_TRUE(parsed) << parsed.error().line << ": " << parsed.error().message;
    EXPECT_EQ(parsed->size(), 18u);
}

TEST(ScriptParse, PadCommandsTakeAButtonStateOrAnAxisValueInRange) {
    auto parsed = parseScript("pad a down\npad start up\npad-axis leftx -1\npad-axis lefty 0.5\n");
    ASSERT_TRUE(parsed) << parsed.error().line << ": " << parsed.error().message;
    EXPECT_EQ(parsed->size(), 4u);
    struct Case {
        const char* line;
        const char* message;
    };
    // The word count, number and range errors differ in text. "nan" reads as a number but must
    // fail the range check; a test for below -1 or above 1 would let it through, as comparisons
    // with NaN are false.
    const Case cases[] = {
        {"pad a pressed", "'pad' expects down or up, got 'pressed'"},
        {"pad a", "'pad' takes 2 argument(s), got 1"},
        {"pad-axis leftx 1.5", "'pad-axis' expects a value from -1 to 1, got '1.5'"},
        {"pad-axis leftx nan", "'pad-axis' expects a value from -1 to 1, got 'nan'"},
        {"pad-axis leftx far", "'pad-axis' expects a number, got 'far'"},
    };
    for (const Case& c : cases) {
        auto bad = parseScript(c.line);
        ASSERT_FALSE(bad) << c.line;
        EXPECT_EQ(bad.error().message, c.message) << c.line;
    }
}

TEST(Expectation, ComparesByTheFieldsType) {
    struct Case {
        nlohmann::json actual;
        const char* op;
        const char* expected;
        bool holds;
    };
    const Case cases[] = {
        {3, "==", "3", true},
        {3, "==", "3.00001", true},  // floats within 1e-4
        {0.1f, "==", "0.1", true},
        {3, "<", "4", true},
        {3, ">=", "4", false},
        {true, "==", "true", true},
        {false, "!=", "true", true},
        {"GamePlay", "==", "GamePlay", true},
        {"GamePlay", "==", "gameplay", false},
        {"Space 3", "contains", "3", true},
        {nlohmann::json::array({"Earth", "Mars"}), "contains", "Mars", true},
        {nlohmann::json::array({"Earth", "Mars"}), "contains", "Pluto", false},
        {nullptr, "==", "null", true},
    };
    for (const auto& c : cases) {
        // Starting at false means a row that expects true passes only if the call sets it.
        bool holds = false;
        checkExpectation(c.actual, c.op, c.expected, holds);
        EXPECT_EQ(holds, c.holds) << c.actual.dump() << " " << c.op << " " << c.expected;
    }
}

TEST(Expectation, NumberAgainstTextIsAFailureNotACrash) {
    // Starts at true, so the false seen below must have been written by the call.
    bool holds = true;
    auto found = checkExpectation(3, "==", "three", holds);
    EXPECT_FALSE(holds);
    EXPECT_NE(found.find("number"), std::string::npos);
}

}  // namespace
}  // namespace orbitkick

// orbitkick-solve run for real on a made-up level set in a temporary folder (level 1's map,
// alone, with its par set wrong), and the map edit behind --write.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/solve/level_recording.h"
#include "tools/solve/level_report.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, since whole files are compared. A file that cannot be opened
// reads as empty text, so the caller's comparison is what reports it.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// exitCode keeps -1 for a run that did not exit normally, a value none of the tests expects, so a
// crash cannot pass for a refusal.
struct SolveRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// The command with `args`, reading the made-up levels of `folder` before the game's assets.
SolveRun runSolve(const test_support::TempFolder& folder, const std::string& args) {
    const std::string assets = folder.path().string() + ":" + ORBITKICK_SOURCE_DIR +
                               "/assets:" + ORBITKICK_BINARY_DIR + "/generated-assets";
    // The paths are in single quotes so that the shell keeps each one whole. args goes in unquoted
    // because it may hold several arguments, so a caller must quote any path it puts there.
    const std::string command = std::string("'") + ORBITKICK_SOLVE + "' --jobs 2 --assets '" +
                                assets + "' " + args + " >'" + (folder / "out.txt").string() +
                                "' 2>'" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    SolveRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readText(folder / "out.txt");
    run.err = readText(folder / "err.txt");
    return run;
}

/// Level 1's map with its possibleShot set to `par`.
std::string firstLevelWithPar(int par) {
    const std::string map =
        readText(fs::path(ORBITKICK_SOURCE_DIR) / "assets" / "levels" / "level-01.tmj");
    return solve::withPossibleShot(map, par);
}

// The steps build on one another in the same folder: the map starts with par 2, --check must fail
// on it without mending it, --write must mend it, and a second --check must then pass.
TEST(SolveCommand, FindsParReportsItAndMendsAWrongMapWithWrite) {
    test_support::TempFolder folder("solve-command");
    const fs::path map = folder.write("levels/level-01.tmj", firstLevelWithPar(2));

    // --check names the level whose map says 2 when one shot wins.
    SolveRun check =
        runSolve(folder, "--check --report '" + (folder / "report.md").string() +
                             "' --solutions '" + (folder / "solutions.json").string() + "'");
    // Exit code 1 stands for a par mismatch, while the tests below expect 2 for bad arguments or
    // an unreadable map.
    EXPECT_EQ(check.exitCode, 1) << check.err;
    EXPECT_NE(check.err.find("level 1 (First Kick): possibleShot 2, solver par 1"),
              std::string::npos)
        << check.err;
    const std::string report = readText(folder / "report.md");
    EXPECT_NE(report.find("| 1 | First Kick | 1 | 2 | 1 | "), std::string::npos) << report;
    // The report file and standard output must carry the same text.
    EXPECT_EQ(report, check.out);

    // The recording it made wins: one shot, from the player's ball spot.
    const auto solutions = solve::readSolutions(folder / "solutions.json");
    // This has to be an ASSERT, because the next lines index solutions[0].
    ASSERT_EQ(solutions.size(), 1u);
    EXPECT_EQ(solutions[0].level, 1);
    EXPECT_EQ(solutions[0].shots.size(), 1u);

    // --write sets the map's par and nothing else; then --check passes.
    SolveRun write = runSolve(folder, "--write");
    EXPECT_EQ(write.exitCode, 0) << write.err;
    // The expected text comes from the same source map with only the par edited, so a change to
    // any other byte of the file fails here.
    EXPECT_EQ(readText(map), firstLevelWithPar(1));
    SolveRun again = runSolve(folder, "--check");
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// The map already has the right par, so a failure can only come from the argument under test.
TEST(SolveCommand, RefusesWhatItDoesNotKnow) {
    test_support::TempFolder folder("solve-command");
    folder.write("levels/level-01.tmj", firstLevelWithPar(1));
    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : {Case{"--jobs 0", "--jobs wants a whole number"},
                          Case{"--levels 1,x", "--levels wants level numbers, not \"x\""},
                          Case{"--levels 4", "there is no level 4 (the level set has 1)"},
                          Case{"--frobnicate", "unknown argument \"--frobnicate\""}}) {
        // The arguments land after the fixed --jobs 2 of runSolve, so the "--jobs 0" case also
        // shows that a later --jobs is still checked.
        SolveRun run = runSolve(folder, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
}

// An empty object is valid JSON but no map, so the error has to come from reading the level, and
// it must name the file.
TEST(SolveCommand, ABrokenMapIsNamed) {
    test_support::TempFolder folder("solve-command");
    folder.write("levels/level-01.tmj", "{}");
    SolveRun run = runSolve(folder, "--check");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("level-01.tmj"), std::string::npos) << run.err;
}

// Both properties hold 3, so an edit that matched the value instead of the name would also change
// totalTargets. The odd line breaks show that the layout survives.
TEST(PossibleShotEdit, ChangesOnlyTheValue) {
    const std::string map = R"({"properties":[
 {"name": "possibleShot",
  "type": "int",
  "value": 3},
 {"name": "totalTargets", "type": "int", "value": 3}]})";
    EXPECT_EQ(solve::withPossibleShot(map, 2), R"({"properties":[
 {"name": "possibleShot",
  "type": "int",
  "value": 2},
 {"name": "totalTargets", "type": "int", "value": 3}]})");
    // A possibleShot that is not an int is refused, not overwritten, and so is a map that has
    // none.
    EXPECT_THROW(solve::withPossibleShot(R"({"name": "possibleShot", "type": "string",
        "value": "3"})",
                                         2),
                 std::runtime_error);
    EXPECT_THROW(solve::withPossibleShot("{}", 2), std::runtime_error);
}

}  // namespace

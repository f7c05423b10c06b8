// The module graph holds: no two top-level folders include each other round a loop, and the
// engine includes no game folder. The checks run on small made-up trees first, so a checker that
// sees nothing cannot pass for a clean tree.

#include "folder_graph.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using orbitkick::tools::describeLoop;
using orbitkick::tools::findLoop;
using orbitkick::tools::includesOutOf;
using orbitkick::tools::readFolderGraph;

/// A source tree in a fresh temporary folder, removed with the fixture.
class MadeUpTree : public test_support::TempFolder {
  public:
    MadeUpTree() : TempFolder("folder-graph") {}
    const fs::path& root() const { return path(); }
};

struct TreeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> loop;  ///< expected loop; empty for none
};

class FolderLoopTest : public testing::TestWithParam<TreeCase> {};

TEST_P(FolderLoopTest, FindsTheLoopOrNone) {
    MadeUpTree tree;
    for (const auto& [file, text] : GetParam().files) tree.write(file, text);
    const auto graph = readFolderGraph(tree.root(), {"tests"});
    EXPECT_EQ(findLoop(graph), GetParam().loop) << describeLoop(graph, findLoop(graph));
}

INSTANTIATE_TEST_SUITE_P(
    MadeUpTrees, FolderLoopTest,
    testing::Values(TreeCase{"Downward",
                             {{"low/a.h", "#pragma once\n"},
                              {"mid/b.h", "#include \"low/a.h\"\n"},
                              {"top/c.cpp", "#include \"mid/b.h\"\n#include \"low/a.h\"\n"}},
                             {}},
                    TreeCase{
                        "TwoFolders",
                        {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "  #  include \"a/x.h\"\n"}},
                        {"a", "b", "a"}},
                    TreeCase{"ThreeFoldersFromASubfolder",
                             {{"a/deep/x.cpp", "#include \"b/y.h\"\n"},
                              {"b/y.h", "#include \"c/z.h\"\n"},
                              {"c/z.h", "#include \"a/deep/x.h\"\n"},
                              {"a/deep/x.h", "#pragma once\n"}},
                             {"a", "b", "c", "a"}},
                    // An include that names no file of that folder (a test's own "play/..." header,
                    // a system header with a folder) makes no edge; nor does a left-out folder.
                    TreeCase{"UnresolvedAndLeftOut",
                             {{"a/x.h", "#include \"b/missing.h\"\n#include <b/y.h>\n"},
                              {"b/y.h", "#include \"a/x.h\"\n"},
                              {"tests/t.cpp", "#include \"a/x.h\"\n"},
                              {"a/u.cpp", "#include \"tests/t.h\"\n"},
                              {"tests/t.h", "#pragma once\n"}},
                             {}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

TEST(FolderGraphTest, ShowsTheIncludeBehindEachStep) {
    MadeUpTree tree;
    tree.write("a/x.h", "#pragma once\n\n#include \"b/y.h\"\n");
    tree.write("b/y.cpp", "#include \"a/x.h\"\n");
    tree.write("b/y.h", "#pragma once\n");
    const auto graph = readFolderGraph(tree.root(), {});
    EXPECT_EQ(describeLoop(graph, findLoop(graph)), "a -> b (a/x.h:3) -> a (b/y.cpp:1)");
    EXPECT_EQ(includesOutOf(graph, "b"), (std::vector<std::string>{"b includes a (b/y.cpp:1)"}));
}

// The game's own tree. Tests and benchmarks sit on top of everything and may include anything.
class GameTreeTest : public testing::Test {
  protected:
    const orbitkick::tools::FolderGraph graph =
        readFolderGraph(ORBITKICK_SOURCE_DIR, {"tests", "bench"});
};

TEST_F(GameTreeTest, NoTwoFoldersIncludeEachOtherRoundALoop) {
    EXPECT_TRUE(graph.edges.count("play") && graph.edges.count("screens"))
        << "the tree's folders were not read";
    const auto loop = findLoop(graph);
    EXPECT_TRUE(loop.empty()) << "folders include each other: " << describeLoop(graph, loop);
}

TEST_F(GameTreeTest, TheEngineIncludesNoGameFolder) {
    for (const std::string& line : includesOutOf(graph, "platform")) ADD_FAILURE() << line;
}

}  // namespace

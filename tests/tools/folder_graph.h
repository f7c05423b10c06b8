#pragma once
// Which top-level source folders include which: the module graph the build relies on, read from
// the `#include "folder/..."` lines themselves so that no list can drift from the code.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orbitkick::tools {

/// Folder-to-folder includes of one source tree.
struct FolderGraph {
    /// from folder -> included folder -> the first include that makes the edge ("file:line").
    std::map<std::string, std::map<std::string, std::string>> edges;
};

/// Reads every C++ file below the top-level folders of `root` (hidden folders, build trees and
/// those named in `skip` left out). An include counts when its first path part is one of those
/// folders and the file exists there.
FolderGraph readFolderGraph(const std::filesystem::path& root, const std::set<std::string>& skip);

/// A loop of folders that include each other, as the path round it ("a", "b", "a"); empty when
/// the graph has none.
std::vector<std::string> findLoop(const FolderGraph& graph);

/// One line per include by which `folder` reaches another top-level folder.
std::vector<std::string> includesOutOf(const FolderGraph& graph, const std::string& folder);

/// The loop as text with the include behind each step: "a -> b (a/x.h:3) -> a (b/y.cpp:7)".
std::string describeLoop(const FolderGraph& graph, const std::vector<std::string>& loop);

}  // namespace orbitkick::tools

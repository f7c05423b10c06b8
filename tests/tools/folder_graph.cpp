/*
 * Finds which top-level source folders include each other and whether those includes run in a
 * circle. readFolderGraph scans the files line by line and keeps, for each pair of folders, one
 * place where the include stands. The other functions work on that graph alone: findLoop searches
 * it depth first, describeLoop turns the loop found into text, and includesOutOf lists what one
 * folder depends on.
 */
#include "folder_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace orbitkick::tools {

namespace fs = std::filesystem;

namespace {

bool isSource(const fs::path& file) {
    static const std::set<std::string> extensions{".h", ".hpp", ".cpp", ".cc", ".inl"};
    return extensions.count(file.extension().string()) != 0;
}

// The prefix test catches "build" and "build-debug", but also a source folder called "builders".
bool isLeftOut(const std::string& name, const std::set<std::string>& skip) {
    return name.empty() || name.front() == '.' || name.rfind("build", 0) == 0 || skip.count(name);
}

}  // namespace

FolderGraph readFolderGraph(const fs::path& root, const std::set<std::string>& skip) {
    // All names are gathered before any file is read, because an include may point to a folder
    // that comes later in the order.
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !isLeftOut(name, skip)) folders.insert(name);
    }

    // Group 1 is the first folder and group 2 the rest: "store/store_environment.h" gives "store"
    // and "store_environment.h". Includes in angle brackets or without a slash don't match.
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/([^"]+)\")");
    FolderGraph graph;
    for (const std::string& folder : folders) {
        auto files = fs::recursive_directory_iterator(root / folder);
        for (const fs::directory_entry& entry : files) {
            // The empty set means that names in `skip` count only directly under the root, not
            // deeper down.
            if (entry.is_directory() && isLeftOut(entry.path().filename().string(), {})) {
                files.disable_recursion_pending();
                continue;
            }
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                if (target == folder || !folders.count(target)) continue;
                // The header must exist under that folder, so a like-named path from elsewhere
                // makes no edge.
                if (!fs::exists(root / target / match[2].str())) continue;
                const std::string where = fs::relative(entry.path(), root).generic_string() + ":" +
                                          std::to_string(number);
                // emplace keeps the first place found for a pair and ignores later ones.
                graph.edges[folder].emplace(target, where);
            }
        }
    }
    return graph;
}

std::vector<std::string> findLoop(const FolderGraph& graph) {
    // Open folders are on the current path, Done ones were explored without meeting a loop, and
    // unmarked ones are not yet visited.
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> loop;

    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        marks[folder] = Mark::Open;
        path.push_back(folder);
        if (auto out = graph.edges.find(folder); out != graph.edges.end()) {
            for (const auto& [target, where] : out->second) {
                auto mark = marks.find(target);
                if (mark == marks.end()) {
                    if (visit(target)) return true;
                } else if (mark->second == Mark::Open) {
                    // Cuts off the way into the loop: with path a, b, c and an include from c to
                    // b, the result is b, c, b.
                    auto start = std::find(path.begin(), path.end(), target);
                    loop.assign(start, path.end());
                    loop.push_back(target);
                    return true;
                }
            }
        }
        path.pop_back();
        marks[folder] = Mark::Done;
        return false;
    };

    // Folders without outgoing edges can't be part of a loop, so starting from the keys is enough.
    for (const auto& [folder, targets] : graph.edges)
        if (!marks.count(folder) && visit(folder)) return loop;
    return {};
}

std::vector<std::string> includesOutOf(const FolderGraph& graph, const std::string& folder) {
    std::vector<std::string> lines;
    if (auto out = graph.edges.find(folder); out != graph.edges.end())
        for (const auto& [target, where] : out->second)
            lines.push_back(folder + " includes " + target + " (" + where + ")");
    return lines;
}

// Each pair of neighbours in `loop` must be an edge of `graph`, or at() throws. The loop b, c, b
// reads like "b -> c (b/x.cpp:4) -> b (c/y.h:2)".
std::string describeLoop(const FolderGraph& graph, const std::vector<std::string>& loop) {
    if (loop.empty()) return {};
    std::string text = loop.front();
    for (std::size_t i = 1; i < loop.size(); ++i)
        text += " -> " + loop[i] + " (" + graph.edges.at(loop[i - 1]).at(loop[i]) + ")";
    return text;
}

}  // namespace orbitkick::tools

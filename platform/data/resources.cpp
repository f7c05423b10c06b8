/*
 * Maps resource paths to files in the asset folders and keeps the JSON parsed from them. A path is
 * checked as text first, then tried in each folder in order, and a match must still lie inside its
 * folder once symlinks are resolved.
 */
#include "platform/data/resources.h"

#include <fstream>
#include <sstream>

#include "platform/data/data_error.h"

namespace engine {

bool isSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char ch : path) {
        auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7f || ch == '\\') return false;
    }
    std::size_t start = 0;
    // The loop also runs with start equal to the size, which catches a trailing slash: "art/"
    // leaves an empty last segment at 4 and is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
}

std::vector<std::filesystem::path> Resources::rootsFromList(std::string_view list) {
    std::vector<std::filesystem::path> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        // Empty entries are skipped, so ":a::b" gives "a" and "b".
        if (end > start) out.emplace_back(std::string(list.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

std::optional<std::filesystem::path> Resources::find(std::string_view resourcePath,
                                                     std::string_view extension) const {
    if (!isSafeResourcePath(resourcePath)) return std::nullopt;
    std::string relative = std::string(resourcePath) + std::string(extension);
    for (const auto& root : roots_) {
        std::error_code ec;
        auto candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            // Symlinks inside the asset folder must not lead out of it either.
            auto canonicalRoot = std::filesystem::weakly_canonical(root, ec);
            auto canonicalFile = std::filesystem::weakly_canonical(candidate, ec);
            // A file outside the root gets a relative path that starts with "..": /b/x seen from
            // /a/assets is ../../b/x.
            auto rel = canonicalFile.lexically_relative(canonicalRoot);
            if (!ec && !rel.empty() && *rel.begin() != "..") return candidate;
        }
    }
    return std::nullopt;
}

const nlohmann::json* Resources::json(std::string_view resourcePath) {
    // The cache is asked before the disk, so a file edited after its first load, or a folder added
    // later, does not change what this path returns. Missing files and files that fail to parse
    // are not cached and are looked up again on the next call.
    auto cached = cache_.find(resourcePath);
    if (cached != cache_.end()) return cached->second.get();
    auto file = find(resourcePath);
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = std::make_shared<nlohmann::json>();
    try {
        *parsed = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Not only parse_error: a number too large for a double ("1E999") is out_of_range.
        throw DataError(file->string() + ": " + e.what());
    }
    auto* result = parsed.get();
    cache_.emplace(std::string(resourcePath), std::move(parsed));
    return result;
}

const nlohmann::json* Resources::prefab(std::string_view path) {
    // The bare path is checked before the suffix is added, because the suffix can hide a bad
    // segment: "a/.." would become "a/...prefab.json", whose last segment passes as a plain name.
    if (!isSafeResourcePath(path)) return nullptr;
    return json(std::string(path) + ".prefab.json");
}

}  // namespace engine

/*
 * Finds numbered level maps, puts them in order and lets through only levels that pass the lint.
 * readAuthoredLevels takes the first root whose level folder holds a map and gives that folder to
 * readLevelFolder, which insists on the numbers 1, 2, 3 and so on and loads each file through
 * loadCheckedLevel. The first failure ends the reading: the caller gets one LevelError and none of
 * the levels. Nothing is kept between calls.
 */
#include "level/level_set.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "level/level_lint.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

LevelError fileError(const fs::path& file, std::string message) {
    LevelError error;
    error.file = file;
    error.message = std::move(message);
    return error;
}

// The linter names the file in each of its lines; the error names it once, in front.
std::string withoutFilePrefix(const std::string& problem, const fs::path& file) {
    // Must match the start of the linter's lines: "level-3.tmj: no target" becomes "no target". A
    // line that starts otherwise is passed on unchanged.
    const std::string prefix = file.filename().string() + ": ";
    return problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem;
}

}  // namespace

int levelNumberOf(const fs::path& file) {
    const std::string name = file.filename().string();
    constexpr std::string_view prefix = "level-";
    constexpr std::string_view suffix = ".tmj";
    // The length test demands at least one character between prefix and suffix, and it must come
    // first because the later subtractions rely on it. "level-.tmj" has just the 10 characters of
    // the two parts and gives 0.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle part must be used up, so "12a" gives 0 and not 12; a number too large for
    // int gives 0 as well.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
    return number;
}

tl::expected<LevelDescription, LevelError> loadCheckedLevel(const fs::path& file) {
    auto level = loadTiledLevel(file);
    // A file that cannot be loaded keeps the loader's own error.
    if (!level) return level;
    const std::vector<std::string> problems = lintLevel(*level);
    if (problems.empty()) return level;
    // Three problems come out as the first one followed by "(and 2 more)".
    std::string message = "fails the level checks: " + withoutFilePrefix(problems.front(), file);
    if (problems.size() > 1) message += fmt::format(" (and {} more)", problems.size() - 1);
    return tl::unexpected(fileError(file, std::move(message)));
}

std::vector<fs::path> findLevelFiles(const fs::path& folder) {
    std::vector<std::pair<unsigned long, fs::path>> found;
    // Passing an error code makes a missing or unreadable folder end the loop without an
    // exception, and the result is then an empty list.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view prefix = "level-";
        constexpr std::string_view suffix = ".tmj";
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // At most six digits and nothing but digits, so std::stoul below can neither overflow nor
        // throw. Leading zeros are accepted.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        found.emplace_back(std::stoul(digits), it->path());
    }
    // Sorts by number, then by path: level 10 follows level 9, where sorting by name would put it
    // before level 2. Files with the same number end up side by side, which readLevelFolder needs
    // to spot a repeat.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

// The order of the roots is their priority. Folders are not merged, so one map in an earlier root
// hides all maps in later ones.
std::optional<fs::path> findLevelFolder(const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots) {
        const fs::path folder = root / kLevelFolder;
        if (!findLevelFiles(folder).empty()) return folder;
    }
    return std::nullopt;
}

tl::expected<std::vector<LevelDescription>, LevelError> readLevelFolder(const fs::path& folder) {
    const std::vector<fs::path> files = findLevelFiles(folder);
    if (files.empty())
        return tl::unexpected(fileError(folder, "no level maps (level-<number>.tmj)"));
    std::vector<LevelDescription> levels;
    levels.reserve(files.size());
    for (const fs::path& file : files) {
        const int number = levelNumberOf(file);
        const auto expected = static_cast<int>(levels.size()) + 1;
        // Levels are played by number: a hole would be a level without a map.
        if (number != expected) {
            // With "level-01.tmj" and "level-1.tmj" the second file has number 1 where 2 is
            // expected, a repeat. Files 1 and 3 fall through to the message that level 2 is
            // missing.
            if (!levels.empty() && number == expected - 1) {
                return tl::unexpected(fileError(
                    file,
                    fmt::format("level {} again (also {})", number, levels.back().file.string())));
            }
            return tl::unexpected(fileError(
                file,
                fmt::format("level {} is missing; level maps are numbered from 1 without gaps",
                            expected)));
        }
        auto level = loadCheckedLevel(file);
        if (!level) return tl::unexpected(std::move(level.error()));
        levels.push_back(std::move(*level));
    }
    return levels;
}

tl::expected<std::vector<LevelDescription>, LevelError> readAuthoredLevels(
    const std::vector<fs::path>& roots) {
    if (auto folder = findLevelFolder(roots)) return readLevelFolder(*folder);
    std::string list;
    for (const fs::path& root : roots) list += (list.empty() ? "" : ", ") + root.string();
    // No file was found, so the error carries the name pattern in place of a real path and lists
    // the roots that were searched.
    return tl::unexpected(fileError(
        fs::path(kLevelFolder) / "level-<number>.tmj",
        fmt::format("no level maps in the asset folders ({})", list.empty() ? "none" : list)));
}

}  // namespace levels

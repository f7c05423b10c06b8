#pragma once
// Assets by resource path ("Players/Astro", "Footballs/Earth/Earth", "art/ui/panel.png"),
// looked up in a list of asset folders. Paths come from saves and scene data, so only plain
// relative paths are accepted: they can never reach outside the asset folders.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// True for a relative path of plain segments: no "..", ".", empty segment, leading '/',
/// backslash, NUL or control character. Spaces are fine.
bool isSafeResourcePath(std::string_view path);

/// The asset folders and a cache of parsed data files. A world service.
class Resources {
  public:
    explicit Resources(std::vector<std::filesystem::path> roots = {});

    /// Folders from a ':'-separated list (e.g. the ORBITKICK_ASSETS variable).
    static std::vector<std::filesystem::path> rootsFromList(std::string_view list);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }

    /// The file for `resourcePath` + `extension` in the first folder that has it; nothing for
    /// unsafe paths or missing files.
    std::optional<std::filesystem::path> find(std::string_view resourcePath,
                                              std::string_view extension = "") const;

    /// The parsed prefab at resource path `path` (file `<path>.prefab.json`), or nullptr when
    /// there is none. A file that does not parse throws DataError naming it.
    const nlohmann::json* prefab(std::string_view path);
    /// A parsed JSON data file at `resourcePath` (with extension), cached; nullptr when missing.
    const nlohmann::json* json(std::string_view resourcePath);

  private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> cache_;
};

}  // namespace engine

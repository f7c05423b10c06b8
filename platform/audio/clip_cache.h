#pragma once
// Loaded clips by path, so that every source naming the same file shares one decoded copy.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "platform/audio/audio_clip.h"

namespace engine {

/// A clip shared with the cache and every source that plays it.
using ClipRef = std::shared_ptr<const AudioClip>;
/// Outcome of loading a clip; the error names the file and what is wrong with it.
using ClipResult = tl::expected<ClipRef, std::string>;

/// Clips by path. Failed loads are not kept, so a file that appears later loads then.
class ClipCache {
  public:
    /// Loads a clip that is not cached yet.
    using Loader = std::function<ClipResult(const std::filesystem::path&)>;

    /// A cache that loads through `loader`.
    explicit ClipCache(Loader loader) : loader_(std::move(loader)) {}

    /// The clip at `path`, loaded on first use; "a/./b.wav" and "a/b.wav" are the same entry.
    ClipResult get(const std::filesystem::path& path);
    /// Whether `path` is loaded.
    bool contains(const std::filesystem::path& path) const;
    /// Number of loaded clips.
    std::size_t size() const { return clips_.size(); }
    /// Forgets every clip; sources that hold one keep it alive until they let go.
    void clear() { clips_.clear(); }

  private:
    static std::string keyOf(const std::filesystem::path& path);

    Loader loader_;
    std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace engine

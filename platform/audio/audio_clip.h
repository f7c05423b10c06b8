#pragma once
// A loaded sound: where it came from, its length, and (with a sound device) its decoded samples.

#include <filesystem>
#include <memory>

#include "platform/audio/clip_info.h"

struct Mix_Chunk;

namespace engine {

namespace detail {
/// Frees decoded samples through SDL_mixer (which also stops any channel still playing them).
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};
/// Decoded samples owned by one clip.
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
}  // namespace detail

/// An immutable sound, shared by every source that plays it (hold it as shared_ptr<const>).
class AudioClip {
  public:
    /// A clip from `path` described by `info`; `samples` is empty on the silent backend.
    AudioClip(std::filesystem::path path, const ClipInfo& info, detail::ChunkPtr samples = {});

    /// The file it was loaded from.
    const std::filesystem::path& path() const { return path_; }
    /// Format, rate, channels and frame count read from the file.
    const ClipInfo& info() const { return info_; }
    /// Length in seconds; a source playing it once is playing for this much game time.
    float durationSec() const { return static_cast<float>(info_.durationSec()); }
    /// Decoded samples for SDL_mixer, owned by the clip; null on the silent backend.
    Mix_Chunk* samples() const { return samples_.get(); }

  private:
    std::filesystem::path path_;
    ClipInfo info_;
    detail::ChunkPtr samples_;
};

}  // namespace engine

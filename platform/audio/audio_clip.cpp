/*
 * Frees a clip's decoded samples through SDL_mixer and takes ownership of the samples handed to
 * the constructor.
 */
#include "platform/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

void detail::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(std::filesystem::path path, const ClipInfo& info, detail::ChunkPtr samples)
    : path_(std::move(path)), info_(info), samples_(std::move(samples)) {
}

}  // namespace engine

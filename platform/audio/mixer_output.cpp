#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine::detail {

namespace {

// SDL_mixer's channels are process-wide, so two open devices would play over each other's voices.
bool gDeviceOpen = false;

}  // namespace

tl::expected<std::unique_ptr<MixerOutput>, std::string> MixerOutput::open(const AudioDef& def) {
    if (gDeviceOpen) return tl::unexpected(std::string("the sound device is already in use"));
    if (def.frequency <= 0 || def.mixChannels <= 0 || def.chunkSize <= 0) {
        return tl::unexpected(std::string("frequency, channels and chunk size must be positive"));
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return tl::unexpected(std::string(SDL_GetError()));
    // Loads the Ogg decoder up front; WAV needs nothing, so a missing decoder is no reason to fail.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(def.frequency, MIX_DEFAULT_FORMAT, 2, def.chunkSize) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return tl::unexpected(why);
    }
    int channels = Mix_AllocateChannels(def.mixChannels);
    gDeviceOpen = true;
    return std::unique_ptr<MixerOutput>(new MixerOutput(channels));
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

tl::expected<ChunkPtr, std::string> MixerOutput::decode(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return tl::unexpected(std::string(SDL_GetError()));
    // freesrc = 1: the loader closes the reader whether it succeeds or not.
    ChunkPtr chunk(Mix_LoadWAV_RW(rw, 1));
    if (!chunk) return tl::unexpected(std::string(Mix_GetError()));
    return chunk;
}

int MixerOutput::pickChannel() const {
    int oldest = 0;
    for (int c = 0; c < static_cast<int>(serials_.size()); ++c) {
        if (Mix_Playing(c) == 0) return c;
        if (serials_[c] < serials_[oldest]) oldest = c;
    }
    // Every channel is sounding: the voice that started first loses its channel.
    return oldest;
}

VoiceTicket MixerOutput::start(const AudioClip& clip, bool loop, int volume) {
    if (!clip.samples() || serials_.empty()) return {};
    int channel = pickChannel();
    Mix_HaltChannel(channel);
    // The volume is set while the channel is idle, so no sample is heard at the old level.
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, clip.samples(), loop ? -1 : 0) < 0) return {};
    serials_[channel] = ++nextSerial_;
    return VoiceTicket{channel, serials_[channel]};
}

bool MixerOutput::owns(VoiceTicket ticket) const {
    return ticket.channel >= 0 && ticket.channel < static_cast<int>(serials_.size()) &&
           ticket.serial != 0 && serials_[ticket.channel] == ticket.serial;
}

void MixerOutput::setVolume(VoiceTicket ticket, int volume) {
    if (owns(ticket)) Mix_Volume(ticket.channel, volume);
}

void MixerOutput::halt(VoiceTicket ticket) {
    if (!owns(ticket)) return;
    Mix_HaltChannel(ticket.channel);
    serials_[ticket.channel] = 0;
}

int MixerOutput::channelVolume(VoiceTicket ticket) const {
    return owns(ticket) ? Mix_Volume(ticket.channel, -1) : -1;
}

}  // namespace engine::detail

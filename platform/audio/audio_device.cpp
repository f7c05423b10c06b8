/*
 * Opens the sound output once and forwards the rest of the public calls to a shared AudioCore. The
 * constructor must settle on an output before creating the core, which takes ownership of it; a
 * failed device open is reported and replaced by silence. Source handles receive the core together
 * with their id.
 */
#include "platform/audio/audio_device.h"

#include <cstdio>
#include <string>

#include "platform/audio/audio_core.h"
#include "platform/audio/mixer_output.h"
#include "platform/audio/silent_output.h"

namespace engine {

namespace {

void writeLine(const AudioDef& def, const std::string& line) {
    if (def.log) {
        def.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

AudioDevice::AudioDevice(const AudioDef& def) {
    std::unique_ptr<detail::AudioOutput> output;
    if (def.backend == AudioBackend::Device) {
        auto opened = detail::MixerOutput::open(def);
        if (opened) {
            output = std::move(*opened);
        } else {
            writeLine(def,
                      "audio: cannot open the sound device (" + opened.error() + "); sound is off");
        }
    }
    // Covers both a requested silent backend and a failed open; only the failure was logged above.
    if (!output) output = std::make_unique<detail::SilentOutput>();
    core_ = std::make_shared<detail::AudioCore>(std::move(output));
}

AudioDevice::~AudioDevice() = default;

AudioBackend AudioDevice::backend() const {
    return core_->backend();
}

void AudioDevice::update(float dtSec) {
    core_->update(dtSec);
}

AudioMixer& AudioDevice::mixer() {
    return core_->mixer();
}
const AudioMixer& AudioDevice::mixer() const {
    return core_->mixer();
}

ClipResult AudioDevice::loadClip(const std::filesystem::path& path) {
    // Goes through the cache; the core's own loadClip would decode a new copy on each call.
    return core_->clips().get(path);
}

ClipCache& AudioDevice::clips() {
    return core_->clips();
}

SoundSource AudioDevice::createSource(const SoundSourceDef& def) {
    return SoundSource(core_, core_->createSource(def));
}

std::vector<VoiceInfo> AudioDevice::voices() const {
    return core_->voices();
}

}  // namespace engine

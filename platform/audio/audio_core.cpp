/*
 * Keeps sound sources in reusable slots and tracks the voices they start, measuring playback in
 * game time instead of asking the output. Playing a source computes its gain, starts a channel and
 * records a voice; update advances the voices and drops finished ones. Changes to source settings
 * and to mixer volumes both end in refreshGains, which pushes new volumes to running voices. Ids
 * pair a slot index with a generation, so the id of a destroyed source is ignored even after its
 * slot is reused.
 */
#include "platform/audio/audio_core.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/decibels.h"

namespace engine::detail {

AudioCore::AudioCore(std::unique_ptr<AudioOutput> output)
    : output_(std::move(output)),
      clips_([this](const std::filesystem::path& path) { return loadClip(path); }) {
    mixer_.setChangeListener([this] { refreshGains(nullptr); });
}

AudioCore::~AudioCore() {
    for (Voice& v : voices_) output_->halt(v.ticket);
}

ClipResult AudioCore::loadClip(const std::filesystem::path& path) {
    auto bytes = readClipFile(path);
    if (!bytes) return tl::unexpected(bytes.error());
    auto info = parseClipInfo(*bytes);
    if (!info) return tl::unexpected("audio: clip '" + path.string() + "': " + info.error());
    auto samples = output_->decode(*bytes);
    // This tests the decode result, not the pointer: the silent output succeeds with null samples,
    // and the clip still has its length from parseClipInfo.
    if (!samples) {
        return tl::unexpected("audio: cannot decode clip '" + path.string() +
                              "': " + samples.error());
    }
    return std::make_shared<const AudioClip>(path, *info, std::move(*samples));
}

SoundSourceId AudioCore::createSource(const SoundSourceDef& def) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.source = def;
    SoundSourceId id{index, slot.generation};
    change(id, [&](SoundSourceDef& s) {
        // NaN is replaced first because std::clamp would let it through; a volume of 1.7 becomes
        // 1.
        s.volume = std::clamp(std::isnan(s.volume) ? 0.0f : s.volume, 0.0f, 1.0f);
        if (!mixer_.contains(s.outputGroup)) s.outputGroup = AudioMixer::master();
    });
    return id;
}

void AudioCore::destroySource(SoundSourceId id) {
    if (!mutableSettings(id)) return;
    // A looping voice left behind would never end in update, and refreshGains would skip it
    // because its source is gone.
    stop(id);
    Slot& slot = slots_[id.index];
    slot.source.reset();
    // Retires every copy of this id, so a second destroy returns early and cannot put the index on
    // the free list twice.
    ++slot.generation;
    freeSlots_.push_back(id.index);
}

// The pointer leads into slots_, so a later createSource that grows the vector invalidates it.
SoundSourceDef* AudioCore::mutableSettings(SoundSourceId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.source) return nullptr;
    return &*slot.source;
}

const SoundSourceDef* AudioCore::settings(SoundSourceId id) const {
    return const_cast<AudioCore*>(this)->mutableSettings(id);
}

float AudioCore::gainOf(const SoundSourceDef& source, float volumeScale) const {
    if (source.mute) return 0.0f;
    return source.volume * volumeScale * mixer_.chainGain(source.outputGroup);
}

void AudioCore::startVoice(SoundSourceId id, const SoundSourceDef& source, ClipRef clip, bool loop,
                           bool oneShot, float volumeScale) {
    // An empty clip would end before it began; there is nothing to hear or to wait for.
    if (!clip || clip->info().frames == 0) return;
    Voice voice;
    voice.source = id;
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    voice.gain = gainOf(source, volumeScale);
    voice.ticket = output_->start(*clip, loop, gainToChannelVolume(voice.gain));
    // Moved only after start has read the clip; the voice's reference then keeps the samples alive
    // if the cache is cleared.
    voice.clip = std::move(clip);
    voices_.push_back(std::move(voice));
}

template <typename Pred>
void AudioCore::haltVoicesIf(Pred pred) {
    // remove_if tests each voice once, so a match is halted once, and the remaining voices keep
    // their start order.
    auto end = std::remove_if(voices_.begin(), voices_.end(), [&](Voice& v) {
        if (!pred(v)) return false;
        output_->halt(v.ticket);
        return true;
    });
    voices_.erase(end, voices_.end());
}

void AudioCore::play(SoundSourceId id) {
    const SoundSourceDef* source = settings(id);
    if (!source || !source->clip) return;
    // Replaying restarts the source's main voice while its one-shots sound on; stop, by contrast,
    // ends both kinds.
    haltVoicesIf([&](const Voice& v) { return v.source == id && !v.oneShot; });
    startVoice(id, *source, source->clip, source->loop, false, 1.0f);
}

void AudioCore::playOneShot(SoundSourceId id, ClipRef clip, float volumeScale) {
    const SoundSourceDef* source = settings(id);
    if (!source || !clip) return;
    float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    startVoice(id, *source, std::move(clip), false, true, scale);
}

void AudioCore::stop(SoundSourceId id) {
    haltVoicesIf([&](const Voice& v) { return v.source == id; });
}

bool AudioCore::isPlaying(SoundSourceId id) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == id; });
}

void AudioCore::refreshGains(const SoundSourceId* only) {
    for (Voice& v : voices_) {
        if (only && !(v.source == *only)) continue;
        const SoundSourceDef* source = settings(v.source);
        if (!source) continue;
        float gain = gainOf(*source, v.volumeScale);
        if (gain == v.gain) continue;
        v.gain = gain;
        output_->setVolume(v.ticket, gainToChannelVolume(gain));
    }
}

void AudioCore::update(float dtSec) {
    if (!(dtSec > 0.0f) || !std::isfinite(dtSec)) return;
    // A voice that reaches its clip's end in game time is over; its channel is left to finish the
    // last buffered samples on its own rather than being cut.
    auto end = std::remove_if(voices_.begin(), voices_.end(), [&](Voice& v) {
        v.elapsedSec += dtSec;
        double length = v.clip->info().durationSec();
        if (v.loop) {
            // At 1.9 s into a 2 s loop, a 0.3 s step gives 2.2, wrapped to 0.2. The length is not
            // zero here because startVoice refuses clips without frames.
            v.elapsedSec = std::fmod(v.elapsedSec, length);
            return false;
        }
        return v.elapsedSec >= length;
    });
    voices_.erase(end, voices_.end());
}

std::vector<VoiceInfo> AudioCore::voices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_) {
        VoiceInfo info;
        info.source = v.source;
        info.clipPath = v.clip->path().string();
        info.elapsedSec = static_cast<float>(v.elapsedSec);
        info.durationSec = v.clip->durationSec();
        info.loop = v.loop;
        info.oneShot = v.oneShot;
        info.gain = v.gain;
        // A voice can keep running in game time without a channel of its own; it is then listed
        // with -1.
        info.channel = output_->channelVolume(v.ticket) >= 0 ? v.ticket.channel : -1;
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace engine::detail

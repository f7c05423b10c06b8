/*
 * Implements the source handle as a weak reference to the audio core plus an id; the core holds
 * the settings. Setters change them through write() or change(), getters go through read(), and
 * play, playOneShot and stop forward the id. Locking keeps the core alive for the length of one
 * call, and when the lock fails the call has no effect. A handle destroys its source when it is
 * itself destroyed or assigned over, so a source has one owning handle at a time.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_core.h"

namespace engine {

namespace {

float clampVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons all come out false, so NaN is turned
    // into 0 first.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Reads one setting of a live source, or the default when the source or its device is gone.
template <typename T, typename Get>
T read(const std::weak_ptr<detail::AudioCore>& core, SoundSourceId id, Get get) {
    auto locked = core.lock();
    const SoundSourceDef* def = locked ? locked->settings(id) : nullptr;
    // The result is returned by value because the fallback settings are a temporary that ends with
    // this line.
    return def ? get(*def) : get(SoundSourceDef{});
}

template <typename Apply>
void write(const std::weak_ptr<detail::AudioCore>& core, SoundSourceId id, Apply apply) {
    if (auto locked = core.lock()) locked->change(id, apply);
}

}  // namespace

SoundSource::~SoundSource() {
    release();
}

SoundSource::SoundSource(SoundSource&& other) noexcept
    : core_(std::move(other.core_)), id_(other.id_) {
    other.core_.reset();
    // With the id cleared too, the moved-from handle reports an unset id.
    other.id_ = {};
}

SoundSource& SoundSource::operator=(SoundSource&& other) noexcept {
    // Without this check a self-move would destroy the very source the handle is meant to keep.
    if (this != &other) {
        release();
        core_ = std::move(other.core_);
        id_ = other.id_;
        other.core_.reset();
        other.id_ = {};
    }
    return *this;
}

void SoundSource::release() {
    if (auto locked = core_.lock()) locked->destroySource(id_);
    core_.reset();
    id_ = {};
}

bool SoundSource::valid() const {
    auto locked = core_.lock();
    // A live device is not enough: settings() gives null once the source behind the id is gone.
    return locked && locked->settings(id_);
}

void SoundSource::setClip(ClipRef clip) {
    write(core_, id_, [&](SoundSourceDef& d) { d.clip = std::move(clip); });
}
ClipRef SoundSource::clip() const {
    return read<ClipRef>(core_, id_, [](const SoundSourceDef& d) { return d.clip; });
}

void SoundSource::setVolume(float volume) {
    write(core_, id_, [&](SoundSourceDef& d) { d.volume = clampVolume(volume); });
}
float SoundSource::volume() const {
    return read<float>(core_, id_, [](const SoundSourceDef& d) { return d.volume; });
}

void SoundSource::setLoop(bool loop) {
    write(core_, id_, [&](SoundSourceDef& d) { d.loop = loop; });
}
bool SoundSource::loop() const {
    return read<bool>(core_, id_, [](const SoundSourceDef& d) { return d.loop; });
}

void SoundSource::setMute(bool mute) {
    write(core_, id_, [&](SoundSourceDef& d) { d.mute = mute; });
}
bool SoundSource::mute() const {
    return read<bool>(core_, id_, [](const SoundSourceDef& d) { return d.mute; });
}

bool SoundSource::setOutputGroup(MixerGroupId group) {
    auto locked = core_.lock();
    // The group is checked before the change, so an unknown one leaves the routing as it was;
    // false also covers a device that is gone.
    if (!locked || !locked->mixer().contains(group)) return false;
    return locked->change(id_, [&](SoundSourceDef& d) { d.outputGroup = group; });
}
MixerGroupId SoundSource::outputGroup() const {
    return read<MixerGroupId>(core_, id_, [](const SoundSourceDef& d) { return d.outputGroup; });
}

void SoundSource::setPlayOnStart(bool playOnStart) {
    write(core_, id_, [&](SoundSourceDef& d) { d.playOnStart = playOnStart; });
}
bool SoundSource::playOnStart() const {
    return read<bool>(core_, id_, [](const SoundSourceDef& d) { return d.playOnStart; });
}

void SoundSource::play() {
    if (auto locked = core_.lock()) locked->play(id_);
}

void SoundSource::playOneShot(ClipRef clip, float volumeScale) {
    if (auto locked = core_.lock()) locked->playOneShot(id_, std::move(clip), volumeScale);
}

void SoundSource::stop() {
    if (auto locked = core_.lock()) locked->stop(id_);
}

bool SoundSource::isPlaying() const {
    auto locked = core_.lock();
    return locked && locked->isPlaying(id_);
}

}  // namespace engine

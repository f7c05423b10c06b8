/*
 * Holds mixer groups as a flat list whose entries refer to their parent by index, and turns their
 * decibel volumes into one linear gain per group chain. A parent must exist before its child, so
 * walking upward always ends at Master. Exposed parameters are extra names for a group's volume:
 * setting one goes through setGroupVolume, which checks the value and notifies the listener.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/audio/decibels.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Must be the first entry, since master() is fixed at index 0; it has no parent, which ends
    // chainGain's walk.
    groups_.push_back(Group{std::string(kMasterName), std::nullopt, 0.0f});
}

tl::expected<MixerGroupId, std::string> AudioMixer::addGroup(std::string_view path,
                                                             float volumeDecibels) {
    auto fail = [&](std::string_view why) {
        return tl::unexpected("audio mixer: group '" + std::string(path) + "' " + std::string(why));
    };
    if (!std::isfinite(volumeDecibels)) return fail("needs a finite volume");
    // The last slash splits parent from name: "Master/Game/Steps" needs "Master/Game" to exist
    // already, and "Master/" fails for its empty name.
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return fail(path == kMasterName ? "already exists"
                                        : "must be a path under \"Master\", like \"Master/Game\"");
    }
    std::string_view name = path.substr(slash + 1);
    if (name.empty()) return fail("has an empty name");
    std::optional<MixerGroupId> parentGroup = findGroup(path.substr(0, slash));
    if (!parentGroup)
        return fail("has no parent group '" + std::string(path.substr(0, slash)) + "'");
    if (findGroup(path)) return fail("already exists");
    groups_.push_back(Group{std::string(path), parentGroup, volumeDecibels});
    if (onChange_) onChange_();
    return MixerGroupId{static_cast<std::uint32_t>(groups_.size() - 1)};
}

std::optional<MixerGroupId> AudioMixer::findGroup(std::string_view path) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].path == path) return MixerGroupId{static_cast<std::uint32_t>(i)};
    }
    return std::nullopt;
}

const std::string& AudioMixer::groupPath(MixerGroupId group) const {
    // Static so that the returned reference stays valid for an unknown group.
    static const std::string kNone;
    return contains(group) ? groups_[group.index].path : kNone;
}

std::optional<MixerGroupId> AudioMixer::parent(MixerGroupId group) const {
    return contains(group) ? groups_[group.index].parent : std::nullopt;
}

float AudioMixer::groupVolume(MixerGroupId group) const {
    return contains(group) ? groups_[group.index].volumeDecibels : 0.0f;
}

bool AudioMixer::setGroupVolume(MixerGroupId group, float decibels) {
    // A NaN or infinite volume stored here would spread into the gain of every group below.
    if (!contains(group) || !std::isfinite(decibels)) return false;
    groups_[group.index].volumeDecibels = decibels;
    if (onChange_) onChange_();
    return true;
}

float AudioMixer::chainGain(MixerGroupId group) const {
    // An unknown group is silent here, although groupVolume reports it as 0 dB.
    if (!contains(group)) return 0.0f;
    float gain = 1.0f;
    for (std::optional<MixerGroupId> g = group; g; g = groups_[g->index].parent) {
        // Gains multiply: with 0.5 on "Master" and 0.5 on "Master/Game", a source in the latter
        // gets 0.25.
        gain *= decibelsToGain(groups_[g->index].volumeDecibels);
    }
    return gain;
}

tl::expected<void, std::string> AudioMixer::exposeParameter(std::string name, MixerGroupId group) {
    if (name.empty()) return tl::unexpected(std::string("audio mixer: a parameter needs a name"));
    if (!contains(group)) {
        return tl::unexpected("audio mixer: parameter '" + name + "' names an unknown group");
    }
    if (findParameter(name)) {
        return tl::unexpected("audio mixer: parameter '" + name + "' is already exposed");
    }
    // Only the names must be unique; two parameters may control the same group.
    parameters_.push_back(Parameter{std::move(name), group});
    return {};
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    const Parameter* parameter = findParameter(name);
    return parameter && setGroupVolume(parameter->group, decibels);
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
    const Parameter* parameter = findParameter(name);
    if (!parameter) return false;
    out = groupVolume(parameter->group);
    return true;
}

std::vector<std::string> AudioMixer::parameterNames() const {
    std::vector<std::string> names;
    names.reserve(parameters_.size());
    for (const Parameter& p : parameters_) names.push_back(p.name);
    return names;
}

const AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        // Points into parameters_, so exposing another parameter may invalidate it.
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace engine

#pragma once
// The audio mixer: a tree of groups under "Master", each with a volume in decibels, and exposed
// parameters that name a group's volume so that game code can set it ("MasterVolume").

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

/// A group of one mixer; groups are never removed, so an id stays valid for the mixer's life.
struct MixerGroupId {
    std::uint32_t index = 0;
    constexpr bool operator==(const MixerGroupId&) const = default;
};

/// Groups and exposed volume parameters. Main thread only.
class AudioMixer {
  public:
    /// Name of the root group every path starts with.
    static constexpr std::string_view kMasterName = "Master";

    /// A mixer with only "Master", at 0 dB.
    AudioMixer();

    /// The root group.
    static constexpr MixerGroupId master() { return MixerGroupId{0}; }

    /// Adds the group at `path` ("Master/Game"); its parent must exist and the path must be new.
    tl::expected<MixerGroupId, std::string> addGroup(std::string_view path,
                                                     float volumeDecibels = 0.0f);
    /// The group at `path`, if there is one.
    std::optional<MixerGroupId> findGroup(std::string_view path) const;
    /// Whether `group` belongs to this mixer.
    bool contains(MixerGroupId group) const { return group.index < groups_.size(); }
    /// Full path of `group` ("Master/Game"); empty for an unknown group.
    const std::string& groupPath(MixerGroupId group) const;
    /// The parent of `group`; none for "Master" and for unknown groups.
    std::optional<MixerGroupId> parent(MixerGroupId group) const;
    /// Number of groups, "Master" included.
    std::size_t groupCount() const { return groups_.size(); }

    /// Volume of `group` in dB (0 for an unknown group).
    float groupVolume(MixerGroupId group) const;
    /// Sets the volume of `group`; false for an unknown group or a non-finite value.
    bool setGroupVolume(MixerGroupId group, float decibels);
    /// Linear gain of `group` and all its ancestors multiplied, what a source routed there gets.
    float chainGain(MixerGroupId group) const;

    /// Names `group`'s volume `name`; a name may be exposed once.
    tl::expected<void, std::string> exposeParameter(std::string name, MixerGroupId group);
    /// Sets an exposed parameter in dB; false for an unknown name or a non-finite value.
    bool setFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter in dB into `out`; false (and `out` untouched) for an unknown
    /// name.
    bool getFloat(std::string_view name, float& out) const;
    /// Names of the exposed parameters, in the order they were exposed.
    std::vector<std::string> parameterNames() const;

    /// Called after any volume changes; the audio device uses it to re-apply channel volumes.
    void setChangeListener(std::function<void()> listener) { onChange_ = std::move(listener); }

  private:
    struct Group {
        std::string path;
        std::optional<MixerGroupId> parent;
        float volumeDecibels = 0.0f;
    };
    struct Parameter {
        std::string name;
        MixerGroupId group;
    };

    const Parameter* findParameter(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
    std::function<void()> onChange_;
};

}  // namespace engine

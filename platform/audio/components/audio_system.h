#pragma once
// The world's sound: one audio device (speakers, or silent when headless), clip lookup by
// resource path, and the frame hook that advances sounds in game time.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/core/world.h"

namespace engine {

class AudioSystem : public WorldSystem {
  public:
    /// Opens the device (`backend` Silent for headless runs and tests).
    AudioSystem(World& world, AudioBackend backend);

    AudioDevice& device() { return device_; }
    AudioMixer& mixer() { return device_.mixer(); }
    /// The clip at resource path `path` (".wav" or ".ogg" may be left out); empty and logged
    /// once when there is none.
    ClipRef clip(std::string_view path);

    void afterUpdate(float dtSec) override { device_.update(dtSec); }

  private:
    World& world_;
    AudioDevice device_;
};

/// Register AudioSource (idempotent).
void registerAudioTypes();

}  // namespace engine

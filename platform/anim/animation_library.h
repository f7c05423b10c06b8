#pragma once
// Parsed clips and controllers by resource path, loaded once through the asset folders and shared
// by every animator that names them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace engine {

class Resources;

/// A cache of parsed animation data.
class AnimationLibrary {
  public:
    /// The controller at resource path `path` (with its extension, e.g.
    /// "anim/player.controller.json"); DataError naming the file when it is missing or malformed.
    std::shared_ptr<const AnimatorController> controller(Resources& resources,
                                                         std::string_view path);
    /// The clip at resource path `path`; DataError naming `where` (or the file) when it is
    /// missing or malformed.
    std::shared_ptr<const AnimationClip> clip(Resources& resources, std::string_view path,
                                              const std::string& where = "");
    /// Forget everything (files are read again on next use).
    void clear();

  private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace engine

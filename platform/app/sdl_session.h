#pragma once
// SDL for the life of a run: the drivers a headless run uses (no window, no sound device), a
// plain message where no display exists, and SDL_Quit at the end.

#include <string>

namespace engine {

class SdlSession {
  public:
    SdlSession() = default;
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    /// Starts SDL's video and events. Headless asks for the dummy drivers unless the user chose
    /// others. Returns empty on success, else one line for the user.
    std::string start(bool headless);
    bool started() const { return started_; }

    /// SDL's high-resolution clock, in seconds since an arbitrary start.
    static double clockSeconds();

  private:
    bool started_ = false;
};

}  // namespace engine

#pragma once
// What the game asks of the application around it: where data lives, who it is, opening a
// web page, quitting, and whether it has focus.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Application {
  public:
    /// The app id used for the desktop entry, icons, window class and store page.
    static constexpr std::string_view kPackageIdentifier = "org.orbitkick.OrbitKick";

    Application(std::filesystem::path dataDir, Log& log);

    /// The persistent data folder (created when missing).
    const std::filesystem::path& persistentDataPath() const { return dataDir_; }
    std::string identifier() const { return std::string(kPackageIdentifier); }

    /// Open an http(s) URL in the user's browser, without any shell. Other schemes are refused
    /// (false, logged). Headless runs only log the URL.
    bool OpenURL(std::string_view url);
    /// Runs instead of starting a browser (tests, headless runs).
    void setUrlOpener(std::function<bool(const std::string&)> opener) {
        opener_ = std::move(opener);
    }
    const std::string& lastOpenedUrl() const { return lastUrl_; }

    /// Ask the main loop to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    bool isFocused() const { return focused_; }
    void setFocused(bool value) { focused_ = value; }

  private:
    std::filesystem::path dataDir_;
    Log& log_;
    std::function<bool(const std::string&)> opener_;
    std::string lastUrl_;
    bool quitRequested_ = false;
    bool focused_ = true;
};

/// True for an absolute http:// or https:// URL without spaces or control characters.
bool isWebUrl(std::string_view url);

/// The per-user data folder base by the XDG rules: `xdgDataHome` when it is an absolute path,
/// otherwise `home`/.local/share (an empty or relative XDG_DATA_HOME is to be ignored); none
/// when neither gives an absolute path.
std::optional<std::filesystem::path> xdgDataHome(const char* xdgDataHome, const char* home);

/// The default data folder: "orbitkick" under the XDG data home, or SDL's per-user
/// preference path when there is no usable home.
std::filesystem::path defaultDataDir();

}  // namespace engine

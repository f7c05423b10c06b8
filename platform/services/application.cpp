/*
 * Chooses and creates the game's data folder and opens web links for it. OpenURL() passes a link
 * through isWebUrl(), then hands it to opener_ if one is set, or else starts xdg-open.
 */
#include "platform/services/application.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace engine {

bool isWebUrl(std::string_view url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    auto hostStart = url.find("://") + 3;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (char ch : url) {
        // Where char is signed, UTF-8 bytes would be negative and fail the control-character test;
        // the cast lets them pass.
        auto u = static_cast<unsigned char>(ch);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::optional<std::filesystem::path> xdgDataHome(const char* xdgDataHome, const char* home) {
    // An empty or relative value counts as unset and falls through to HOME.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) return xdgDataHome;
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

std::filesystem::path defaultDataDir() {
    // SDL takes XDG_DATA_HOME as it is: an empty one put the save at /orbitkick.
    if (auto base = xdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
        return *base / "orbitkick";
    char* path = SDL_GetPrefPath("", "orbitkick");
    // SDL returns null when it cannot provide a folder; the working directory is the last resort.
    if (!path) return std::filesystem::current_path() / "orbitkick-data";
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

Application::Application(std::filesystem::path dataDir, Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {
    std::error_code ec;
    // The error_code overload keeps a failed creation from throwing out of the constructor.
    std::filesystem::create_directories(dataDir_, ec);
}

bool Application::OpenURL(std::string_view url) {
    std::string text(url);
    if (!isWebUrl(url)) {
        log_.write("Refusing to open a link that is not a web address: " + text);
        return false;
    }
    // Recorded before launching, so it holds the last accepted link even if opening it fails.
    lastUrl_ = text;
    if (opener_) return opener_(text);
    // xdg-open gets the URL as one argument; no shell ever sees it.
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        log_.write("Could not start xdg-open for " + text);
        return false;
    }
    // Reap it without waiting for the browser: xdg-open returns quickly.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    // True means xdg-open was started, not that a page opened.
    return true;
}

}  // namespace engine

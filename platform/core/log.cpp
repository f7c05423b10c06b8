/*
 * Sends each line to standard error, then the open file, then the listeners, which are kept under
 * increasing ids.
 */
#include "platform/core/log.h"

#include <charconv>

namespace engine {

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view text) {
    if (toStderr_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so earlier lines are not lost in the buffer if the process crashes.
        std::fflush(file_);
    }
    // A listener may remove itself while being told.
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot) fn(text);
}

bool Log::openFile(const std::filesystem::path& path) {
    if (file_) std::fclose(file_);
    // On failure file_ is null, so write skips the file and the destructor closes nothing.
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

int Log::addListener(std::function<void(std::string_view)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Log::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::string floatText(float value) {
    char buffer[64];
    // The shortest form of a float fits easily in 64 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace engine

#include "platform/services/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/bounded_file.h"

namespace engine {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    auto fail = [&](const std::string& what, const std::filesystem::path& temp) {
        if (error) *error = what + ": " + std::strerror(errno);
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp.string(), {});
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write " + temp.string(), temp);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot sync " + temp.string(), temp);
    }
    if (::close(fd) != 0) return fail("cannot close " + temp.string(), temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace " + path.string(), temp);
    int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

Preferences::Preferences(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    load();
}

void Preferences::load() {
    auto text = readRegularFile(file_);
    if (!text) {
        if (text.error().kind != FileReadError::Missing && log_)
            log_->write("Preferences: cannot read " + text.error().message);
        return;
    }
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("expected an object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.value().is_number_integer()) {
                // Read wide and check: a number past int's range must not wrap into another
                // value (2147483648 would read as -2147483648).
                auto wide = it.value().is_number_unsigned()
                                ? static_cast<long double>(it.value().get<std::uint64_t>())
                                : static_cast<long double>(it.value().get<std::int64_t>());
                if (wide < std::numeric_limits<int>::min() ||
                    wide > std::numeric_limits<int>::max()) {
                    if (log_)
                        log_->write("Preferences: ignoring \"" + it.key() + "\" in " +
                                    file_.string() + ": " + it.value().dump() + " is out of range");
                    continue;
                }
                values_[it.key()] = static_cast<int>(wide);
            } else if (it.value().is_number_float()) {
                values_[it.key()] = it.value().get<double>();
            } else if (it.value().is_string()) {
                values_[it.key()] = it.value().get<std::string>();
            }
        }
    } catch (const std::exception& e) {
        if (log_)
            log_->write("Preferences: ignoring damaged file " + file_.string() + ": " + e.what());
        values_.clear();
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

std::optional<double> Preferences::GetNumber(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    return std::nullopt;
}

void Preferences::SetFloat(const std::string& key, double value) {
    values_[key] = value;
    Save();
}

std::optional<std::string> Preferences::GetText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

void Preferences::SetMany(const std::vector<std::pair<std::string, Value>>& values) {
    for (const auto& [key, value] : values) values_[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

bool Preferences::Save() {
    nlohmann::json doc = nlohmann::json::object();
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    std::string error;
    if (writeFileAtomically(file_, doc.dump(2) + "\n", &error)) return true;
    if (log_) log_->write("Preferences: " + error);
    return false;
}

}  // namespace engine

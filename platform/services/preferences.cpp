#include "platform/services/preferences.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/atomic_file_writer.h"
#include "platform/data/bounded_file.h"
#include "platform/data/crc32.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file, Log* log, const PreferencesReader& reader)
    : file_(std::move(file)), log_(log) {
    load(reader);
}

namespace {

std::string utcStamp() {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// The file's check: an object member, because builds before it keep only numbers and strings;
// they skip it when they read the file and write theirs without it (which then reads unchecked).
constexpr const char* kCheckKey = "_check";

// CRC-32 of the other members as this library writes them compactly (sorted keys), so it does
// not depend on the layout of the file.
std::string checkOf(const nlohmann::json& values) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(crc32(values.dump())));
    return digits;
}

bool pathTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

void Preferences::keepAside(const std::string& reason) {
    // Kept for a closer look, and out of the way so the next write makes a sound file.
    const std::string stem = file_.string() + ".bad-" + utcStamp();
    std::filesystem::path aside = stem;
    for (int attempt = 2; pathTaken(aside); ++attempt) aside = stem + "-" + std::to_string(attempt);
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    damagedAtLoad_ = true;
    if (!error) keptAsideAs_ = aside.filename().string();
    if (!log_) return;
    log_->write("Preferences: " + reason +
                (error ? "; it could not be kept aside (" + error.message() + ")"
                       : "; kept as " + aside.filename().string()) +
                "; starting with no preferences");
}

void Preferences::load(const PreferencesReader& reader) {
    auto text = reader ? reader(file_) : readRegularFile(file_);
    if (!text) {
        switch (text.error().kind) {
            case FileReadError::Missing:
                // A link to nothing is kept aside like any unusable file; no file is a first run.
                if (pathTaken(file_)) keepAside("cannot use " + text.error().message);
                break;
            case FileReadError::Io:
                // The bytes may be fine behind a passing fault: writing now would replace them.
                savingBlocked_ = "cannot read " + text.error().message;
                if (log_)
                    log_->write("Preferences: " + savingBlocked_ +
                                "; it is left as it is and preferences are not saved this run");
                break;
            case FileReadError::NotRegular:
            case FileReadError::TooLarge:
                keepAside("cannot use " + text.error().message);
                break;
        }
        return;
    }
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("expected an object");
        // The store writes no object but its check: one under another name is the check with
        // a damaged name, which would otherwise read unchecked.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.value().is_object() && it.key() != kCheckKey)
                throw std::runtime_error("its check does not match its values");
        if (const auto check = doc.find(kCheckKey); check != doc.end()) {
            // A flipped bit that leaves valid JSON would otherwise read as another value.
            const auto written = check->is_object() ? check->find("crc32") : check->end();
            const bool readable =
                check->is_object() && written != check->end() && written->is_string();
            const std::string expected = readable ? written->get<std::string>() : "";
            doc.erase(check);
            if (expected != checkOf(doc))
                throw std::runtime_error("its check does not match its values");
        }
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
        values_.clear();
        keepAside("ignoring damaged file " + file_.string() + ": " + e.what());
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
    if (!savingBlocked_.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    doc[kCheckKey] = {{"crc32", checkOf(doc)}};
    std::error_code folderError;
    std::filesystem::create_directories(file_.parent_path(), folderError);
    AtomicWriteOptions options;
    options.calls = calls_;
    auto written = writeFileAtomically(file_, doc.dump(2) + "\n", options);
    if (!written) {
        if (log_) log_->write("Preferences: " + written.error());
        return false;
    }
    if (log_) {
        for (const std::string& warning : written->warnings) log_->write("Preferences: " + warning);
    }
    return true;
}

}  // namespace engine

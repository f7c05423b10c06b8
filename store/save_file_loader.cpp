#include "store/save_file_loader.h"

#include <ctime>
#include <system_error>

#include "platform/data/atomic_file_writer.h"
#include "store/save_codec.h"

namespace StoreManagement {
namespace {

namespace fs = std::filesystem;

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

bool pathTaken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Moves an unusable file out of the way under a name nothing else has.
tl::expected<fs::path, std::string> keepAside(const fs::path& file,
                                              std::chrono::system_clock::time_point now) {
    const std::string stem = file.string() + ".bad-" + utcStamp(now);
    fs::path aside = stem;
    for (int attempt = 2; pathTaken(aside); ++attempt) aside = stem + "-" + std::to_string(attempt);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return tl::make_unexpected(error.message());
    return aside;
}

struct Attempt {
    std::optional<RepairedRecord> repaired;
    std::string line;  // what happened to an unusable file
};

Attempt tryFile(const fs::path& file, const char* what, const StoreData& content,
                std::chrono::system_clock::time_point now) {
    Attempt attempt;
    auto read = readSaveFile(file, content);
    if (read) {
        attempt.repaired = std::move(*read);
        return attempt;
    }
    attempt.line =
        std::string(what) + " " + file.string() + " cannot be loaded (" + read.error() + ")";
    auto aside = keepAside(file, now);
    attempt.line += aside ? "; kept as " + aside->filename().string()
                          : "; it could not be kept aside (" + aside.error() + ")";
    return attempt;
}

}  // namespace

fs::path backupPathFor(const fs::path& file) {
    return fs::path(file.string() + ".bak");
}

bool saveOrBackupExists(const fs::path& file) {
    return pathTaken(file) || pathTaken(backupPathFor(file));
}

tl::expected<RepairedRecord, std::string> readSaveFile(const fs::path& file,
                                                       const StoreData& content) {
    auto bytes = engine::readWholeFile(file);
    if (!bytes) return tl::make_unexpected(bytes.error());
    auto parsed = readSaveXml(*bytes);
    if (!parsed) return tl::make_unexpected(parsed.error());
    auto repaired = repairRecord(std::move(*parsed), content);
    if (!repaired) return tl::make_unexpected("beyond repair: " + repaired.error());
    return repaired;
}

LoadOutcome loadSaveWithRecovery(const fs::path& file, const StoreData& content,
                                 std::chrono::system_clock::time_point now) {
    LoadOutcome outcome;
    const auto accept = [&](RepairedRecord repaired, LoadSource source, const fs::path& from) {
        for (const std::string& note : repaired.notes)
            outcome.logLines.push_back(from.filename().string() + ": " + note);
        outcome.record = std::move(repaired.record);
        outcome.source = source;
        outcome.needsSave = source != LoadSource::SaveFile || !repaired.notes.empty();
    };

    std::string fileLine;
    if (pathTaken(file)) {
        Attempt attempt = tryFile(file, "Save file", content, now);
        if (attempt.repaired) {
            accept(std::move(*attempt.repaired), LoadSource::SaveFile, file);
            return outcome;
        }
        fileLine = attempt.line;
    } else {
        fileLine = "Save file " + file.string() + " is missing";
    }

    const fs::path backup = backupPathFor(file);
    if (pathTaken(backup)) {
        Attempt attempt = tryFile(backup, "Backup", content, now);
        if (attempt.repaired) {
            outcome.logLines.push_back(fileLine + "; loaded the backup " +
                                       backup.filename().string());
            accept(std::move(*attempt.repaired), LoadSource::Backup, backup);
            return outcome;
        }
        outcome.logLines.push_back(fileLine);
        outcome.logLines.push_back(attempt.line + "; starting from a new record");
    } else {
        outcome.logLines.push_back(fileLine + "; no backup; starting from a new record");
    }
    outcome.record = content;
    outcome.source = LoadSource::Initial;
    outcome.needsSave = true;
    return outcome;
}

std::vector<std::string> removeStaleTemporaries(const fs::path& file) {
    std::vector<std::string> lines;
    std::error_code error;
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + ".";
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.find(".tmp-") == std::string::npos) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) {
            lines.push_back("removed " + name + ", left by an interrupted save");
        }
    }
    return lines;
}

}  // namespace StoreManagement

/*
 * Loads the progress record from the save file, else from its backup, else from the given content,
 * and removes leftovers of interrupted saves. Bytes pass through loadBytes in a fixed order: seal
 * check, XML parse, repair. tryFile does this for one path and sorts the result into loaded,
 * unreadable or unusable, keeping damaged bytes under a .bad- name. loadSaveWithRecovery tries the
 * backup only if the save file gave no record, and gathers the log lines and what the player is
 * told. A file the system refuses to read is never moved, and it blocks saving for the run.
 */
#include "store/save_file_loader.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "store/save_codec.h"
#include "store/save_seal.h"

namespace StoreManagement {
namespace {

namespace fs = std::filesystem;

// Seconds are the finest unit, so two calls within one second give the same stamp; freeBadName
// sorts that out with its counter. gmtime_r fills the local parts instead of a shared static
// buffer.
std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Looks at the link itself, so a dangling symlink counts as taken. A path whose status cannot be
// read also counts, so a save behind a fault is tried rather than reported missing.
bool pathTaken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// "<file>.bad-<UTC time>", or with "-2", "-3"... when that is taken: never over another file.
fs::path freeBadName(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string stem = file.string() + ".bad-" + utcStamp(now);
    fs::path name = stem;
    for (int attempt = 2; pathTaken(name); ++attempt) name = stem + "-" + std::to_string(attempt);
    return name;
}

// Moves an unusable file out of the way.
tl::expected<fs::path, std::string> keepAside(const fs::path& file,
                                              std::chrono::system_clock::time_point now) {
    fs::path aside = freeBadName(file, now);
    std::error_code error;
    // Afterwards nothing is left at the old path, so the same bytes are not met again on the next
    // load.
    fs::rename(file, aside, error);
    if (error) return tl::make_unexpected(error.message());
    return aside;
}

// Copies a file that loaded only after mending, so the original stays for a closer look.
tl::expected<fs::path, std::string> keepCopy(const fs::path& file,
                                             std::chrono::system_clock::time_point now) {
    fs::path copy = freeBadName(file, now);
    std::error_code error;
    fs::copy_file(file, copy, fs::copy_options::none, error);
    if (error) return tl::make_unexpected(error.message());
    return copy;
}

// Content added since the file was written is an update, not damage.
bool isDamageNote(const std::string& note) {
    // Only a match at position 0 counts, so a note starting with "repaired:" is damage. The prefix
    // must stay in step with the text the merge writes.
    return note.rfind("content update:", 0) != 0;
}

// What became of one file. unreadable and damaged are never both set, and line is filled only when
// loaded is empty.
struct Attempt {
    std::optional<LoadedSave> loaded;
    bool unreadable = false;
    bool damaged = false;  // unusable, or loaded only after mending
    int errorNumber = 0;   // why the system refused to read it
    std::string keptAs;    // where the damaged bytes went (empty: nowhere)
    std::string reason;    // why the file gave no record
    std::string line;      // what happened to it
};

Attempt tryFile(const fs::path& file, const char* what, const StoreData& content,
                std::chrono::system_clock::time_point now, const SaveFileReader& reader) {
    Attempt attempt;
    auto read = readSaveFile(file, content, reader);
    if (read) {
        if (read->damaged) {
            auto copy = keepCopy(file, now);
            attempt.damaged = true;
            if (copy) attempt.keptAs = copy->filename().string();
            // Added after damaged was worked out, so this note reaches the log without affecting
            // that verdict.
            read->notes.push_back(copy ? "the original is kept as " + attempt.keptAs
                                       : "the original could not be kept (" + copy.error() + ")");
        }
        attempt.loaded = std::move(*read);
        return attempt;
    }
    attempt.reason = read.error().reason;
    if (read.error().fault == SaveReadFault::Unreadable) {
        // The bytes may be the player's progress behind a passing fault: touch nothing.
        attempt.unreadable = true;
        attempt.errorNumber = read.error().errorNumber;
        attempt.line = std::string(what) + " " + file.string() + " cannot be read (" +
                       attempt.reason + "); it is left as it is";
        return attempt;
    }
    attempt.line =
        std::string(what) + " " + file.string() + " cannot be loaded (" + attempt.reason + ")";
    // Even if the move fails the attempt counts as damaged; keptAs then stays empty and the line
    // says why.
    auto aside = keepAside(file, now);
    attempt.damaged = true;
    if (aside) attempt.keptAs = aside->filename().string();
    attempt.line += aside ? "; kept as " + attempt.keptAs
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

namespace {

tl::expected<LoadedSave, SaveReadFailure> loadBytes(std::string_view bytes,
                                                    const StoreData& content) {
    const auto unusable = [](std::string reason) {
        return tl::make_unexpected(SaveReadFailure{SaveReadFault::Unusable, std::move(reason)});
    };
    const Unsealed unsealed = unsealSave(bytes);
    // Tested before parsing, so bytes that fail the check are rejected even when they are still
    // well-formed XML. Any other check result goes on to the parser.
    if (unsealed.check == SealCheck::Differs)
        return unusable("its check line does not match: the file changed after it was written");
    auto parsed = readSaveXml(unsealed.document);
    if (!parsed) return unusable(parsed.error());
    auto repaired = repairRecord(std::move(*parsed), content);
    if (!repaired) return unusable("beyond repair: " + repaired.error());
    LoadedSave loaded;
    static_cast<RepairedRecord&>(loaded) = std::move(*repaired);
    loaded.damaged = std::any_of(loaded.notes.begin(), loaded.notes.end(), isDamageNote);
    return loaded;
}

}  // namespace

tl::expected<LoadedSave, SaveReadFailure> readSaveFile(const fs::path& file,
                                                       const StoreData& content,
                                                       const SaveFileReader& reader) {
    auto bytes = reader ? reader(file) : engine::readRegularFile(file);
    if (!bytes) {
        // Only an Io error means the bytes may still be good; other read errors become Unusable,
        // and tryFile then tries to move the file aside.
        const bool systemRefused = bytes.error().kind == engine::FileReadError::Io;
        return tl::make_unexpected(
            SaveReadFailure{systemRefused ? SaveReadFault::Unreadable : SaveReadFault::Unusable,
                            bytes.error().message, bytes.error().errorNumber});
    }
    return loadBytes(*bytes, content);
}

// Content updates alone still pass; any mending, or any failure to load, gives false.
bool isCleanSave(std::string_view bytes, const StoreData& content) {
    auto loaded = loadBytes(bytes, content);
    return loaded && !loaded->damaged;
}

LoadOutcome loadSaveWithRecovery(const fs::path& file, const StoreData& content,
                                 std::chrono::system_clock::time_point now,
                                 const SaveFileReader& reader) {
    LoadOutcome outcome;
    const auto accept = [&](LoadedSave loaded, LoadSource source, const fs::path& from) {
        for (const std::string& note : loaded.notes)
            outcome.logLines.push_back(from.filename().string() + ": " + note);
        outcome.record = std::move(loaded.record);
        outcome.source = source;
        // Any note asks for a save, even a pure content update, so that the file catches up with
        // the record. A record from the backup does too, since the main file gave none.
        outcome.needsSave = source != LoadSource::SaveFile || !loaded.notes.empty();
    };
    std::string unreadFor;  // the system's reason for the first file it refused
    // Only the first refusal is kept: if both files are unreadable, the save file's reason is the
    // one reported.
    const auto block = [&](const Attempt& attempt) {
        if (attempt.unreadable && outcome.savingBlocked.empty()) {
            outcome.savingBlocked = attempt.line.substr(0, attempt.line.find(';'));
            unreadFor = attempt.errorNumber != 0 ? std::strerror(attempt.errorNumber)
                                                 : "an error of the system";
        }
    };

    // The first damaged file met is the one the player is told about.
    std::optional<SaveRecovery> damage;
    const auto noteDamage = [&](const Attempt& attempt, SaveRecoveryKind kind) {
        if (attempt.damaged && !damage) damage = SaveRecovery{kind, attempt.keptAs, {}};
    };

    std::string fileLine;
    if (pathTaken(file)) {
        Attempt attempt = tryFile(file, "Save file", content, now, reader);
        if (attempt.loaded) {
            noteDamage(attempt, SaveRecoveryKind::Mended);
            outcome.recovered = damage;
            accept(std::move(*attempt.loaded), LoadSource::SaveFile, file);
            return outcome;
        }
        block(attempt);
        // FromBackup is provisional; it becomes NewRecord below if the backup gives no record
        // either.
        noteDamage(attempt, SaveRecoveryKind::FromBackup);
        fileLine = attempt.line;
    } else {
        fileLine = "Save file " + file.string() + " is missing";
    }

    const fs::path backup = backupPathFor(file);
    if (pathTaken(backup)) {
        Attempt attempt = tryFile(backup, "Backup", content, now, reader);
        if (attempt.loaded) {
            // Logged before accept, so the reason for using the backup comes ahead of the backup's
            // own notes.
            outcome.logLines.push_back(fileLine + "; loaded the backup " +
                                       backup.filename().string());
            accept(std::move(*attempt.loaded), LoadSource::Backup, backup);
        } else {
            block(attempt);
            noteDamage(attempt, SaveRecoveryKind::NewRecord);
            outcome.logLines.push_back(fileLine);
            outcome.logLines.push_back(attempt.line + "; starting from a new record");
        }
    } else {
        outcome.logLines.push_back(fileLine + "; no backup; starting from a new record");
    }
    // Only accept sets the source, so this test relies on LoadOutcome starting out as Initial.
    if (outcome.source == LoadSource::Initial) {
        outcome.record = content;
        outcome.needsSave = true;
        if (damage) damage->kind = SaveRecoveryKind::NewRecord;
    }
    // With a file the system refused to read, that file may still hold the progress: the player
    // hears of it and of what this run plays from, not of a restore.
    if (outcome.savingBlocked.empty()) {
        outcome.recovered = damage;
    } else {
        // Replaces any damage noted for the other file, so the kept name is left empty here.
        const SaveRecoveryKind from = outcome.source == LoadSource::Backup
                                          ? SaveRecoveryKind::FromBackup
                                          : SaveRecoveryKind::NewRecord;
        outcome.recovered = SaveRecovery{from, {}, unreadFor};
    }
    // Has to come last, because accept or the new-record branch may have set needsSave to true.
    if (!outcome.savingBlocked.empty()) {
        outcome.needsSave = false;
        outcome.logLines.push_back(
            "Nothing is saved this run, so the unread file keeps what it "
            "holds; progress made now stays in memory only");
    }
    return outcome;
}

// Cannot tell a leftover from a temporary still in use, so it must not run during a save.
std::vector<std::string> removeStaleTemporaries(const fs::path& file) {
    std::vector<std::string> lines;
    std::error_code error;
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent path, which the directory iterator cannot open.
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + ".";
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Both tests must hold: for save.xml, "save.xml.tmp-1" goes while "save.xml.bak" and the
        // .bad- files stay.
        if (name.rfind(prefix, 0) != 0 || name.find(".tmp-") == std::string::npos) continue;
        std::error_code removeError;
        // Folders, and files that cannot be removed, are passed over without a line.
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) {
            lines.push_back("removed " + name + ", left by an interrupted save");
        }
    }
    return lines;
}

}  // namespace StoreManagement

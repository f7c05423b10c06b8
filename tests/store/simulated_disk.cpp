/*
 * Keeps one folder in memory and separates what programs see now from what would survive a power
 * cut. names_ maps each name to an index in files_, where a file has current and durable bytes;
 * durableNames_ and pending_ hold the same split for the folder. Syncing a file makes only its
 * bytes durable, and syncing the folder only its names, so a writer needs both. Once the cut
 * comes, every call fails, and afterPowerCut() works out what a restart could find.
 */
#include "simulated_disk.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace StoreTesting {

const char* dataLossName(DataLoss loss) {
    switch (loss) {
        case DataLoss::Dropped:
            return "dropped";
        case DataLoss::Kept:
            return "kept";
        case DataLoss::Zeroed:
            return "zeroed";
        case DataLoss::Torn:
            return "torn";
        case DataLoss::Garbled:
            return "garbled";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new one is not handled.
    return "?";
}

SimulatedDisk::SimulatedDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
}

// Each file call runs this exactly once and first, because it also does the counting. With
// cutAfter_ at 3 and made_ starting from 0, three calls succeed and the fourth and all later ones
// fail with EIO.
bool SimulatedDisk::failsNow() {
    if (!cut_ && made_ >= cutAfter_) cut_ = true;
    ++made_;
    if (cut_) errno = EIO;
    return cut_;
}

// Accepts only paths directly inside folder_, compared as written without resolving links or "..".
// On false, name is left as it was.
bool SimulatedDisk::nameOf(const std::string& path, std::string& name) const {
    const std::filesystem::path full(path);
    if (full.parent_path() != folder_) return false;
    name = full.filename().string();
    return true;
}

// Applies the change to the visible names at once and queues it as one unit, so a power cut keeps
// or loses all its parts together. A negative file index removes the name.
void SimulatedDisk::change(FolderChange folderChange) {
    for (const Change& one : folderChange) {
        if (one.file < 0)
            names_.erase(one.name);
        else
            names_[one.name] = one.file;
    }
    pending_.push_back(std::move(folderChange));
}

int SimulatedDisk::open(const std::string& path, int flags, mode_t) {
    if (failsNow()) return -1;
    if (flags & O_DIRECTORY) {
        if (std::filesystem::path(path) != folder_) {
            errno = ENOENT;
            return -1;
        }
        // A descriptor with a negative file index stands for the folder: read and write refuse it,
        // while fsync and fstat treat it separately.
        open_[nextFd_] = Descriptor{};
        return nextFd_++;
    }
    std::string name;
    if (!nameOf(path, name)) {
        errno = ENOENT;
        return -1;
    }
    auto found = names_.find(name);
    if (found != names_.end() && (flags & O_CREAT) && (flags & O_EXCL)) {
        errno = EEXIST;
        return -1;
    }
    if (found == names_.end()) {
        if (!(flags & O_CREAT)) {
            errno = ENOENT;
            return -1;
        }
        // Files are added but never erased, even when their last name goes, so indexes held by
        // open descriptors and durableNames_ stay valid.
        files_.push_back(File{});
        change({{name, static_cast<int>(files_.size()) - 1}});
        found = names_.find(name);
    }
    // Only the current bytes are cleared; the durable ones stay until the next fsync, so a cut can
    // bring the old content back.
    if (flags & O_TRUNC) files_[static_cast<std::size_t>(found->second)].current.clear();
    open_[nextFd_] = Descriptor{found->second, 0};
    return nextFd_++;
}

ssize_t SimulatedDisk::read(int fd, void* data, std::size_t size) {
    if (failsNow()) return -1;
    auto found = open_.find(fd);
    if (found == open_.end() || found->second.file < 0) {
        errno = EBADF;
        return -1;
    }
    const std::string& bytes = files_[static_cast<std::size_t>(found->second.file)].current;
    // Another descriptor may have truncated the file below this offset, and without the limit the
    // subtraction below would wrap. At the end of the file the count is 0.
    const std::size_t offset = std::min(found->second.offset, bytes.size());
    const std::size_t count = std::min(size, bytes.size() - offset);
    std::memcpy(data, bytes.data() + offset, count);
    found->second.offset = offset + count;
    return static_cast<ssize_t>(count);
}

ssize_t SimulatedDisk::write(int fd, const void* data, std::size_t size) {
    if (failsNow()) return -1;
    auto found = open_.find(fd);
    if (found == open_.end() || found->second.file < 0) {
        errno = EBADF;
        return -1;
    }
    std::string& bytes = files_[static_cast<std::size_t>(found->second.file)].current;
    // Growing first lets replace overwrite in place. Writing 4 bytes at offset 2 of a 3-byte file
    // resizes it to 6, then fills bytes 2 to 5.
    if (bytes.size() < found->second.offset + size) bytes.resize(found->second.offset + size);
    bytes.replace(found->second.offset, size, static_cast<const char*>(data), size);
    found->second.offset += size;
    return static_cast<ssize_t>(size);
}

int SimulatedDisk::fstat(int fd, struct stat* status) {
    if (failsNow()) return -1;
    auto found = open_.find(fd);
    if (found == open_.end()) {
        errno = EBADF;
        return -1;
    }
    *status = {};
    if (found->second.file < 0) {
        status->st_mode = S_IFDIR | 0700;
    } else {
        status->st_mode = S_IFREG | 0600;
        status->st_size =
            static_cast<off_t>(files_[static_cast<std::size_t>(found->second.file)].current.size());
    }
    return 0;
}

int SimulatedDisk::fsync(int fd) {
    if (failsNow()) return -1;
    auto found = open_.find(fd);
    if (found == open_.end()) {
        errno = EBADF;
        return -1;
    }
    // Reports success while nothing becomes durable, like a drive that acknowledges a flush it has
    // not done.
    if (syncsIgnored_) return 0;
    if (found->second.file < 0) {
        // The queued changes are now part of the durable names, so keeping them would replay them
        // after a cut.
        durableNames_ = names_;
        pending_.clear();
    } else {
        File& file = files_[static_cast<std::size_t>(found->second.file)];
        file.durable = file.current;
    }
    return 0;
}

int SimulatedDisk::close(int fd) {
    const bool failing = failsNow();
    open_.erase(fd);  // released even when close reports an error
    return failing ? -1 : 0;
}

int SimulatedDisk::rename(const std::string& from, const std::string& to) {
    if (failsNow()) return -1;
    std::string fromName, toName;
    if (!nameOf(from, fromName) || !nameOf(to, toName) || !names_.count(fromName)) {
        errno = ENOENT;
        return -1;
    }
    const int file = names_[fromName];
    auto existing = names_.find(toName);
    // Two names of one file: rename does nothing, as the system's does.
    if (existing != names_.end() && existing->second == file) return 0;
    // Both halves go into one change, so no cut can leave both names or neither. A replaced file
    // stays reachable through any other name linked to it.
    change({{toName, file}, {fromName, -1}});
    return 0;
}

int SimulatedDisk::link(const std::string& existing, const std::string& created) {
    if (failsNow()) return -1;
    std::string existingName, createdName;
    if (!nameOf(existing, existingName) || !nameOf(created, createdName) ||
        !names_.count(existingName)) {
        errno = ENOENT;
        return -1;
    }
    if (names_.count(createdName)) {
        errno = EEXIST;
        return -1;
    }
    // The new name shares the file's index, so later writes show under both names.
    change({{createdName, names_[existingName]}});
    return 0;
}

int SimulatedDisk::unlink(const std::string& path) {
    if (failsNow()) return -1;
    std::string name;
    if (!nameOf(path, name) || !names_.count(name)) {
        errno = ENOENT;
        return -1;
    }
    change({{name, -1}});
    return 0;
}

// Starts from the durable names and replays the first folderChangesKept queued changes in order.
// If a temporary was created and then renamed, 1 leaves the temporary name and 2 the final one; a
// larger count keeps everything. The disk itself is not altered, so one cut can be examined with
// many outcomes.
std::map<std::string, std::string> SimulatedDisk::afterPowerCut(std::size_t folderChangesKept,
                                                                DataLoss loss,
                                                                std::uint32_t seed) const {
    std::map<std::string, int> names = durableNames_;
    for (std::size_t i = 0; i < folderChangesKept && i < pending_.size(); ++i) {
        for (const Change& one : pending_[i]) {
            if (one.file < 0)
                names.erase(one.name);
            else
                names[one.name] = one.file;
        }
    }
    // The same seed gives the same garbage, so a failing case can be repeated.
    std::mt19937 random(seed);
    std::map<std::string, std::string> found;
    for (const auto& [name, index] : names) {
        const File& file = files_[static_cast<std::size_t>(index)];
        std::string bytes = file.durable;
        // The loss mode only touches files with unsynced bytes; a synced file comes back whole in
        // every mode.
        if (file.current != file.durable) {
            switch (loss) {
                case DataLoss::Dropped:
                    break;
                case DataLoss::Kept:
                    bytes = file.current;
                    break;
                case DataLoss::Zeroed:
                    bytes.assign(file.current.size(), '\0');
                    break;
                case DataLoss::Torn:
                    // The first half survives, rounded down: 5 bytes become 2. Garbled splits at
                    // the same point but keeps the full length.
                    bytes = file.current.substr(0, file.current.size() / 2);
                    break;
                case DataLoss::Garbled:
                    bytes = file.current;
                    for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i)
                        bytes[i] = static_cast<char>(random());
                    break;
            }
        }
        found[name] = std::move(bytes);
    }
    return found;
}

}  // namespace StoreTesting

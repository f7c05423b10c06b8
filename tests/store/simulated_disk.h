#pragma once
// A disk in memory that models what a power cut keeps: one folder of files, each with the bytes
// last made durable by fsync and the bytes written since, and the folder's own changes (files
// created, renamed, linked, removed) made durable only by an fsync of the folder. After the cut
// every call fails; the folder a restart finds is then built from a chosen crash pattern.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/data/file_calls.h"

namespace StoreTesting {

/// What became of the file data that was written but not synced when the power went.
enum class DataLoss {
    Dropped,  ///< the writes never reached the disk
    Kept,     ///< they all did
    Zeroed,   ///< the file has its new length but holds zeros (blocks allocated, not written)
    Torn,     ///< only the first half of the new bytes arrived
    Garbled,  ///< the new length, with random bytes in the second half
};

const char* dataLossName(DataLoss loss);
inline constexpr DataLoss kAllDataLosses[] = {DataLoss::Dropped, DataLoss::Kept, DataLoss::Zeroed,
                                              DataLoss::Torn, DataLoss::Garbled};

class SimulatedDisk final : public engine::FileCalls {
  public:
    /// Models `folder` (empty at first); paths elsewhere do not exist.
    explicit SimulatedDisk(std::filesystem::path folder);

    /// The power goes after `calls` more calls: that call and every later one fail with EIO.
    void cutPowerAfter(std::size_t calls) { cutAfter_ = calls; }
    bool powerCut() const { return cut_; }
    std::size_t callsMade() const { return made_; }
    /// A disk that acknowledges fsync without making anything durable (a writer with its syncs
    /// removed, or a drive that lies): the power-cut test must then fail.
    void ignoreSyncs() { syncsIgnored_ = true; }

    /// Folder changes not yet synced, each one whole (a rename is one change).
    std::size_t unsyncedFolderChanges() const { return pending_.size(); }
    /// The files a restart finds: the first `folderChangesKept` unsynced folder changes applied
    /// in order (a journal keeps them in order), every unsynced file written as `loss` says.
    std::map<std::string, std::string> afterPowerCut(std::size_t folderChangesKept, DataLoss loss,
                                                     std::uint32_t seed) const;

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fstat(int fd, struct stat* status) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& existing, const std::string& created) override;
    int unlink(const std::string& path) override;

  private:
    struct File {
        std::string durable;  // as fsync left it
        std::string current;  // as the running program sees it
    };
    struct Change {
        std::string name;
        int file = -1;  // -1 removes the name
    };
    using FolderChange = std::vector<Change>;  // applied all at once
    struct Descriptor {
        int file = -1;  // -1 for the folder
        std::size_t offset = 0;
    };

    bool failsNow();  // counts the call; true (errno EIO) once the power is gone
    bool nameOf(const std::string& path, std::string& name) const;
    void change(FolderChange folderChange);

    std::filesystem::path folder_;
    std::vector<File> files_;
    std::map<std::string, int> names_;         // the folder as the program sees it
    std::map<std::string, int> durableNames_;  // as the last folder sync left it
    std::vector<FolderChange> pending_;
    std::map<int, Descriptor> open_;
    int nextFd_ = 100;
    std::size_t made_ = 0;
    std::size_t cutAfter_ = static_cast<std::size_t>(-1);
    bool cut_ = false;
    bool syncsIgnored_ = false;
};

}  // namespace StoreTesting

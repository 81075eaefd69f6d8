#include "storage_check.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zorvane {

namespace {

constexpr const char* kRestartAdvice = "; restart the game to keep records again";
// A page of the store's database: the smallest write that must land whole.
constexpr std::size_t kProbeBytes = 4096;

StorageStatus refused(StorageProblem problem) { return {problem, false}; }

StorageProblem problemForError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return StorageProblem::DiskFull;
        case EROFS:
            return StorageProblem::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return StorageProblem::Missing;
        default:
            return StorageProblem::Unwritable;
    }
}

const char* presentPhrase(StorageProblem problem) {
    switch (problem) {
        case StorageProblem::None:
            return "";
        case StorageProblem::DiskFull:
            return "the disk is full";
        case StorageProblem::ReadOnly:
            return "the storage folder is read-only";
        case StorageProblem::Missing:
            return "the storage folder is missing";
        case StorageProblem::Unwritable:
            break;
    }
    return "the storage folder cannot be written";
}

const char* pastPhrase(StorageProblem problem) {
    switch (problem) {
        case StorageProblem::None:
            return "";
        case StorageProblem::DiskFull:
            return "the disk was full earlier";
        case StorageProblem::ReadOnly:
            return "the storage folder was read-only earlier";
        case StorageProblem::Missing:
            return "the storage folder was missing earlier";
        case StorageProblem::Unwritable:
            break;
    }
    return "the storage folder could not be written earlier";
}

// Writes bytes and syncs them, so a disk that takes the name but not the bytes is found too; returns errno.
int fillProbe(int fd) {
    const std::array<char, kProbeBytes> bytes{};
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) return errno;
    // A short write without an error is the disk running out.
    if (static_cast<std::size_t>(written) != bytes.size()) return ENOSPC;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int writeProbe(const std::filesystem::path& probe) {
    // A probe left by an earlier run of the same process id would otherwise look like a refusal.
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const int error = fillProbe(fd);
    ::close(fd);
    ::unlink(probe.c_str());
    return error;
}

}  // namespace

std::string StorageStatus::reason() const {
    if (!isEarlier) return presentPhrase(problem);
    return std::string(pastPhrase(problem)) + kRestartAdvice;
}

nlohmann::json StorageStatus::toJson() const { return {{"canPersist", canPersist()}, {"reason", reason()}}; }

StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes) {
    struct statvfs facts {};
    if (::statvfs(folder.c_str(), &facts) != 0) return refused(problemForError(errno));
    if ((facts.f_flag & ST_RDONLY) != 0) return refused(StorageProblem::ReadOnly);
    if (static_cast<std::uintmax_t>(facts.f_bavail) * facts.f_frsize < spareBytes) {
        return refused(StorageProblem::DiskFull);
    }
    const auto probe = folder / (".storage-probe-" + std::to_string(::getpid()));
    if (const int error = writeProbe(probe); error != 0) return refused(problemForError(error));
    return {};
}

StorageWatch::StorageWatch(std::filesystem::path folder, std::uintmax_t spareBytes)
    : folder_(std::move(folder)), spareBytes_(spareBytes) {}

StorageStatus StorageWatch::status() {
    const StorageStatus now = checkStorageFolder(folder_, spareBytes_);
    if (!now.canPersist()) {
        if (!firstProblem_) firstProblem_ = now.problem;
        return now;
    }
    if (firstProblem_) return {*firstProblem_, true};
    return now;
}

}  // namespace zorvane

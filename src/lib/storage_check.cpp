#include "storage_check.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zorvane {

namespace {

constexpr const char* kDiskFull = "the disk is full";
constexpr const char* kReadOnly = "the storage folder is read-only";
constexpr const char* kMissing = "the storage folder is missing";
constexpr const char* kUnwritable = "the storage folder cannot be written";
// A page of the store's database: the smallest write that must land whole.
constexpr std::size_t kProbeBytes = 4096;

StorageStatus refused(const char* reason) { return {false, reason}; }

const char* reasonForError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return kDiskFull;
        case EROFS:
            return kReadOnly;
        case ENOENT:
        case ENOTDIR:
            return kMissing;
        default:
            return kUnwritable;
    }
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

nlohmann::json StorageStatus::toJson() const { return {{"canPersist", canPersist}, {"reason", reason}}; }

StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes) {
    struct statvfs facts {};
    if (::statvfs(folder.c_str(), &facts) != 0) return refused(reasonForError(errno));
    if ((facts.f_flag & ST_RDONLY) != 0) return refused(kReadOnly);
    if (static_cast<std::uintmax_t>(facts.f_bavail) * facts.f_frsize < spareBytes) return refused(kDiskFull);
    const auto probe = folder / (".storage-probe-" + std::to_string(::getpid()));
    if (const int error = writeProbe(probe); error != 0) return refused(reasonForError(error));
    return {true, ""};
}

}  // namespace zorvane

// The POSIX side of what the disk takes: statvfs for its room and mount, files written, synced and made new, and
// small files read without waiting.
#include "../platform_files.h"
#include "system_error.h"
#include "unique_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

namespace zorvane {

namespace {

constexpr mode_t kProbeMode = 0600;
// As for any file a program saves, the user's umask decides who else may read it.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 4096;

// One name per process: two processes never write the same probe.
std::filesystem::path probePath(const std::filesystem::path& folder) {
    return folder / (".storage-probe-" + std::to_string(::getpid()));
}

Result<void> writeAndSync(const UniqueDescriptor& file, std::size_t bytes) {
    const std::vector<char> zeros(bytes);
    const ssize_t written = ::write(file.get(), zeros.data(), zeros.size());
    if (written < 0) return systemError(errno);
    // A short write without an error is the disk running out.
    if (static_cast<std::size_t>(written) != zeros.size()) return systemError(ENOSPC);
    if (::fsync(file.get()) != 0) return systemError(errno);
    return {};
}

Result<void> writeProbeFile(const std::filesystem::path& path, std::size_t bytes) {
    const UniqueDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kProbeMode));
    if (!file.isOpen()) return systemError(errno);
    return writeAndSync(file, bytes);
}

Error notRegular() { return Error{"it is not a regular file"}; }

Error largerThan(std::size_t limitBytes) { return Error{"it holds more than " + std::to_string(limitBytes) + " bytes"}; }

// Reads until the end of the file, or one byte past the limit, which is enough to know it is too large.
Result<std::string> readUpTo(const UniqueDescriptor& file, std::size_t limitBytes) {
    std::string text;
    std::array<char, kReadChunk> chunk{};
    while (text.size() <= limitBytes) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return systemError(errno);
        if (got == 0) return text;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return largerThan(limitBytes);
}

}  // namespace

Result<DiskFacts> readDiskFacts(const std::filesystem::path& folder) {
    struct statvfs facts {};
    if (::statvfs(folder.c_str(), &facts) != 0) return systemError(errno);
    return DiskFacts{(facts.f_flag & ST_RDONLY) != 0, static_cast<std::uintmax_t>(facts.f_bavail) * facts.f_frsize};
}

Result<void> writeProbe(const std::filesystem::path& folder, std::size_t bytes) {
    const auto probe = probePath(folder);
    // A probe left by an earlier run of the same process id would otherwise look like a refusal.
    ::unlink(probe.c_str());
    const auto written = writeProbeFile(probe, bytes);
    ::unlink(probe.c_str());
    return written;
}

Result<void> createNewFile(const std::filesystem::path& path) {
    const UniqueDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
    if (!file.isOpen()) return systemError(errno);
    return {};
}

// Asked twice: by name, so that a FIFO or a device is never opened at all, and once open, in case another file was
// put under the name in between; opened without waiting, so that even that one cannot hold the caller up.
Result<std::string> readRegularFile(const std::filesystem::path& path, std::size_t limitBytes) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return systemError(errno);
    if (!S_ISREG(facts.st_mode)) return notRegular();
    const UniqueDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen()) return systemError(errno);
    if (::fstat(file.get(), &facts) != 0) return systemError(errno);
    if (!S_ISREG(facts.st_mode)) return notRegular();
    if (static_cast<std::uintmax_t>(facts.st_size) > limitBytes) return largerThan(limitBytes);
    return readUpTo(file, limitBytes);
}

}  // namespace zorvane

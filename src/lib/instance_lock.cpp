#include "instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zorvane {

namespace {

constexpr mode_t kLockFileMode = 0600;

std::string reason(int error) { return std::generic_category().message(error); }

bool isDiskRefusingWrites(int error) { return error == EROFS || error == ENOSPC || error == EDQUOT; }

}  // namespace

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& file) {
    // Read-only is enough for flock and still opens a lock file kept on a read-only disk. Close-on-exec, so
    // the web view's helper processes never inherit the lock and hold it after this process has gone.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (descriptor < 0) {
        const int error = errno;
        return Error{"cannot open the lock file " + file.string() + ": " + reason(error),
                     isDiskRefusingWrites(error) ? ErrorKind::storageTakesNoWrites : ErrorKind::failure};
    }
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return InstanceLock(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
        return Error{"another process holds the lock on " + file.string(), ErrorKind::lockHeld};
    }
    return Error{"cannot lock " + file.string() + ": " + reason(error)};
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

// Closing the only descriptor of the open file releases its lock.
void InstanceLock::release() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

}  // namespace zorvane

#include "instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zorvane {

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

}  // namespace

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& folder) {
    // A folder opens read-only, which is all flock needs, on any disk. Close-on-exec, so the web view's helper
    // processes never inherit the lock and hold it after this process has gone.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        return Error{"cannot open the folder " + folder.string() + " to lock it: " + reason(error)};
    }
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return InstanceLock(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
        return Error{"another process holds the lock on " + folder.string(), ErrorKind::lockHeld};
    }
    return Error{"cannot lock " + folder.string() + ": " + reason(error)};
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

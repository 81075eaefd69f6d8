// The POSIX side of a held folder: a descriptor of the folder itself, and flock on it.
#include "../platform_files.h"
#include "system_error.h"
#include "unique_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace zorvane {

struct HeldFolder::Handle {
    UniqueDescriptor descriptor;
};

// A folder opens read-only, which is all flock needs, on any disk. Close-on-exec, so the web view's helper
// processes never inherit the descriptor, nor the lock on it, and hold it after this process has gone.
Result<HeldFolder> HeldFolder::open(const std::filesystem::path& folder) {
    UniqueDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen()) return systemError(errno);
    return HeldFolder(std::make_unique<Handle>(Handle{std::move(descriptor)}));
}

HeldFolder::HeldFolder(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
HeldFolder::HeldFolder(HeldFolder&& other) noexcept = default;
HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept = default;
HeldFolder::~HeldFolder() = default;

// The same folder when both name the same inode of the same disk; a removed folder keeps its inode while held, so
// one made again under the name, which the disk could give the freed number, is never taken for it.
bool HeldFolder::isStillAt(const std::filesystem::path& folder) const {
    struct stat held {};
    struct stat named {};
    if (::fstat(handle_->descriptor.get(), &held) != 0 || held.st_nlink == 0) return false;
    if (::stat(folder.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// flock locks belong to the open file description, which only this object's descriptor holds; closing it
// releases the lock.
Result<void> HeldFolder::lockExclusively() {
    int locked;
    do {
        locked = ::flock(handle_->descriptor.get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) return systemError(errno);
    return {};
}

}  // namespace zorvane

#include "instance_lock.h"

namespace zorvane {

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& folder) {
    auto held = HeldFolder::open(folder);
    if (!held) {
        return Error{"cannot open the folder " + folder.string() + " to lock it: " + held.error().message,
                     held.error().kind};
    }
    if (const auto locked = held->lockExclusively(); !locked) {
        if (locked.error().kind == ErrorKind::lockHeld) {
            return Error{"another process holds the lock on " + folder.string(), ErrorKind::lockHeld};
        }
        return Error{"cannot lock " + folder.string() + ": " + locked.error().message, locked.error().kind};
    }
    return InstanceLock(std::move(*held));
}

}  // namespace zorvane

#include "instance_lock.h"

namespace zorvane {

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& folder) {
    auto held = HeldFolder::open(folder);
    if (!held) {
        return shownError({wording("cannot open the folder {folder} to lock it: {detail}"),
                           {{"folder", folder.string()}, {"detail", held.error().message}}},
                          held.error().kind);
    }
    if (const auto locked = held->lockExclusively(); !locked) {
        if (locked.error().kind == ErrorKind::lockHeld) {
            return Error{"another process holds the lock on " + folder.string(), ErrorKind::lockHeld};
        }
        return shownError({wording("cannot lock {folder}: {detail}"), {{"folder", folder.string()}, {"detail", locked.error().message}}},
                          locked.error().kind);
    }
    return InstanceLock(std::move(*held));
}

}  // namespace zorvane

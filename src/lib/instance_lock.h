#pragma once

// One writer per user: an exclusive kernel lock (flock) on the storage folder itself, through a descriptor of
// the folder, held while the object lives. No file is made for it, so there is nothing to delete, replace or
// point elsewhere while a copy runs, and a disk with no room left still takes the lock. The kernel drops it
// when the holder's process ends, however it ends, so a copy that crashed or was killed never blocks the next.

#include "result.h"

#include <filesystem>

namespace zorvane {

class InstanceLock {
public:
    // A lock another process holds is an error of kind lockHeld; a folder that cannot be opened (missing, not a
    // folder, not readable by this user) is a failure naming it.
    static Result<InstanceLock> acquire(const std::filesystem::path& folder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
    void release();

    int descriptor_ = -1;
};

}  // namespace zorvane

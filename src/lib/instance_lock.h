#pragma once

// One writer per user: an exclusive kernel lock on the storage folder itself, held open while the object lives.
// No file is made for it, so there is nothing to delete, replace or point elsewhere while a copy runs, and a disk
// with no room left still takes the lock. The kernel drops it when the holder's process ends, however it ends,
// so a copy that crashed or was killed never blocks the next.

#include "platform_files.h"
#include "result.h"

#include <filesystem>
#include <utility>

namespace zorvane {

class InstanceLock {
public:
    // A lock another process holds is an error of kind lockHeld; a folder that cannot be opened (missing, not a
    // folder, not readable by this user) is an error naming it.
    static Result<InstanceLock> acquire(const std::filesystem::path& folder);

private:
    explicit InstanceLock(HeldFolder folder) : folder_(std::move(folder)) {}

    HeldFolder folder_;  // the lock lasts as long as the folder is held
};

}  // namespace zorvane

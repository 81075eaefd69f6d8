#pragma once

// One writer per user: an exclusive kernel lock (flock) on a file in the storage folder, held while the
// object lives. The kernel drops it when the holder's process ends, however it ends, so a copy that crashed
// or was killed never blocks the next start; the file it leaves behind means nothing by itself.

#include "result.h"

#include <filesystem>

namespace zorvane {

class InstanceLock {
public:
    // Creates the file when it is missing. A lock another process holds is an error of kind lockHeld; a
    // missing file that a read-only or full disk cannot take is one of kind storageTakesNoWrites.
    static Result<InstanceLock> acquire(const std::filesystem::path& file);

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

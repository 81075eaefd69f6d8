#pragma once

// One writer per user and storage folder, under two locks held while the object lives. The system drops both when
// the holder's process ends, however it ends, so a copy that crashed or was killed never blocks the next. Neither
// makes a file, so there is nothing to delete, replace or point elsewhere while a copy runs, and a disk with no
// room left still takes them.
// - A kernel lock on the folder itself, which finds the same folder under any path it is reached by.
// - A name held for the user and the folder's path, which outlasts the folder: a copy started after the folder was
//   removed makes it again, and the first lock alone would let it lock that new folder and run beside this one.
//   The system keeps such names apart per network namespace, so a copy in a sandbox with a network of its own
//   meets only the folder's lock.

#include "platform_files.h"
#include "result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zorvane {

class InstanceLock {
public:
    // A lock another process of this user holds is an error of kind lockHeld; a folder that cannot be opened
    // (missing, not a folder, not readable by this user) is an error naming it.
    static Result<InstanceLock> acquire(const std::filesystem::path& folder);

    // Why the name is not held, when it could not be (another user's process may take it first): only the folder
    // is locked then, and a second copy started after the folder was removed would run beside this one.
    std::optional<std::string> warning() const;

private:
    InstanceLock(HeldFolder folder, Result<HeldName> name) : folder_(std::move(folder)), name_(std::move(name)) {}

    HeldFolder folder_;  // the folder's lock lasts as long as the folder is held
    Result<HeldName> name_;
};

}  // namespace zorvane

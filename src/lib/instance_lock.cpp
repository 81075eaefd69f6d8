#include "instance_lock.h"

#include <system_error>

namespace zorvane {

namespace {

// The folder's own path with every link followed, so that two spellings of one place give one name. It is asked
// of the folder just opened; one removed meanwhile is named as it was given.
std::string nameKey(const std::filesystem::path& folder) {
    std::error_code failed;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, failed);
    return (failed ? std::filesystem::absolute(folder, failed).lexically_normal() : resolved).string();
}

Error heldByAnother(const std::filesystem::path& folder) {
    return Error{"another process holds the lock on " + folder.string(), ErrorKind::lockHeld};
}

}  // namespace

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& folder) {
    auto held = HeldFolder::open(folder);
    if (!held) {
        return shownError({wording("cannot open the folder {folder} to lock it: {detail}"),
                           {{"folder", folder.string()}, {"detail", held.error().message}}},
                          held.error().kind);
    }
    // Any other failure to hold the name leaves the folder's lock to keep a second copy out, as it does unless
    // the folder is removed; another user must not be able to keep this one's game from starting.
    auto name = HeldName::claim(nameKey(folder));
    if (!name && name.error().kind == ErrorKind::lockHeld) return heldByAnother(folder);
    if (const auto locked = held->lockExclusively(); !locked) {
        if (locked.error().kind == ErrorKind::lockHeld) return heldByAnother(folder);
        return shownError({wording("cannot lock {folder}: {detail}"), {{"folder", folder.string()}, {"detail", locked.error().message}}},
                          locked.error().kind);
    }
    return InstanceLock(std::move(*held), std::move(name));
}

std::optional<std::string> InstanceLock::warning() const {
    if (name_) return std::nullopt;
    return name_.error().message +
           "; only the storage folder is locked, so removing it while the game runs would let a second copy start";
}

}  // namespace zorvane

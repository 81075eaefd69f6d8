#pragma once

// What the core needs of the system beyond std::filesystem: a folder held open and locked, a name only one
// process holds, what the disk under a folder takes, a file made only if its name is free, and a small file read
// without waiting on it. The platform's back end gives them (posix/ on Linux); their errors carry the kind a
// caller acts on.

#include "result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zorvane {

// A folder held open, so that it is the same folder while held, even if another is made under its name.
class HeldFolder {
public:
    // Fails with kind missing when no folder is at the path.
    static Result<HeldFolder> open(const std::filesystem::path& folder);

    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    // Whether the held folder is still in place at that path: not removed, and not replaced by another.
    bool isStillAt(const std::filesystem::path& folder) const;
    // An exclusive lock on the folder, held until this object lets the folder go, and dropped by the system
    // when the process ends however it ends. Does not wait: fails with kind lockHeld when another holds it.
    Result<void> lockExclusively();

private:
    struct Handle;
    explicit HeldFolder(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
};

// A name one process of this user holds at a time, kept by the system rather than on a disk: no file or folder
// removed or made again touches it, and the system lets it go when the holder's process ends however it ends.
// Another user's process may take a name first (such names have no owner), which keeps no copy of this user's out.
class HeldName {
public:
    // Claims the name made from `key` and this user. Fails with kind lockHeld when a process of this user holds
    // it; with a failure when another user's process does, or holds it in a way this program never does.
    static Result<HeldName> claim(std::string_view key);

    HeldName(HeldName&& other) noexcept;
    HeldName& operator=(HeldName&& other) noexcept;
    HeldName(const HeldName&) = delete;
    HeldName& operator=(const HeldName&) = delete;
    ~HeldName();

private:
    struct Handle;
    explicit HeldName(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
};

struct DiskFacts {
    bool isReadOnly = false;
    std::uintmax_t availableBytes = 0;  // what this user may still write
};

Result<DiskFacts> readDiskFacts(const std::filesystem::path& folder);

// Writes `bytes` bytes into a new file in the folder, syncs them and removes the file again, so that a disk
// that takes a name but not the bytes is found too, and a read-only mount or a full disk even by root, whom
// file permissions do not stop.
Result<void> writeProbe(const std::filesystem::path& folder, std::size_t bytes);

// Makes an empty file under that name, or fails with kind alreadyExists when the name is taken, even by a file
// made at the same moment by another.
Result<void> createNewFile(const std::filesystem::path& path);

// The whole text of a regular file (a link to one is followed) of at most `limitBytes`, for what the program reads
// as it starts, which nothing may hold up: a FIFO or a device is refused without waiting on a writer, and a larger
// file is refused without reading it. Fails with kind missing when nothing is at the path.
Result<std::string> readRegularFile(const std::filesystem::path& path, std::size_t limitBytes);

}  // namespace zorvane

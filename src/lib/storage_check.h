#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zorvane {

// Room the records' store needs beyond what it holds: one more write of the largest list the web view's
// storage quota allows, and its journal beside it.
inline constexpr std::uintmax_t kStorageSpareBytes = 12 * 1024 * 1024;

enum class StorageProblem { None, DiskFull, ReadOnly, Missing, Unwritable };

struct StorageStatus {
    StorageProblem problem = StorageProblem::None;
    bool isEarlier = false;  // the problem was seen earlier in the run and the folder has recovered since

    bool canPersist() const { return problem == StorageProblem::None; }
    // A plain phrase for the page: "the disk is full"; empty when the records can be kept.
    std::string reason() const;
    nlohmann::json toJson() const;
};

// Whether records written into the folder now will still be there after a restart: the folder takes a
// new file and keeps at least `spareBytes` free. A small probe file is written and removed, so a read-only
// mount or a full disk is found even by root, whom file permissions do not stop.
StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes = kStorageSpareBytes);

// The storage folder's state through one run of the program. The web view batches storage writes into a
// transaction; one that fails to commit on a full or read-only disk can leave every later write of the
// run unwritten, even once room comes back. So after one refusal the records count as kept again only
// after a restart.
class StorageWatch {
public:
    explicit StorageWatch(std::filesystem::path folder, std::uintmax_t spareBytes = kStorageSpareBytes);
    StorageStatus status();

private:
    std::filesystem::path folder_;
    std::uintmax_t spareBytes_;
    std::optional<StorageProblem> firstProblem_;
};

}  // namespace zorvane

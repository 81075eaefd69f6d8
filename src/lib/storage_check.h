#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace zorvane {

// Room the records' store needs beyond what it holds: one more write of the largest list the web view's
// storage quota allows, and its journal beside it.
inline constexpr std::uintmax_t kStorageSpareBytes = 12 * 1024 * 1024;

struct StorageStatus {
    bool canPersist = false;
    std::string reason;  // a plain phrase for the page, empty when canPersist

    nlohmann::json toJson() const;
};

// Whether records written into the folder now will still be there after a restart: the folder takes a
// new file and keeps at least `spareBytes` free. A small probe file is written and removed, so a read-only
// mount or a full disk is found even by root, whom file permissions do not stop.
StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes = kStorageSpareBytes);

}  // namespace zorvane

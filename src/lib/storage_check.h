#pragma once

#include "off_thread.h"
#include "page_message.h"
#include "platform_files.h"
#include "result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

// Room the records' store needs beyond what it holds: one more write of the largest list the web view's
// storage quota allows, and its journal beside it.
inline constexpr std::uintmax_t kStorageSpareBytes = 12 * 1024 * 1024;
// How long one check of the folder answers every question: a check writes and syncs a page, and a burst of
// questions must not each pay for one.
inline constexpr std::chrono::milliseconds kStorageAnswerReuse{1000};

struct StorageStatus {
    std::optional<ErrorKind> problem;  // why records written now would be lost; nothing when they are kept
    bool isEarlier = false;  // the problem was seen earlier in the run and the folder has recovered since
    std::uintmax_t spareBytes = kStorageSpareBytes;  // the room a lowSpace problem says is lacking

    bool canPersist() const { return !problem.has_value(); }
    // Why, in words for the page: "the disk is full"; nothing when the records can be kept.
    std::optional<PageMessage> reason() const;
    nlohmann::json toJson() const;
};

// Whether records written into the folder now will still be there after a restart: the folder takes a
// new file and keeps at least `spareBytes` free. A small probe file is written and removed, so a read-only
// mount or a full disk is found even by root, whom file permissions do not stop.
StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes = kStorageSpareBytes);

// The storage folder's state through one run of the program, asked from the main thread and answered there.
// The web view batches storage writes into a transaction; one that fails to commit on a full or read-only disk
// can leave every later write of the run unwritten, even once room comes back. So after one refusal the
// records count as kept again only after a restart. The web view keeps its files open in a folder of its own
// inside the storage folder: once that folder is removed, whatever is written lands in files nobody will read,
// so it counts as a refusal too, even if a folder of that name comes back.
class StorageWatch {
public:
    using Clock = std::chrono::steady_clock;
    using Deliver = std::function<void(const StorageStatus&)>;

    // `webStorage` is watched from now on when it is there now: on a first start the web view has not made it.
    StorageWatch(std::filesystem::path folder, std::filesystem::path webStorage, OffThreadRunner& runner,
                 std::uintmax_t spareBytes = kStorageSpareBytes, std::function<Clock::time_point()> now = Clock::now);
    StorageWatch(const StorageWatch&) = delete;
    StorageWatch& operator=(const StorageWatch&) = delete;

    // Delivers at once an answer from a check begun less than kStorageAnswerReuse ago; otherwise after the
    // next check, run off the main thread and shared by every question asked until it ends.
    void status(Deliver deliver);

private:
    void startCheck();
    void finishCheck(const StorageStatus& now, Clock::time_point began);
    StorageStatus judged(const StorageStatus& now);
    bool hasFreshAnswer() const;

    std::filesystem::path folder_;
    std::filesystem::path webStorage_;
    std::shared_ptr<const HeldFolder> heldWebStorage_;
    OffThreadRunner& runner_;
    std::uintmax_t spareBytes_;
    std::function<Clock::time_point()> now_;
    // The last refusal, not the first: a disk filling up is short of room before it is full, and "full" is
    // what the person saw last.
    std::optional<ErrorKind> latestProblem_;
    std::optional<StorageStatus> lastAnswer_;
    Clock::time_point lastBegan_{};
    bool isChecking_ = false;
    std::vector<Deliver> waiting_;
    // A check still running when the watch goes delivers to nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zorvane

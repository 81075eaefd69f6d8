#include "storage_check.h"

namespace zorvane {

namespace {

// A page of the store's database: the smallest write that must land whole.
constexpr std::size_t kProbeBytes = 4096;
constexpr std::uintmax_t kBytesPerMegabyte = 1024 * 1024;

StorageStatus refused(ErrorKind problem, std::uintmax_t spareBytes) { return {problem, false, spareBytes}; }

// Whole wordings rather than a phrase and an ending joined, so that a translation may word each its own way.
PageMessage presentReason(ErrorKind problem, std::uintmax_t spareBytes) {
    switch (problem) {
        case ErrorKind::diskFull:
            return {wording("the disk is full")};
        case ErrorKind::lowSpace:
            return {wording("the disk has less than {megabytes} MB free"), {{"megabytes", spareBytes / kBytesPerMegabyte}}};
        case ErrorKind::recordsRemoved:
            return {wording("the folder of saved records was removed; restart the game to keep records again")};
        case ErrorKind::readOnly:
            return {wording("the storage folder is read-only")};
        case ErrorKind::missing:
            return {wording("the storage folder is missing")};
        case ErrorKind::failure:
        case ErrorKind::lockHeld:
        case ErrorKind::noDisplay:
        case ErrorKind::alreadyExists:
            break;
    }
    return {wording("the storage folder cannot be written")};
}

PageMessage pastReason(ErrorKind problem, std::uintmax_t spareBytes) {
    switch (problem) {
        case ErrorKind::diskFull:
            return {wording("the disk was full earlier; restart the game to keep records again")};
        case ErrorKind::lowSpace:
            return {wording("the disk had less than {megabytes} MB free earlier; restart the game to keep records again"),
                    {{"megabytes", spareBytes / kBytesPerMegabyte}}};
        case ErrorKind::recordsRemoved:
            return {wording("the folder of saved records was removed earlier; restart the game to keep records again")};
        case ErrorKind::readOnly:
            return {wording("the storage folder was read-only earlier; restart the game to keep records again")};
        case ErrorKind::missing:
            return {wording("the storage folder was missing earlier; restart the game to keep records again")};
        case ErrorKind::failure:
        case ErrorKind::lockHeld:
        case ErrorKind::noDisplay:
        case ErrorKind::alreadyExists:
            break;
    }
    return {wording("the storage folder could not be written earlier; restart the game to keep records again")};
}

// The folder takes a new file but keeps less room than the store may need: the probe tells that from a
// disk that takes nothing more at all.
ErrorKind spaceProblem(const std::filesystem::path& folder) {
    const auto written = writeProbe(folder, kProbeBytes);
    return written ? ErrorKind::lowSpace : written.error().kind;
}

std::shared_ptr<const HeldFolder> holdIfThere(const std::filesystem::path& folder) {
    auto held = HeldFolder::open(folder);
    if (!held) return nullptr;
    return std::make_shared<const HeldFolder>(std::move(*held));
}

}  // namespace

std::optional<PageMessage> StorageStatus::reason() const {
    if (!problem) return std::nullopt;
    return isEarlier ? pastReason(*problem, spareBytes) : presentReason(*problem, spareBytes);
}

nlohmann::json StorageStatus::toJson() const {
    const auto why = reason();
    if (!why) return {{"canPersist", true}};
    return {{"canPersist", false}, {"reason", why->toJson()}};
}

StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes) {
    const auto disk = readDiskFacts(folder);
    if (!disk) return refused(disk.error().kind, spareBytes);
    if (disk->isReadOnly) return refused(ErrorKind::readOnly, spareBytes);
    if (disk->availableBytes < spareBytes) return refused(spaceProblem(folder), spareBytes);
    if (const auto written = writeProbe(folder, kProbeBytes); !written) return refused(written.error().kind, spareBytes);
    return {std::nullopt, false, spareBytes};
}

StorageWatch::StorageWatch(std::filesystem::path folder, std::filesystem::path webStorage, OffThreadRunner& runner,
                           std::uintmax_t spareBytes, std::function<Clock::time_point()> now)
    : folder_(std::move(folder)),
      webStorage_(std::move(webStorage)),
      heldWebStorage_(holdIfThere(webStorage_)),
      runner_(runner),
      spareBytes_(spareBytes),
      now_(std::move(now)) {}

void StorageWatch::status(Deliver deliver) {
    if (hasFreshAnswer()) {
        deliver(*lastAnswer_);
        return;
    }
    waiting_.push_back(std::move(deliver));
    if (!isChecking_) startCheck();
}

bool StorageWatch::hasFreshAnswer() const { return lastAnswer_ && now_() - lastBegan_ < kStorageAnswerReuse; }

// The worker gets copies of what it reads, so nothing it touches is shared with the main thread.
void StorageWatch::startCheck() {
    isChecking_ = true;
    const Clock::time_point began = now_();
    auto outcome = std::make_shared<StorageStatus>();
    runner_.run(
        [outcome, folder = folder_, webStorage = webStorage_, held = heldWebStorage_, spare = spareBytes_] {
            if (held && !held->isStillAt(webStorage)) {
                *outcome = refused(ErrorKind::recordsRemoved, spare);
            } else {
                *outcome = checkStorageFolder(folder, spare);
            }
        },
        [this, alive = std::weak_ptr<bool>(alive_), outcome, began] {
            if (!alive.expired()) finishCheck(*outcome, began);
        });
}

void StorageWatch::finishCheck(const StorageStatus& now, Clock::time_point began) {
    isChecking_ = false;
    lastAnswer_ = judged(now);
    lastBegan_ = began;
    auto waiting = std::exchange(waiting_, {});
    for (const auto& deliver : waiting) deliver(*lastAnswer_);
}

StorageStatus StorageWatch::judged(const StorageStatus& now) {
    if (!now.canPersist()) {
        latestProblem_ = now.problem;
        return now;
    }
    if (latestProblem_) return {*latestProblem_, true, spareBytes_};
    return now;
}

}  // namespace zorvane

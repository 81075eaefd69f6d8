#include "storage_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zorvane {

namespace {

constexpr const char* kRestartAdvice = "; restart the game to keep records again";
// A page of the store's database: the smallest write that must land whole.
constexpr std::size_t kProbeBytes = 4096;
constexpr std::uintmax_t kBytesPerMegabyte = 1024 * 1024;

StorageStatus refused(StorageProblem problem, std::uintmax_t spareBytes) { return {problem, false, spareBytes}; }

std::string spareMegabytes(std::uintmax_t spareBytes) { return std::to_string(spareBytes / kBytesPerMegabyte) + " MB"; }

StorageProblem problemForError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return StorageProblem::DiskFull;
        case EROFS:
            return StorageProblem::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return StorageProblem::Missing;
        default:
            return StorageProblem::Unwritable;
    }
}

std::string presentPhrase(StorageProblem problem, std::uintmax_t spareBytes) {
    switch (problem) {
        case StorageProblem::None:
            return "";
        case StorageProblem::DiskFull:
            return "the disk is full";
        case StorageProblem::LowSpace:
            return "the disk has less than " + spareMegabytes(spareBytes) + " free";
        case StorageProblem::RecordsRemoved:
            return "the folder of saved records was removed; restart the game to keep records again";
        case StorageProblem::ReadOnly:
            return "the storage folder is read-only";
        case StorageProblem::Missing:
            return "the storage folder is missing";
        case StorageProblem::Unwritable:
            break;
    }
    return "the storage folder cannot be written";
}

std::string pastPhrase(StorageProblem problem, std::uintmax_t spareBytes) {
    switch (problem) {
        case StorageProblem::None:
            return "";
        case StorageProblem::DiskFull:
            return "the disk was full earlier";
        case StorageProblem::LowSpace:
            return "the disk had less than " + spareMegabytes(spareBytes) + " free earlier";
        case StorageProblem::RecordsRemoved:
            return "the folder of saved records was removed earlier";
        case StorageProblem::ReadOnly:
            return "the storage folder was read-only earlier";
        case StorageProblem::Missing:
            return "the storage folder was missing earlier";
        case StorageProblem::Unwritable:
            break;
    }
    return "the storage folder could not be written earlier";
}

// Writes bytes and syncs them, so a disk that takes the name but not the bytes is found too; returns errno.
int fillProbe(int fd) {
    const std::array<char, kProbeBytes> bytes{};
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) return errno;
    // A short write without an error is the disk running out.
    if (static_cast<std::size_t>(written) != bytes.size()) return ENOSPC;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int writeProbe(const std::filesystem::path& probe) {
    // A probe left by an earlier run of the same process id would otherwise look like a refusal.
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const int error = fillProbe(fd);
    ::close(fd);
    ::unlink(probe.c_str());
    return error;
}

// The folder takes a new file but keeps less room than the store may need: the probe tells that from a
// disk that takes nothing more at all.
StorageProblem spaceProblem(const std::filesystem::path& probe) {
    const int error = writeProbe(probe);
    if (error == 0) return StorageProblem::LowSpace;
    return problemForError(error);
}

bool hasRoom(const struct statvfs& facts, std::uintmax_t spareBytes) {
    return static_cast<std::uintmax_t>(facts.f_bavail) * facts.f_frsize >= spareBytes;
}

}  // namespace

std::string StorageStatus::reason() const {
    if (!isEarlier) return presentPhrase(problem, spareBytes);
    return pastPhrase(problem, spareBytes) + kRestartAdvice;
}

nlohmann::json StorageStatus::toJson() const { return {{"canPersist", canPersist()}, {"reason", reason()}}; }

StorageStatus checkStorageFolder(const std::filesystem::path& folder, std::uintmax_t spareBytes) {
    struct statvfs facts {};
    if (::statvfs(folder.c_str(), &facts) != 0) return refused(problemForError(errno), spareBytes);
    if ((facts.f_flag & ST_RDONLY) != 0) return refused(StorageProblem::ReadOnly, spareBytes);
    const auto probe = folder / (".storage-probe-" + std::to_string(::getpid()));
    if (!hasRoom(facts, spareBytes)) return refused(spaceProblem(probe), spareBytes);
    if (const int error = writeProbe(probe); error != 0) return refused(problemForError(error), spareBytes);
    return {StorageProblem::None, false, spareBytes};
}

std::shared_ptr<const HeldFolder> HeldFolder::open(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    return std::make_shared<const HeldFolder>(descriptor);
}

HeldFolder::~HeldFolder() { ::close(descriptor_); }

bool HeldFolder::isStillAt(const std::filesystem::path& folder) const {
    struct stat held {};
    struct stat named {};
    if (::fstat(descriptor_, &held) != 0 || held.st_nlink == 0) return false;
    if (::stat(folder.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

StorageWatch::StorageWatch(std::filesystem::path folder, std::filesystem::path webStorage, OffThreadRunner& runner,
                           std::uintmax_t spareBytes, std::function<Clock::time_point()> now)
    : folder_(std::move(folder)),
      webStorage_(std::move(webStorage)),
      heldWebStorage_(HeldFolder::open(webStorage_)),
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
                *outcome = refused(StorageProblem::RecordsRemoved, spare);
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

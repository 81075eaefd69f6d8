#include "commands.h"
#include "storage_check.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

constexpr const char* kSmallDiskOptions = "size=1m,mode=0700";
constexpr const char* kLargerDiskOptions = "size=4m,mode=0700";
constexpr std::uintmax_t kTwoMegabytes = 2 * 1024 * 1024;
constexpr const char* kRestartAdvice = "; restart the game to keep records again";

// The reason as the program's output and an English page give it.
std::string reasonOf(const StorageStatus& status) { return status.reason() ? status.reason()->filled() : ""; }

fs::path testFolder(const std::string& kind) {
    return fs::temp_directory_path() / ("zorvane-storage-" + kind + "-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Keeps each check until the test lets it run, so a test sees what is answered while one is under way.
class HeldRunner final : public OffThreadRunner {
public:
    void run(Job work, Job deliver) override { jobs_.emplace_back(std::move(work), std::move(deliver)); }
    std::size_t pending() const { return jobs_.size(); }
    void finishAll() {
        for (auto& [work, deliver] : std::exchange(jobs_, {})) {
            work();
            deliver();
        }
    }

private:
    std::vector<std::pair<Job, Job>> jobs_;
};

struct FakeClock {
    StorageWatch::Clock::time_point now{};
    std::function<StorageWatch::Clock::time_point()> reader() {
        return [this] { return now; };
    }
};

// Every answer the watch delivers, in order.
struct Answers {
    std::vector<StorageStatus> delivered;
    StorageWatch::Deliver collector() {
        return [this](const StorageStatus& status) { delivered.push_back(status); };
    }
};

// Asks once and lets any check run: the answer the page would get.
StorageStatus answerOf(StorageWatch& watch, HeldRunner& runner) {
    Answers answers;
    watch.status(answers.collector());
    runner.finishAll();
    EXPECT_EQ(answers.delivered.size(), 1u);
    return answers.delivered.empty() ? StorageStatus{} : answers.delivered.back();
}

class StorageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testFolder("plain");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    StorageWatch watchOf(const fs::path& folder, std::uintmax_t spare = 0) {
        return StorageWatch(folder, folder / "storage", runner_, spare, clock_.reader());
    }
    fs::path folder_;
    HeldRunner runner_;
    FakeClock clock_;
};

// A 1 MiB tmpfs of the test's own; skipped where mounting is not allowed.
class SmallDisk : public StorageFolder {
protected:
    void SetUp() override {
        folder_ = testFolder("tmpfs");
        fs::create_directories(folder_);
        if (::mount("zorvane-test", folder_.c_str(), "tmpfs", 0, kSmallDiskOptions) != 0) {
            fs::remove(folder_);
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        fs::remove_all(folder_);
    }
    // Writes until the disk refuses another byte.
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    }
    void remount(unsigned long flags, const char* options = kSmallDiskOptions) const {
        ASSERT_EQ(::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | flags, options), 0);
    }
    bool mounted_ = false;
};

}  // namespace

TEST_F(StorageFolder, AWritableFolderWithRoomCanPersistAndKeepsNoProbe) {
    const auto status = checkStorageFolder(folder_, 0);
    EXPECT_TRUE(status.canPersist());
    EXPECT_EQ(reasonOf(status), "");
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StorageFolder, AProbeLeftBehindByAnEarlierRunDoesNotCountAsARefusal) {
    std::ofstream(folder_ / (".storage-probe-" + std::to_string(::getpid()))) << "left";
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StorageFolder, AMissingFolderCannotPersist) {
    const auto status = checkStorageFolder(folder_ / "absent", 0);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(reasonOf(status), "the storage folder is missing");
}

TEST_F(StorageFolder, TheCommandAnswersForTheFolderItWasGivenOnceItsCheckEnds) {
    StorageWatch kept = watchOf(folder_);
    StorageWatch missing = watchOf(folder_ / "absent");
    std::vector<nlohmann::json> replies;
    const auto collect = [&replies](Result<nlohmann::json> reply) { replies.push_back(reply ? *reply : nullptr); };
    handleCommand("storageStatus", nlohmann::json::object(), CommandContext{kept, {}}, collect);
    handleCommand("storageStatus", nlohmann::json::object(), CommandContext{missing, {}}, collect);
    EXPECT_TRUE(replies.empty()) << "answered before the check ran";
    runner_.finishAll();
    const nlohmann::json missingReason = {{"id", "the storage folder is missing"}, {"params", nlohmann::json::object()}};
    EXPECT_EQ(replies, (std::vector<nlohmann::json>{{{"canPersist", true}},
                                                    {{"canPersist", false}, {"reason", missingReason}}}));
    handleCommand("greet", {{"name", "Ada"}}, CommandContext{kept, {}}, collect);
    ASSERT_EQ(replies.size(), 3u) << "a command that waits on nothing answers at once";
    EXPECT_EQ(replies.back(), "Hello, Ada! You've been greeted from C++!");
    EXPECT_FALSE(handleCommand("storageStatus", nlohmann::json::object()))
        << "without the running host's folder there is no answer";
}

TEST_F(StorageFolder, QuestionsAskedWhileACheckRunsShareIt) {
    StorageWatch watch = watchOf(folder_);
    Answers answers;
    for (int ask = 0; ask < 3; ++ask) watch.status(answers.collector());
    EXPECT_EQ(runner_.pending(), 1u);
    EXPECT_TRUE(answers.delivered.empty());
    runner_.finishAll();
    ASSERT_EQ(answers.delivered.size(), 3u);
    for (const auto& status : answers.delivered) EXPECT_TRUE(status.canPersist());
}

// Its age counts from when the check began: what it found may have changed any time after.
TEST_F(StorageFolder, AnAnswerServesForASecondFromWhenItsCheckBegan) {
    StorageWatch watch = watchOf(folder_);
    Answers answers;
    watch.status(answers.collector());
    clock_.now += std::chrono::milliseconds(400);
    runner_.finishAll();
    const std::pair<int, std::size_t> asks[] = {{599, 0}, {1, 1}};  // ms later, checks started by asking then
    for (const auto& [later, checks] : asks) {
        clock_.now += std::chrono::milliseconds(later);
        const std::size_t before = answers.delivered.size();
        watch.status(answers.collector());
        EXPECT_EQ(runner_.pending(), checks) << later;
        EXPECT_EQ(answers.delivered.size(), before + 1 - checks) << later;
    }
    runner_.finishAll();
    EXPECT_EQ(answers.delivered.size(), 3u);
}

TEST_F(StorageFolder, ARefusalSeenInTheRunHoldsUntilARestartWithItsCauseInThePast) {
    const auto folder = folder_ / "later";
    StorageWatch watch = watchOf(folder);
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), "the storage folder is missing");
    fs::create_directories(folder);
    ASSERT_TRUE(checkStorageFolder(folder, 0).canPersist());
    for (int ask = 0; ask < 2; ++ask) {
        clock_.now += kStorageAnswerReuse;
        const auto status = answerOf(watch, runner_);
        EXPECT_FALSE(status.canPersist());
        EXPECT_EQ(reasonOf(status), std::string("the storage folder was missing earlier") + kRestartAdvice);
    }
    StorageWatch nextRun = watchOf(folder);
    EXPECT_TRUE(answerOf(nextRun, runner_).canPersist()) << "a new run starts trusting the folder again";
}

// The web view's files stay open in its folder; once that is removed, what it writes is lost at the next start.
TEST_F(StorageFolder, TheWebViewsFolderRemovedKeepsNothingEvenWhenMadeAgain) {
    const fs::path webStorage = folder_ / "storage";
    fs::create_directories(webStorage / "origin");
    StorageWatch watch = watchOf(folder_);
    EXPECT_TRUE(answerOf(watch, runner_).canPersist());
    fs::remove_all(webStorage);
    const std::string removed = "the folder of saved records was removed" + std::string(kRestartAdvice);
    for (const char* when : {"removed", "made again"}) {
        clock_.now += kStorageAnswerReuse;
        const auto status = answerOf(watch, runner_);
        EXPECT_FALSE(status.canPersist()) << when;
        EXPECT_EQ(reasonOf(status), removed) << when;
        fs::create_directories(webStorage);
    }
}

// On a first start the web view makes its folder only once it runs; none there at first is nothing lost.
TEST_F(StorageFolder, TheWebViewsFolderIsWatchedOnlyOnceItWasThere) {
    StorageWatch watch = watchOf(folder_);
    fs::create_directories(folder_ / "storage");
    EXPECT_TRUE(answerOf(watch, runner_).canPersist());
    fs::remove(folder_ / "storage");
    clock_.now += kStorageAnswerReuse;
    EXPECT_TRUE(answerOf(watch, runner_).canPersist());
}

TEST_F(SmallDisk, AFullDiskIsFoundByTheProbeWhateverTheSpareRoomAsked) {
    StorageWatch watch = watchOf(folder_);
    EXPECT_TRUE(answerOf(watch, runner_).canPersist());
    fill();
    for (const std::uintmax_t spare : {std::uintmax_t{0}, kTwoMegabytes}) {
        const auto status = checkStorageFolder(folder_, spare);
        EXPECT_FALSE(status.canPersist());
        EXPECT_EQ(reasonOf(status), "the disk is full") << spare;
    }
    clock_.now += kStorageAnswerReuse;
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), "the disk is full");
    fs::remove(folder_ / "filler");
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    clock_.now += kStorageAnswerReuse;
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), std::string("the disk was full earlier") + kRestartAdvice);
}

// A disk that still takes a write is not full, only short of the room the store may need.
TEST_F(SmallDisk, LessRoomThanTheSpareIsSaidAsSuch) {
    StorageWatch watch = watchOf(folder_, kTwoMegabytes);
    const auto status = answerOf(watch, runner_);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(reasonOf(status), "the disk has less than 2 MB free");
    EXPECT_EQ(status.reason()->params, (nlohmann::json{{"megabytes", 2}})) << "the page writes the number its own way";
    EXPECT_TRUE(fs::is_empty(folder_));
    remount(0, kLargerDiskOptions);
    clock_.now += kStorageAnswerReuse;
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), std::string("the disk had less than 2 MB free earlier") + kRestartAdvice);
}

// A disk filling up is short of room before it is full; once freed, the run is told of the full disk it saw last.
TEST_F(SmallDisk, TheRefusalToldOfLaterIsTheLastOneSeen) {
    StorageWatch watch = watchOf(folder_, kTwoMegabytes);
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), "the disk has less than 2 MB free");
    fill();
    clock_.now += kStorageAnswerReuse;
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), "the disk is full");
    fs::remove(folder_ / "filler");
    remount(0, kLargerDiskOptions);
    clock_.now += kStorageAnswerReuse;
    EXPECT_EQ(reasonOf(answerOf(watch, runner_)), std::string("the disk was full earlier") + kRestartAdvice);
}

TEST_F(SmallDisk, AReadOnlyMountCannotPersistEvenForRoot) {
    remount(MS_RDONLY);
    const auto status = checkStorageFolder(folder_, 0);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(reasonOf(status), "the storage folder is read-only");
    remount(0);
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    EXPECT_TRUE(fs::is_empty(folder_));
}

#include "commands.h"
#include "storage_check.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <vector>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

constexpr const char* kSmallDiskOptions = "size=1m,mode=0700";

fs::path testFolder(const std::string& kind) {
    return fs::temp_directory_path() / ("zorvane-storage-" + kind + "-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class StorageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testFolder("plain");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// A 1 MiB tmpfs of the test's own; skipped where mounting is not allowed.
class SmallDisk : public ::testing::Test {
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
    void remount(unsigned long flags) const {
        ASSERT_EQ(::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | flags, kSmallDiskOptions), 0);
    }
    fs::path folder_;
    bool mounted_ = false;
};

}  // namespace

TEST_F(StorageFolder, AWritableFolderWithRoomCanPersistAndKeepsNoProbe) {
    const auto status = checkStorageFolder(folder_, 0);
    EXPECT_TRUE(status.canPersist());
    EXPECT_EQ(status.reason(), "");
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StorageFolder, LessFreeSpaceThanTheSpareRoomIsAFullDisk) {
    const auto status = checkStorageFolder(folder_, std::numeric_limits<std::uintmax_t>::max());
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(status.reason(), "the disk is full");
}

TEST_F(StorageFolder, AProbeLeftBehindByAnEarlierRunDoesNotCountAsARefusal) {
    std::ofstream(folder_ / (".storage-probe-" + std::to_string(::getpid()))) << "left";
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StorageFolder, AMissingFolderCannotPersist) {
    const auto status = checkStorageFolder(folder_ / "absent", 0);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(status.reason(), "the storage folder is missing");
}

TEST_F(StorageFolder, TheCommandAnswersForTheFolderItWasGiven) {
    StorageWatch kept(folder_);
    EXPECT_EQ(*handleCommand("storageStatus", nlohmann::json::object(), CommandContext{kept}),
              (nlohmann::json{{"canPersist", true}, {"reason", ""}}));
    StorageWatch missing(folder_ / "absent");
    EXPECT_EQ(*handleCommand("storageStatus", nlohmann::json::object(), CommandContext{missing}),
              (nlohmann::json{{"canPersist", false}, {"reason", "the storage folder is missing"}}));
    EXPECT_FALSE(handleCommand("storageStatus", nlohmann::json::object()))
        << "without the running host's folder there is no answer";
}

TEST_F(StorageFolder, ARefusalSeenInTheRunHoldsUntilARestartWithItsCauseInThePast) {
    const auto folder = folder_ / "later";
    StorageWatch watch(folder, 0);
    EXPECT_EQ(watch.status().reason(), "the storage folder is missing");
    fs::create_directories(folder);
    ASSERT_TRUE(checkStorageFolder(folder, 0).canPersist());
    for (int ask = 0; ask < 2; ++ask) {
        const auto status = watch.status();
        EXPECT_FALSE(status.canPersist());
        EXPECT_EQ(status.reason(), "the storage folder was missing earlier; restart the game to keep records again");
    }
    EXPECT_TRUE(StorageWatch(folder, 0).status().canPersist()) << "a new run starts trusting the folder again";
}

TEST_F(SmallDisk, AFullDiskIsFoundByTheProbeWhateverTheSpareRoomAsked) {
    StorageWatch watch(folder_, 0);
    EXPECT_TRUE(watch.status().canPersist());
    fill();
    const auto status = checkStorageFolder(folder_, 0);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(status.reason(), "the disk is full");
    EXPECT_EQ(watch.status().reason(), "the disk is full");
    fs::remove(folder_ / "filler");
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    EXPECT_EQ(watch.status().reason(), "the disk was full earlier; restart the game to keep records again");
}

TEST_F(SmallDisk, AReadOnlyMountCannotPersistEvenForRoot) {
    remount(MS_RDONLY);
    const auto status = checkStorageFolder(folder_, 0);
    EXPECT_FALSE(status.canPersist());
    EXPECT_EQ(status.reason(), "the storage folder is read-only");
    remount(0);
    EXPECT_TRUE(checkStorageFolder(folder_, 0).canPersist());
    EXPECT_TRUE(fs::is_empty(folder_));
}

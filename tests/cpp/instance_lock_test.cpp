#include "instance_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

// What a second process met when it asked for the lock.
struct Attempt {
    bool acquired = false;
    ErrorKind kind = ErrorKind::failure;
    std::string message;
};

void writeAll(int descriptor, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t written = ::write(descriptor, text.data() + sent, text.size() - sent);
        if (written <= 0) return;
        sent += static_cast<std::size_t>(written);
    }
}

std::string readAll(int descriptor) {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// flock locks belong to an open file description, so another process is what a second copy of the game is.
// The child reports one line: "+" when it got the lock, else its error's kind as a digit and the message.
Attempt attemptInAnotherProcess(const fs::path& file) {
    int channel[2];
    if (::pipe(channel) != 0) return {false, ErrorKind::failure, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const auto lock = InstanceLock::acquire(file);
        writeAll(channel[1], lock ? std::string("+")
                                  : std::to_string(static_cast<int>(lock.error().kind)) + lock.error().message);
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::string report = readAll(channel[0]);
    ::close(channel[0]);
    waitFor(child);
    if (report == "+") return {true, ErrorKind::failure, ""};
    if (report.empty()) return {false, ErrorKind::failure, "the child said nothing"};
    return {false, static_cast<ErrorKind>(report[0] - '0'), report.substr(1)};
}

class LockFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zorvane-lock-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path file(const char* name = "instance.lock") const { return folder_ / name; }
    fs::path folder_;
};

}  // namespace

TEST_F(LockFolder, AnotherProcessIsRefusedWhileItIsHeldAndSaysSo) {
    const auto held = InstanceLock::acquire(file());
    ASSERT_TRUE(held.ok()) << held.error().message;
    const Attempt second = attemptInAnotherProcess(file());
    EXPECT_FALSE(second.acquired);
    EXPECT_EQ(second.kind, ErrorKind::lockHeld) << second.message;
    EXPECT_EQ(second.message, "another process holds the lock on " + file().string());
}

TEST_F(LockFolder, ReleasedWhenItsHolderIsDestroyed) {
    {
        const auto held = InstanceLock::acquire(file());
        ASSERT_TRUE(held.ok()) << held.error().message;
        ASSERT_FALSE(attemptInAnotherProcess(file()).acquired);
    }
    EXPECT_TRUE(attemptInAnotherProcess(file()).acquired);
}

TEST_F(LockFolder, AMoveHandsTheLockOnAndAnAssignmentReleasesWhatItReplaces) {
    auto first = InstanceLock::acquire(file("first.lock"));
    auto second = InstanceLock::acquire(file("second.lock"));
    ASSERT_TRUE(first.ok() && second.ok());
    std::optional<InstanceLock> kept(std::move(*first));
    first = Error{"moved away"};  // destroys the moved-from lock, which must not release it
    EXPECT_FALSE(attemptInAnotherProcess(file("first.lock")).acquired);

    *second = std::move(*kept);
    EXPECT_TRUE(attemptInAnotherProcess(file("second.lock")).acquired);
    EXPECT_FALSE(attemptInAnotherProcess(file("first.lock")).acquired);
    kept.reset();
    EXPECT_FALSE(attemptInAnotherProcess(file("first.lock")).acquired);
    second = Error{"gone"};
    EXPECT_TRUE(attemptInAnotherProcess(file("first.lock")).acquired);
}

// However the holder ends, its file stays behind and must not keep the next copy out.
TEST_F(LockFolder, AFileLeftByADeadHolderDoesNotBlock) {
    const std::pair<const char*, int> endings[] = {{"exits without releasing", 0}, {"is killed", SIGKILL}};
    for (const auto& [ending, signal] : endings) {
        const pid_t child = ::fork();
        if (child == 0) {
            const auto lock = InstanceLock::acquire(file());
            if (!lock) ::_exit(2);
            if (signal != 0) ::raise(signal);
            ::_exit(0);
        }
        const int status = waitFor(child);
        ASSERT_TRUE(signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                : WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << ending;
        ASSERT_TRUE(fs::exists(file())) << ending;
        const auto next = InstanceLock::acquire(file());
        EXPECT_TRUE(next.ok()) << ending << ": " << next.error().message;
    }
}

TEST_F(LockFolder, AnEmptyFileAlreadyThereIsNoLock) {
    std::ofstream(file()) << "";
    const auto lock = InstanceLock::acquire(file());
    EXPECT_TRUE(lock.ok());
}

// The web view starts helper programs; one that inherited the lock would hold it after this process ended.
TEST_F(LockFolder, AProgramStartedByTheHolderDoesNotInheritIt) {
    std::optional<InstanceLock> held;
    {
        auto lock = InstanceLock::acquire(file());
        ASSERT_TRUE(lock.ok()) << lock.error().message;
        held.emplace(std::move(*lock));
    }
    // The forked copy shares the lock until it runs the other program; a close-on-exec pipe ends exactly then.
    int started[2];
    ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(started[1]);
    readAll(started[0]);
    ::close(started[0]);
    held.reset();
    const Attempt next = attemptInAnotherProcess(file());
    ::kill(helper, SIGKILL);
    waitFor(helper);
    EXPECT_TRUE(next.acquired) << next.message;
}

TEST_F(LockFolder, AFileThatCannotBeOpenedIsAFailureNamingIt) {
    fs::create_directories(file("a-folder"));
    const fs::path unusable[] = {folder_ / "missing" / "instance.lock", file("a-folder")};
    for (const auto& path : unusable) {
        const auto lock = InstanceLock::acquire(path);
        ASSERT_FALSE(lock.ok()) << path;
        EXPECT_EQ(lock.error().kind, ErrorKind::failure) << path;
        EXPECT_NE(lock.error().message.find(path.string()), std::string::npos) << lock.error().message;
    }
}

// The game still opens on a disk that takes no writes; the lock says why it could not be made.
TEST_F(LockFolder, ADiskThatTakesNoNewFileSaysSo) {
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const auto lock = InstanceLock::acquire(file());
    ::umount(folder_.c_str());
    ASSERT_FALSE(lock.ok());
    EXPECT_EQ(lock.error().kind, ErrorKind::storageTakesNoWrites) << lock.error().message;
}

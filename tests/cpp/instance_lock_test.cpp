#include "instance_lock.h"
#include "scratch_folder.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// The name a copy holds for a storage folder, spelt out here so that a build that names it otherwise, and would
// miss the copy an older build started, fails.
std::string heldNameFor(const fs::path& folder) {
    g_autofree gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, fs::canonical(folder).c_str(), -1);
    return "zorvane/" + std::to_string(::geteuid()) + "/" + digest;
}

// A process that binds the name before the game does, listening or not, under another user's id when one is
// given; it keeps the name until the returned descriptor is closed, and is then waited for.
struct Squatter {
    pid_t pid = -1;
    int keep = -1;
    bool isHolding = false;

    Squatter(const std::string& name, bool listens, std::optional<uid_t> user) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(2);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0) ::_exit(3);
            if (listens && ::listen(socket, 1) != 0) ::_exit(4);
            writeAll(ready[1], "+");
            ::close(ready[1]);
            readAll(release[0]);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        keep = release[1];
        isHolding = readAll(ready[0]) == "+";
        ::close(ready[0]);
    }
    ~Squatter() {
        if (keep >= 0) ::close(keep);
        if (pid > 0) waitFor(pid);
    }
};

class LockFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratchFolder("lock");
        fs::create_directories(folder());
    }
    void TearDown() override { fs::remove_all(root_); }
    // The storage folder a copy locks; the root beside it stands for everything outside.
    fs::path folder(const char* name = "storage") const { return root_ / name; }
    fs::path root_;
};

}  // namespace

TEST_F(LockFolder, AnotherProcessIsRefusedWhileItIsHeldAndSaysSo) {
    const auto held = InstanceLock::acquire(folder());
    ASSERT_TRUE(held.ok()) << held.error().message;
    const Attempt second = attemptInAnotherProcess(folder());
    EXPECT_FALSE(second.acquired);
    EXPECT_EQ(second.kind, ErrorKind::lockHeld) << second.message;
    EXPECT_EQ(second.message, "another process holds the lock on " + folder().string());
}

TEST_F(LockFolder, ReleasedWhenItsHolderIsDestroyed) {
    {
        const auto held = InstanceLock::acquire(folder());
        ASSERT_TRUE(held.ok()) << held.error().message;
        ASSERT_FALSE(attemptInAnotherProcess(folder()).acquired);
    }
    EXPECT_TRUE(attemptInAnotherProcess(folder()).acquired);
}

TEST_F(LockFolder, AMoveHandsTheLockOnAndAnAssignmentReleasesWhatItReplaces) {
    fs::create_directories(folder("first"));
    fs::create_directories(folder("second"));
    auto first = InstanceLock::acquire(folder("first"));
    auto second = InstanceLock::acquire(folder("second"));
    ASSERT_TRUE(first.ok() && second.ok());
    std::optional<InstanceLock> kept(std::move(*first));
    first = Error{"moved away"};  // destroys the moved-from lock, which must not release it
    EXPECT_FALSE(attemptInAnotherProcess(folder("first")).acquired);

    *second = std::move(*kept);
    EXPECT_TRUE(attemptInAnotherProcess(folder("second")).acquired);
    EXPECT_FALSE(attemptInAnotherProcess(folder("first")).acquired);
    kept.reset();
    EXPECT_FALSE(attemptInAnotherProcess(folder("first")).acquired);
    second = Error{"gone"};
    EXPECT_TRUE(attemptInAnotherProcess(folder("first")).acquired);
}

// Also after the folder was made again, where only the name the holder held is left to block the next.
TEST_F(LockFolder, AHolderThatEndedDoesNotBlock) {
    const struct {
        const char* ending;
        int signal;
        bool folderReplaced;
    } endings[] = {{"exits without releasing", 0, false},
                   {"is killed", SIGKILL, false},
                   {"exits without releasing after its folder was made again", 0, true},
                   {"is killed after its folder was made again", SIGKILL, true}};
    for (const auto& [ending, signal, folderReplaced] : endings) {
        const pid_t child = ::fork();
        if (child == 0) {
            const auto lock = InstanceLock::acquire(folder());
            if (!lock) ::_exit(2);
            if (folderReplaced) {
                fs::remove_all(folder());
                fs::create_directories(folder());
            }
            if (signal != 0) ::raise(signal);
            ::_exit(0);
        }
        const int status = waitFor(child);
        ASSERT_TRUE(signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                : WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << ending;
        const auto next = InstanceLock::acquire(folder());
        EXPECT_TRUE(next.ok()) << ending << ": " << next.error().message;
    }
}

// A person may remove the storage folder, or move it aside, while the game runs; the next start makes it again.
// The second holder is another copy of the game, or this one asking twice; either reaches the folder by its own
// path or through a link on the way.
TEST_F(LockFolder, TheFolderRemovedOrMovedAsideAndMadeAgainStaysHeld) {
    fs::create_directory_symlink(root_, folder("link"));
    const fs::path throughLink = folder("link") / "storage";
    const struct {
        const char* change;
        bool isRemoved;
    } changes[] = {{"removed", true}, {"moved aside", false}};
    for (const auto& [change, isRemoved] : changes) {
        SCOPED_TRACE(change);
        fs::create_directories(folder());
        std::optional<Result<InstanceLock>> held(InstanceLock::acquire(folder()));
        ASSERT_TRUE(held->ok()) << held->error().message;
        if (isRemoved) {
            fs::remove_all(folder());
        } else {
            fs::rename(folder(), folder("moved"));
        }
        fs::create_directories(folder());

        const Attempt another = attemptInAnotherProcess(folder());
        EXPECT_FALSE(another.acquired);
        EXPECT_EQ(another.kind, ErrorKind::lockHeld) << another.message;
        EXPECT_EQ(another.message, "another process holds the lock on " + folder().string());
        const Attempt linked = attemptInAnotherProcess(throughLink);
        EXPECT_FALSE(linked.acquired) << "through a link";
        EXPECT_EQ(linked.kind, ErrorKind::lockHeld) << linked.message;
        const auto again = InstanceLock::acquire(folder());
        ASSERT_FALSE(again.ok()) << "asked twice in one process";
        EXPECT_EQ(again.error().kind, ErrorKind::lockHeld) << again.error().message;

        held.reset();
        const Attempt next = attemptInAnotherProcess(folder());
        EXPECT_TRUE(next.acquired) << "once the holder let go: " << next.message;
        fs::remove_all(folder("moved"));
    }
}

// Such names have no owner, so anyone may bind this user's first; the game then starts under the folder's lock
// alone, which still keeps a second copy out while the folder stays, and says what it lacks.
TEST_F(LockFolder, ANameTakenByAnotherKeepsNoCopyOutAndTheFolderLockStands) {
    constexpr uid_t kNobody = 65534;
    const struct {
        const char* holder;
        bool listens;
        std::optional<uid_t> user;
        const char* said;
    } holders[] = {{"a socket of this user that does not listen", false, std::nullopt,
                    "a process that does not answer holds the name @"},
                   {"another user's listening process", true, kNobody, "another user's process holds the name @"}};
    for (const auto& [holder, listens, user, said] : holders) {
        SCOPED_TRACE(holder);
        if (user && ::geteuid() != 0) GTEST_SKIP() << "taking another user's id needs root";
        const std::string name = heldNameFor(folder());
        const Squatter squatter(name, listens, user);
        ASSERT_TRUE(squatter.isHolding);

        const auto held = InstanceLock::acquire(folder());
        ASSERT_TRUE(held.ok()) << held.error().message;
        EXPECT_EQ(held->warning(), std::string(said) + name +
                                       "; only the storage folder is locked, so removing it while the game runs "
                                       "would let a second copy start");
        const Attempt second = attemptInAnotherProcess(folder());
        EXPECT_FALSE(second.acquired);
        EXPECT_EQ(second.kind, ErrorKind::lockHeld) << second.message;
    }
}

TEST_F(LockFolder, AHeldNameWarnsOfNothing) {
    const auto held = InstanceLock::acquire(folder());
    ASSERT_TRUE(held.ok()) << held.error().message;
    EXPECT_EQ(held->warning(), std::nullopt);
}

// People delete files that look stale, and anyone may put a file or a link where a lock file would be.
TEST_F(LockFolder, WhateverHappensToTheFilesInTheFolderItStaysHeld) {
    std::ofstream(folder() / "instance.lock") << "";
    const auto held = InstanceLock::acquire(folder());
    ASSERT_TRUE(held.ok()) << held.error().message;
    fs::remove(folder() / "instance.lock");
    EXPECT_FALSE(attemptInAnotherProcess(folder()).acquired) << "after the old lock file was deleted";
    std::ofstream(folder() / "instance.lock") << "";
    EXPECT_FALSE(attemptInAnotherProcess(folder()).acquired) << "after a new lock file was made";
    fs::remove(folder() / "instance.lock");
    fs::create_symlink(root_ / "elsewhere", folder() / "instance.lock");
    EXPECT_FALSE(attemptInAnotherProcess(folder()).acquired) << "with a link where the file was";
}

// Nothing is written, so a link in the folder leads nowhere and a disk with no room left still takes the lock.
TEST_F(LockFolder, NothingIsMadeInsideTheFolderOrThroughALinkInIt) {
    fs::create_symlink(root_ / "outside.lock", folder() / "instance.lock");
    const auto held = InstanceLock::acquire(folder());
    ASSERT_TRUE(held.ok()) << held.error().message;
    EXPECT_FALSE(fs::exists(root_ / "outside.lock"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

// The web view starts helper programs; one that inherited the lock would hold it after this process ended.
TEST_F(LockFolder, AProgramStartedByTheHolderDoesNotInheritIt) {
    std::optional<InstanceLock> held;
    {
        auto lock = InstanceLock::acquire(folder());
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
    const Attempt next = attemptInAnotherProcess(folder());
    ::kill(helper, SIGKILL);
    waitFor(helper);
    EXPECT_TRUE(next.acquired) << next.message;
}

// Never taken for another copy's lock, which would tell the person to close a window that is not there.
TEST_F(LockFolder, AFolderThatCannotBeOpenedIsAnErrorNamingIt) {
    std::ofstream(folder("a-file")) << "";
    const fs::path unusable[] = {folder("missing"), folder("a-file")};
    for (const auto& path : unusable) {
        const auto lock = InstanceLock::acquire(path);
        ASSERT_FALSE(lock.ok()) << path;
        EXPECT_EQ(lock.error().kind, ErrorKind::missing) << path;
        EXPECT_EQ(lock.error().message.rfind("cannot open the folder " + path.string() + " to lock it: ", 0), 0u)
            << lock.error().message;
    }
}

// A disk that takes no new file (no room for one, or read-only) still opens the game, under the lock.
TEST_F(LockFolder, ADiskThatTakesNoNewFileStillTakesTheLock) {
    const std::pair<unsigned long, const char*> disks[] = {{0, "size=64k,nr_inodes=1"}, {MS_RDONLY, "size=64k"}};
    for (const auto& [flags, options] : disks) {
        if (::mount("zorvane-test", folder().c_str(), "tmpfs", flags, options) != 0) {
            GTEST_SKIP() << "mounting a tmpfs needs root";
        }
        std::optional<Result<InstanceLock>> held(InstanceLock::acquire(folder()));
        const bool isHeld = held->ok();
        const Attempt second = attemptInAnotherProcess(folder());
        held.reset();
        ::umount2(folder().c_str(), MNT_DETACH);
        ASSERT_TRUE(isHeld) << options;
        EXPECT_FALSE(second.acquired) << options;
        EXPECT_EQ(second.kind, ErrorKind::lockHeld) << options << ": " << second.message;
    }
}

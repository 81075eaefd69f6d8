#include "gtk/helper_processes.h"
#include "posix/process.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

pid_t startChild(std::chrono::milliseconds lifetime) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::usleep(static_cast<useconds_t>(std::chrono::microseconds(lifetime).count()));
        ::_exit(0);
    }
    return child;
}

// Always ready to run, as a timer re-armed at once is; it lets go only after `readyFor`.
guint addAlwaysReadySource(std::chrono::seconds readyFor) {
    auto* until = new std::chrono::steady_clock::time_point(std::chrono::steady_clock::now() + readyFor);
    return g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
            const auto& end = *static_cast<std::chrono::steady_clock::time_point*>(data);
            return std::chrono::steady_clock::now() < end ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        until, [](gpointer data) { delete static_cast<std::chrono::steady_clock::time_point*>(data); });
}

void reap(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
}

constexpr const char* kSleepProgram = "/bin/sleep";
constexpr const char* kSleepName = "sleep";

// A sandbox as WebKit starts a helper in: a child that waits on the program it starts, here sleep.
pid_t startSandboxedSleep() {
    const pid_t sandbox = ::fork();
    if (sandbox == 0) {
        const pid_t inside = ::fork();
        if (inside == 0) {
            ::execl(kSleepProgram, kSleepName, "60", nullptr);
            ::_exit(127);
        }
        reap(inside);
        ::_exit(0);
    }
    return sandbox;
}

std::vector<RunningProcess> below() {
    const auto running = runningProcesses();
    const auto ids = descendantsOf(running, ownProcessId());
    std::vector<RunningProcess> found;
    for (const auto& process : running) {
        if (std::find(ids.begin(), ids.end(), process.id) != ids.end()) found.push_back(process);
    }
    return found;
}

// Anywhere: a process whose sandbox has ended is no longer below this one, but may run on.
bool isRunning(int id) {
    const auto running = runningProcesses();
    return std::any_of(running.begin(), running.end(), [id](const RunningProcess& process) { return process.id == id; });
}

// Once the sandboxed program runs as itself, not yet as the copy of this one it starts as; gives its id.
int sleepingOne() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& process : below()) {
            if (process.program == kSleepName) return process.id;
        }
        ::usleep(10'000);
    }
    return 0;
}

}  // namespace

TEST(HelperProcesses, ThoseThatEndSoonAreWaitedForAndAnEndedOneNeedNotBeReaped) {
    const pid_t soon = startChild(300ms);
    ASSERT_TRUE(hasRunningChildren());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitForChildrenToEnd(10s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(hasRunningChildren()) << "the child is ended, though nobody reaped it yet";
    reap(soon);
}

TEST(HelperProcesses, OneThatDoesNotEndIsGivenUpOnAtTheLimit) {
    const pid_t stuck = startChild(60s);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForChildrenToEnd(300ms));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 5s);
    ::kill(stuck, SIGKILL);
    reap(stuck);
    EXPECT_FALSE(hasRunningChildren());
}

TEST(HelperProcesses, AMainLoopThatIsAlwaysBusyDoesNotHoldTheWaitPastTheLimit) {
    const pid_t stuck = startChild(60s);
    const guint busy = addAlwaysReadySource(20s);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForChildrenToEnd(300ms));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    g_source_remove(busy);
    ::kill(stuck, SIGKILL);
    reap(stuck);
}

TEST(HelperProcesses, OneThatRunsTheProgramIsEndedWithItsSandboxEvenStoppedAndOthersAreLeft) {
    const pid_t sandbox = startSandboxedSleep();
    const int sleeping = sleepingOne();
    ASSERT_NE(sleeping, 0);
    const pid_t other = startChild(60s);

    EXPECT_EQ(endHelpersRunning(kSleepName, WhichToEnd::stopped, 5s), 0u) << "one that runs is not ended as stopped";
    EXPECT_TRUE(isRunning(sleeping));
    ::kill(sleeping, SIGSTOP);
    EXPECT_EQ(endHelpersRunning(kSleepName, WhichToEnd::stopped, 5s), 2u);
    EXPECT_FALSE(isRunning(sandbox));
    EXPECT_FALSE(isRunning(sleeping));
    EXPECT_TRUE(isRunning(other)) << "a helper running another program is left to end by itself";
    EXPECT_EQ(endHelpersRunning(kSleepName, WhichToEnd::every, 5s), 0u) << "nothing is left to end";

    ::kill(other, SIGKILL);
    reap(other);
    reap(sandbox);
}

TEST(HelperProcesses, EveryHelperCanBeEndedAtOnce) {
    const pid_t sandbox = startSandboxedSleep();
    const int sleeping = sleepingOne();
    ASSERT_NE(sleeping, 0);
    const pid_t other = startChild(60s);
    ::kill(other, SIGSTOP);

    EXPECT_EQ(endEveryHelper(5s), 3u);
    for (const int id : {static_cast<int>(sandbox), sleeping, static_cast<int>(other)}) EXPECT_FALSE(isRunning(id)) << id;
    EXPECT_FALSE(hasRunningChildren());
    reap(other);
    reap(sandbox);
}

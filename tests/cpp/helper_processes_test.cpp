#include "gtk/helper_processes.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

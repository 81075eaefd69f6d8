#include "gtk/helper_processes.h"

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

#include "answer_from_copy.h"
#include "posix/process.h"
#include "posix/quit_signals.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

constexpr auto kAnswerLimit = 20s;

// In a copy of the test process: a copy that ends with status 0 before it answers gives an empty answer.
std::string outcomeOf(int signal, bool isHeldBack, bool isTaken) {
    const auto outcome = answerFromCopy(
        [=] {
            if (isHeldBack) {
                const sigset_t quitSignals = quitSignalSet();
                pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
                ::raise(signal);
            }
            if (isTaken) endAtOnceOnQuitSignals();
            ::raise(signal);
            return std::string("went on");
        },
        kAnswerLimit);
    return outcome ? "ended with status 0, saying \"" + *outcome + "\"" : outcome.error().message;
}

}  // namespace

TEST(QuitSignals, EndTheProcessAtOnceWithStatusZeroEvenWhenHeldBackUntilThen) {
    for (const int signal : kQuitSignals) {
        EXPECT_EQ(outcomeOf(signal, false, true), "ended with status 0, saying \"\"") << signal;
        EXPECT_EQ(outcomeOf(signal, true, true), "ended with status 0, saying \"\"") << signal << ", held back";
        EXPECT_EQ(outcomeOf(signal, false, false), "it ended before it answered") << signal << ", by its default";
    }
}

// The copy waits on something that never answers while the original is ended, as a quit signal ends it at once.
TEST(ProcessCopy, ACopyDoesNotOutliveTheOriginal) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t original = ::fork();
    if (original == 0) {
        ::close(channel[0]);
        const auto unused = answerFromCopy(
            [&channel] {
                const int self = ownProcessId();
                (void)!::write(channel[1], &self, sizeof self);
                ::sleep(60);
                return std::string("late");
            },
            60s);
        ::_exit(unused ? 0 : 1);
    }
    ::close(channel[1]);
    int copy = 0;
    ASSERT_EQ(::read(channel[0], &copy, sizeof copy), static_cast<ssize_t>(sizeof copy));
    ::close(channel[0]);
    ::kill(original, SIGKILL);
    int status = 0;
    ::waitpid(original, &status, 0);

    const auto isCopyRunning = [copy] {
        for (const auto& process : runningProcesses()) {
            if (process.id == copy) return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (isCopyRunning() && std::chrono::steady_clock::now() < deadline) ::usleep(10'000);
    EXPECT_FALSE(isCopyRunning());
}

#include "crash_reloads.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

struct Crash {
    std::chrono::milliseconds at;  // since the window opened
    bool reloads;
};

struct Case {
    const char* name;
    std::vector<Crash> crashes;
};

}  // namespace

TEST(CrashReloadLimiter, AllowsThreeReloadsInAnyMinute) {
    const Case cases[] = {
        {"three at once", {{0s, true}, {0s, true}, {0s, true}}},
        {"the fourth at once is refused", {{0s, true}, {0s, true}, {0s, true}, {0s, false}, {0s, false}}},
        {"the fourth within the minute is refused", {{0s, true}, {20s, true}, {40s, true}, {59'999ms, false}}},
        {"a minute after the first, one more", {{0s, true}, {20s, true}, {40s, true}, {60s, true}, {61s, false}}},
        {"refusals use none of the budget", {{0s, true}, {1s, true}, {2s, true}, {30s, false}, {61s, true}, {62s, true}}},
        {"spread out, never refused", {{0s, true}, {30s, true}, {60s, true}, {90s, true}, {120s, true}, {150s, true}}},
        {"a burst long after quiet ones",
         {{0s, true}, {10min, true}, {10min + 1s, true}, {10min + 2s, true}, {10min + 3s, false}}},
    };
    for (const auto& [name, crashes] : cases) {
        auto now = CrashReloadLimiter::Clock::time_point{} + 1h;
        const auto start = now;
        CrashReloadLimiter limiter([&now] { return now; });
        for (const auto& [at, reloads] : crashes) {
            now = start + at;
            EXPECT_EQ(limiter.allowReload(), reloads) << name << ", crash at " << at.count() << " ms";
        }
    }
}

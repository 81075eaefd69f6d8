#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>

namespace zorvane {

// How many times the window may reload the page after its web process ends: a page that keeps crashing the
// process would otherwise reload forever, so past the budget the window shows an error page instead.
class CrashReloadLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr std::size_t kMaxReloads = 3;
    static constexpr Clock::duration kWindow = std::chrono::minutes(1);

    explicit CrashReloadLimiter(Now now = Clock::now) : now_(std::move(now)) {}

    // Whether one more reload fits in the budget now; a reload it allows is counted.
    bool allowReload();

private:
    Now now_;
    std::deque<Clock::time_point> reloads_;  // the allowed reloads still inside the window, oldest first
};

}  // namespace zorvane

#include "crash_reloads.h"

namespace zorvane {

bool CrashReloadLimiter::allowReload() {
    const auto now = now_();
    while (!reloads_.empty() && now - reloads_.front() >= kWindow) reloads_.pop_front();
    if (reloads_.size() >= kMaxReloads) return false;
    reloads_.push_back(now);
    return true;
}

}  // namespace zorvane

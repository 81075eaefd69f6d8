#pragma once

// Work that must not hold up the window: done on another thread, its outcome handed back on the main one.

#include <functional>

namespace zorvane {

class OffThreadRunner {
public:
    using Job = std::function<void()>;

    virtual ~OffThreadRunner() = default;
    // Runs `work` on another thread and, once it has finished, `deliver` on the main thread. `work` must not
    // throw, and must touch only what it owns or what nothing else touches until `deliver` runs.
    virtual void run(Job work, Job deliver) = 0;
};

}  // namespace zorvane

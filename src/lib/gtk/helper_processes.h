#pragma once

// The web view's helpers (its network and web processes) are this process's children and may still write the
// records after the window is gone, so whatever guards the records waits for them before it lets go.

#include <chrono>

namespace zorvane {

// Whether a child of this process still runs; one that has ended but not been reaped runs no more.
bool hasRunningChildren();

// Waits until no child of this process runs, at most `limit`, handling the main loop's pending events
// meanwhile; answers whether they all ended.
bool waitForChildrenToEnd(std::chrono::milliseconds limit);

}  // namespace zorvane

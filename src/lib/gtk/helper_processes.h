#pragma once

// The web view's helpers (its network and web processes, and the sandboxes they run in) are this process's
// children and may still write the records after the window is gone, so whatever guards the records waits for
// them before it lets go; one that does not end by itself is ended.

#include "../process_tree.h"

#include <chrono>
#include <cstddef>
#include <string_view>

namespace zorvane {

// Whether a child of this process still runs; one that has ended but not been reaped runs no more.
bool hasRunningChildren();

// Waits until no child of this process runs, at most `limit`, handling the main loop's pending events
// meanwhile; answers whether they all ended.
bool waitForChildrenToEnd(std::chrono::milliseconds limit);

// Ends at once each process below this one that runs `program`, with the branch it hangs on below this process
// (the sandbox it was started in), and waits as waitForChildrenToEnd does until those are gone, at most `limit`;
// with `stopped`, only those of them that are stopped. Answers how many processes it ended.
std::size_t endHelpersRunning(std::string_view program, WhichToEnd which, std::chrono::milliseconds limit);

// The same for every process below this one.
std::size_t endEveryHelper(std::chrono::milliseconds limit);

}  // namespace zorvane

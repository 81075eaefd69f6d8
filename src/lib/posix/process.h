#pragma once

// What the platform back end asks of this process: the processes it started.

#include "../process_tree.h"

#include <vector>

namespace zorvane {

int ownProcessId();

// The processes that run now, as the system's process table lists them; one that has ended, reaped or not, runs
// no more and is left out.
std::vector<RunningProcess> runningProcesses();

// Ends the process at once: it cannot refuse, not even while stopped. One that ended meanwhile is left be.
void endAtOnce(int id);

}  // namespace zorvane

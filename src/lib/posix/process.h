#pragma once

// What the platform back end asks of this process: work done in a copy of it, and the processes it started.

#include "../process_tree.h"
#include "../result.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {

// Runs `work` in a forked copy of this process and returns the text it gave; whatever the work starts (threads,
// connections, drivers) ends with the copy, which never outlives this process. An error when the copy crashed or
// gave no answer within `limit`.
// The copy runs only the calling thread: `work` must not need a lock another thread may have held when it was
// made (the C library's own, such as malloc's, are safe).
Result<std::string> answerFromCopy(const std::function<std::string()>& work, std::chrono::milliseconds limit);

int ownProcessId();

// The processes that run now, as the system's process table lists them; one that has ended, reaped or not, runs
// no more and is left out.
std::vector<RunningProcess> runningProcesses();

// Ends the process at once: it cannot refuse, not even while stopped. One that ended meanwhile is left be.
void endAtOnce(int id);

}  // namespace zorvane

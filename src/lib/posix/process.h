#pragma once

// What the platform back end asks of this process: work done in a copy of it, a fresh start of it, and the
// processes it started.

#include "../process_tree.h"
#include "../result.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Runs `work` in a forked copy of this process and returns the text it gave; whatever the work starts (threads,
// connections, drivers) ends with the copy, which never outlives this process. An error when the copy crashed or
// gave no answer within `limit`.
// The copy runs only the calling thread: `work` must not need a lock another thread may have held when it was
// made (the C library's own, such as malloc's, are safe).
Result<std::string> answerFromCopy(const std::function<std::string()>& work, std::chrono::milliseconds limit);

// Replaces this process with a fresh start of the same program, with the same arguments and pid, and this
// environment plus `name`=`value`; the new start has the variable from its first instruction, so no thread ever
// sees the environment change. Returns only when that cannot be done, with why.
Result<void> restartWith(std::string_view name, std::string_view value);

int ownProcessId();

// The processes that run now, as the system's process table lists them; one that has ended, reaped or not, runs
// no more and is left out.
std::vector<RunningProcess> runningProcesses();

// Ends the process at once: it cannot refuse, not even while stopped. One that ended meanwhile is left be.
void endAtOnce(int id);

}  // namespace zorvane

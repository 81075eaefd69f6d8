// The helpers' end as the main loop sees it: the process table comes from the POSIX side, and the loop keeps
// turning while the helpers are waited on.
#include "helper_processes.h"
#include "../posix/process.h"

#include <glib.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace zorvane {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

bool isAnyRunning(const std::vector<int>& ids) {
    const auto running = runningProcesses();
    return std::any_of(running.begin(), running.end(), [&ids](const RunningProcess& process) {
        return std::find(ids.begin(), ids.end(), process.id) != ids.end();
    });
}

// The helpers learn that the web view has gone through messages the main loop sends, so it keeps turning; a
// source that is always ready (a timer re-armed at once) must not hold the turning past the deadline.
bool waitUntil(const std::function<bool()>& isDone, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto isPastDeadline = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    while (!isDone()) {
        if (isPastDeadline()) return false;
        while (g_main_context_iteration(nullptr, FALSE) && !isPastDeadline()) {
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

// All from one reading of the table: once a sandbox has ended, what ran inside it is no longer found below this
// process, though it may still be ending.
std::size_t endAndWait(const std::vector<int>& ids, std::chrono::milliseconds limit) {
    for (const int id : ids) endAtOnce(id);
    waitUntil([&ids] { return !isAnyRunning(ids); }, limit);
    return ids.size();
}

}  // namespace

bool hasRunningChildren() {
    const int self = ownProcessId();
    const auto running = runningProcesses();
    return std::any_of(running.begin(), running.end(),
                       [self](const RunningProcess& process) { return process.parent == self; });
}

bool waitForChildrenToEnd(std::chrono::milliseconds limit) {
    return waitUntil([] { return !hasRunningChildren(); }, limit);
}

std::size_t endHelpersRunning(std::string_view program, WhichToEnd which, std::chrono::milliseconds limit) {
    return endAndWait(branchesRunning(runningProcesses(), ownProcessId(), program, which), limit);
}

std::size_t endEveryHelper(std::chrono::milliseconds limit) {
    return endAndWait(descendantsOf(runningProcesses(), ownProcessId()), limit);
}

}  // namespace zorvane

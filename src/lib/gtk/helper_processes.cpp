// The Linux side of the helpers' end: the kernel's process table under /proc, where each process names its
// parent and its state.
#include "helper_processes.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zorvane {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr char kZombieState = 'Z';
constexpr char kDeadState = 'X';

bool isProcessId(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// /proc/<pid>/stat is "pid (name) state ppid ...", where the name may hold spaces and parentheses, so the
// fields are read after the last closing parenthesis.
bool isRunningChildOf(const std::filesystem::path& processFolder, pid_t parent) {
    std::ifstream statFile(processFolder / "stat");
    std::string stat;
    if (!std::getline(statFile, stat)) return false;  // it ended meanwhile
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return false;
    char state = 0;
    long parentId = 0;
    if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %ld", &state, &parentId) != 2) return false;
    return parentId == parent && state != kZombieState && state != kDeadState;
}

}  // namespace

bool hasRunningChildren() {
    const pid_t self = ::getpid();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        if (isProcessId(entry.path().filename().string()) && isRunningChildOf(entry.path(), self)) return true;
    }
    return false;
}

// The helpers learn that the web view has gone through messages the main loop sends, so it keeps turning; a
// source that is always ready (a timer re-armed at once) must not hold the turning past the deadline.
bool waitForChildrenToEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto isPastDeadline = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    while (hasRunningChildren()) {
        if (isPastDeadline()) return false;
        while (g_main_context_iteration(nullptr, FALSE) && !isPastDeadline()) {
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

}  // namespace zorvane

// The Linux side of the processes this one started: /proc lists them with their parents and states.
#include "process.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace zorvane {

namespace {

constexpr const char* kProcessTable = "/proc";
constexpr char kZombieState = 'Z';
constexpr char kDeadState = 'X';
constexpr char kStoppedState = 'T';
constexpr char kTracingStopState = 't';

bool isProcessId(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Its first argument, the name it was started as, with the folder left off: what a sandbox runs keeps its own.
std::string programOf(const std::filesystem::path& processFolder) {
    std::ifstream file(processFolder / "cmdline", std::ios::binary);
    std::string started;
    std::getline(file, started, '\0');
    return std::filesystem::path(started).filename().string();
}

// <pid>/stat is "pid (name) state ppid ...", where the name may hold spaces and parentheses, so the fields are
// read after the last closing parenthesis. Nothing when it ended meanwhile or runs no more.
std::optional<RunningProcess> runningProcessAt(const std::filesystem::path& processFolder, int id) {
    std::ifstream statFile(processFolder / "stat");
    std::string stat;
    if (!std::getline(statFile, stat)) return std::nullopt;
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) != 2) return std::nullopt;
    if (state == kZombieState || state == kDeadState) return std::nullopt;
    return RunningProcess{id, parent, programOf(processFolder), state == kStoppedState || state == kTracingStopState};
}

}  // namespace

int ownProcessId() { return static_cast<int>(::getpid()); }

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> processes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kProcessTable, error)) {
        const std::string name = entry.path().filename().string();
        if (!isProcessId(name)) continue;
        if (auto process = runningProcessAt(entry.path(), std::stoi(name))) processes.push_back(std::move(*process));
    }
    return processes;
}

void endAtOnce(int id) { ::kill(static_cast<pid_t>(id), SIGKILL); }

}  // namespace zorvane

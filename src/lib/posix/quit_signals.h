#pragma once

// The signals that ask the program to end: SIGTERM as a session ends or a service manager stops it, SIGINT as a
// terminal is interrupted.

#include <array>
#include <csignal>

namespace zorvane {

inline constexpr std::array<int, 2> kQuitSignals = {SIGTERM, SIGINT};

inline sigset_t quitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kQuitSignals) sigaddset(&set, signal);
    return set;
}

}  // namespace zorvane

#pragma once

#include "shell.h"

namespace zorvane {

inline constexpr int kFatalExitCode = 101;
// sysexits' EX_TEMPFAIL: the same start succeeds once the copy already running is closed.
inline constexpr int kAlreadyRunningExitCode = 75;

// Starts the program; returns the process's exit status. Only this decides how the process ends.
int runHost(ShellObservers observers = {});

}  // namespace zorvane

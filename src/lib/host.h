#pragma once

#include "shell.h"

namespace zorvane {

inline constexpr int kFatalExitCode = 101;

// Starts the program; returns the process's exit status. Only this decides how the process ends.
int runHost(ShellHooks hooks = {});

}  // namespace zorvane

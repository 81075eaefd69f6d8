#pragma once

#include "../result.h"

#include <functional>
#include <string>
#include <string_view>

namespace zorvane {

// Starts the program afresh with one more variable in its environment; returns only when it cannot.
using RestartWith = std::function<Result<void>(std::string_view name, std::string_view value)>;

// WebKit paints through GL; on a software GL driver that is the CPU imitating a GPU, slower and larger
// than WebKit's own CPU painting of the same pixels. So when `glRenderer` names a software driver, the
// web processes are told to paint on the CPU, through the environment they inherit; a user's own setting of
// the switch is left as it is. WebKit's library starts a thread as it loads, before main, and no thread may
// read the environment while it changes: so it is never changed here, and `restart` starts the program afresh
// with the switch. `glRenderer` runs in a copy of this process, so the display connection and the driver's
// threads it starts end there.
Result<void> paintOnCpuWhenGlIsSoftware(const std::function<std::string()>& glRenderer, const RestartWith& restart);

}  // namespace zorvane

#pragma once

// Tests run work that may hang, crash or change the process (signals, the environment) in a forked copy.

#include "result.h"

#include <chrono>
#include <functional>
#include <string>

namespace zorvane {

// Runs `work` in a forked copy of this process and returns the text it gave; whatever the work starts (threads,
// connections, drivers) ends with the copy, which never outlives this process. An error when the copy crashed or
// gave no answer within `limit`.
// The copy runs only the calling thread: `work` must not need a lock another thread may have held when it was
// made (the C library's own, such as malloc's, are safe).
Result<std::string> answerFromCopy(const std::function<std::string()>& work, std::chrono::milliseconds limit);

}  // namespace zorvane

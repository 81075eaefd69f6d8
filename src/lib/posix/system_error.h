#pragma once

// The one reading of errno in the host: what a failed system call's error number means to a caller, and the
// system's words for it.

#include "../result.h"

#include <string>

namespace zorvane {

ErrorKind errorKindOf(int errorNumber);

// The error for a call that failed with `errorNumber`: the system's words for it ("No space left on device")
// and its kind.
Error systemError(int errorNumber);

}  // namespace zorvane

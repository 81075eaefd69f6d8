#pragma once

// The modal message the host shows before the game's window is there: why it cannot start, or that it already
// runs. A window of its own, with one button.

#include "../host_texts.h"

#include <string>

namespace zorvane {

// Shows the message and returns once it is closed: by its button, Enter, Space, Escape or the quit signals.
void showMessageWindow(const std::string& title, const std::string& text, const HostTexts& texts);

}  // namespace zorvane

#pragma once

#include "host_texts.h"

#include <string>
#include <string_view>

namespace zorvane {

// The page the window shows in place of the game once its web process has ended too often to reload on its own:
// plain words in the language of `texts`, the game's dark look, and a Reload button that goes back to `gameUri`.
// It loads nothing.
std::string stoppedPageHtml(std::string_view gameUri, const HostTexts& texts);

}  // namespace zorvane

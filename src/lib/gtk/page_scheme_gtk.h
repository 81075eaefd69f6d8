#pragma once

// The page's own scheme: every address under it is answered from the files the program carries.

#include "../host_config.h"

#include <webkit/webkit.h>

namespace zorvane {

// Serves the page's scheme in `context` from `config`, which outlives it, and has its pages taken as secure.
void servePageScheme(WebKitWebContext* context, const HostConfig& config);

}  // namespace zorvane

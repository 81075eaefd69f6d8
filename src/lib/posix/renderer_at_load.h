#pragma once

// The renderer's choice as the program loads: this library starts before WebKit's, whose own start runs a
// thread, and sets the switches while the process has its one thread only, so no thread ever sees the
// environment change and nothing starts twice.

#include "../rendering.h"
#include "../result.h"

#include <filesystem>
#include <string>

namespace zorvane {

struct RendererAtLoad {
    RendererChoice choice;
    bool threadsRan = false;  // another thread ran already, so nothing was set
};

RendererAtLoad rendererChosenAtLoad();

// "<display>\t<GPU devices>", under which the display's verdict is kept.
std::string displayDevicesKey();

// $XDG_CACHE_HOME/<application id>/gl-verdicts, or under ~/.cache; empty when neither names a folder.
std::filesystem::path keptVerdictsFile();

// Keeps the verdict on this display's GL with these devices for the next start, in place of any before.
Result<void> keepVerdict(GlVerdict verdict);

}  // namespace zorvane

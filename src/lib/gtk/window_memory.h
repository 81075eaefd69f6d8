#pragma once

// The window's size and maximised state between runs, in window.ini of the user's configuration folder
// ($XDG_CONFIG_HOME/zorvane), written and read through GLib's key files.

#include "../window_state.h"

#include <gtk/gtk.h>

namespace zorvane {

// Before the window is shown: the size and state the last run saved, kept between `minimum` and the monitor
// the window opens on, or `fallback` when there is nothing usable to restore, which is said on standard error.
void restoreWindowState(GtkWindow* window, WindowSize fallback, WindowSize minimum);

// As the window closes. A file that cannot be written is said on standard error; closing goes on.
void saveWindowState(GtkWindow* window);

}  // namespace zorvane

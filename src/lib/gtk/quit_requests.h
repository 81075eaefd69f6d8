#pragma once

// The ways a desktop asks a program to end besides the window's close button: the quit shortcut, Ctrl+Q as
// GNOME's programs take it, and the quit signals, SIGTERM or SIGINT, as a session ends or a terminal is
// interrupted. Each asks the same of the shell, which closes the window as its button does, so the program ends
// by its one way out, the one that saves the window's state and waits for the web view's helpers to write the
// records.

#include "../posix/quit_signals.h"
#include "gobject_ptr.h"

#include <gtk/gtk.h>

#include <array>
#include <functional>

namespace zorvane {

// The quit signals heard through the main loop while it lives, in place of ending the process at once as they do
// before (endAtOnceOnQuitSignals); only a loop that turns hears them.
class QuitSignals {
public:
    explicit QuitSignals(std::function<void()> onSignal);
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals();

private:
    static gboolean onSignal(gpointer self);

    std::function<void()> onSignal_;
    std::array<guint, kQuitSignals.size()> sources_{};
};

class QuitRequests {
public:
    QuitRequests(GtkApplication* app, std::function<void()> onQuit);
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

private:
    static void onQuitAction(GSimpleAction*, GVariant*, gpointer self);

    std::function<void()> onQuit_;
    QuitSignals signals_;
    GObjectPtr<GSimpleAction> action_;
    SignalConnection activated_;
};

}  // namespace zorvane

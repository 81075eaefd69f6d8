#pragma once

// The ways a desktop asks a program to end besides the window's close button: the quit shortcut, Ctrl+Q as
// GNOME's programs take it, and SIGTERM or SIGINT, as a session ends or a terminal is interrupted. Each asks
// the same of the shell, which closes the window as its button does, so the program ends by its one way out,
// the one that saves the window's state and waits for the web view's helpers to write the records.

#include "gobject_ptr.h"

#include <gtk/gtk.h>

#include <array>
#include <csignal>
#include <functional>

namespace zorvane {

class QuitRequests {
public:
    QuitRequests(GtkApplication* app, std::function<void()> onQuit);
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;
    ~QuitRequests();

private:
    static constexpr std::array<int, 2> kQuitSignals = {SIGTERM, SIGINT};

    static gboolean onSignal(gpointer self);
    static void onQuitAction(GSimpleAction*, GVariant*, gpointer self);

    std::function<void()> onQuit_;
    std::array<guint, kQuitSignals.size()> signalSources_{};
    GObjectPtr<GSimpleAction> action_;
    SignalConnection activated_;
};

}  // namespace zorvane

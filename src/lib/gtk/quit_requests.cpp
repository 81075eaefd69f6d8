#include "quit_requests.h"

#include <glib-unix.h>

#include <utility>

namespace zorvane {

namespace {

constexpr const char* kQuitActionName = "quit";
constexpr const char* kQuitActionDetailed = "app.quit";
constexpr const char* const kQuitAccels[] = {"<Control>q", nullptr};

GSimpleAction* addQuitAction(GtkApplication* app) {
    GSimpleAction* action = g_simple_action_new(kQuitActionName, nullptr);
    g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action));
    gtk_application_set_accels_for_action(app, kQuitActionDetailed, kQuitAccels);
    return action;
}

}  // namespace

// GLib takes the signals from the kernel and hands them to the main loop, where the shell may do anything;
// the signals' own handlers could do almost nothing safely.
QuitRequests::QuitRequests(GtkApplication* app, std::function<void()> onQuit)
    : onQuit_(std::move(onQuit)),
      action_(addQuitAction(app)),
      activated_(action_.get(), "activate", &QuitRequests::onQuitAction, this) {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        signalSources_[i] = g_unix_signal_add(kQuitSignals[i], &QuitRequests::onSignal, this);
    }
}

QuitRequests::~QuitRequests() {
    for (const guint source : signalSources_) {
        if (source != 0) g_source_remove(source);
    }
}

// Kept for a later signal too: a second one while the window closes asks nothing new.
gboolean QuitRequests::onSignal(gpointer self) {
    static_cast<QuitRequests*>(self)->onQuit_();
    return G_SOURCE_CONTINUE;
}

void QuitRequests::onQuitAction(GSimpleAction*, GVariant*, gpointer self) { static_cast<QuitRequests*>(self)->onQuit_(); }

}  // namespace zorvane

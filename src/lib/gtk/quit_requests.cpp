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
QuitSignals::QuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sources_[i] = g_unix_signal_add(kQuitSignals[i], &QuitSignals::onSignal, this);
    }
}

QuitSignals::~QuitSignals() {
    for (const guint source : sources_) {
        if (source != 0) g_source_remove(source);
    }
}

// Kept for a later signal too: a second one while the window closes asks nothing new.
gboolean QuitSignals::onSignal(gpointer self) {
    static_cast<QuitSignals*>(self)->onSignal_();
    return G_SOURCE_CONTINUE;
}

QuitRequests::QuitRequests(GtkApplication* app, std::function<void()> onQuit)
    : onQuit_(std::move(onQuit)),
      signals_([this] { onQuit_(); }),
      action_(addQuitAction(app)),
      activated_(action_.get(), "activate", &QuitRequests::onQuitAction, this) {}

void QuitRequests::onQuitAction(GSimpleAction*, GVariant*, gpointer self) { static_cast<QuitRequests*>(self)->onQuit_(); }

}  // namespace zorvane

#pragma once

// The desktop's colour preference: the settings portal's org.freedesktop.appearance color-scheme, read over the
// session bus and followed as it changes, and GTK's own settings where the portal is absent or says nothing.

#include "../looks.h"
#include "gobject_ptr.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <functional>
#include <list>
#include <optional>

namespace zorvane {

class DesktopLookWatch {
public:
    using Changed = std::function<void(std::optional<Look> look)>;

    // Once GTK is open, and before the host asks GTK for a variant of its own, which would hide the desktop's.
    explicit DesktopLookWatch(Changed changed);
    ~DesktopLookWatch();
    DesktopLookWatch(const DesktopLookWatch&) = delete;
    DesktopLookWatch& operator=(const DesktopLookWatch&) = delete;

    std::optional<Look> look() const;

private:
    void portalSaid(GVariant* value);
    void update();
    static void onPortalReady(GObject*, GAsyncResult* result, gpointer self);
    static void onRead(GObject* source, GAsyncResult* result, gpointer self);
    static void onPortalSignal(GDBusProxy*, const char*, const char* signal, GVariant* parameters, gpointer self);
    static void onThemeChanged(GtkSettings*, GParamSpec*, gpointer self);

    Changed changed_;
    GObjectPtr<GCancellable> cancellable_;
    GObjectPtr<GDBusProxy> portal_;
    std::optional<Look> portalLook_;
    bool prefersDarkTheme_ = false;  // GTK's setting as the desktop left it
    bool askedWithRead_ = false;
    std::optional<Look> told_;
    std::list<SignalConnection> connections_;
};

}  // namespace zorvane

#pragma once

// WebKit reads key bindings through a text view of its own inside the web view. A screen reader would meet it as an
// editable field that takes every Tab and Enter, and WebKit leaves focus on it at times, where it keeps every key.

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace zorvane {

// Hides the key-binding view from the screen reader. Once the window is shown: GTK 4.18 drops a state set on the
// view's children before.
void hideKeyBindingView(GtkWidget* webView);

// Past the page's last control, and when its emoji chooser closes, WebKit leaves focus on the key-binding view.
// Called as the window's focus moves: only that one goes back to the page, since the controls of WebKit's popovers
// and dialogs sit deeper and keep focus while they are open.
void returnStrayFocus(GtkWindow* window, WebKitWebView* webView);

}  // namespace zorvane

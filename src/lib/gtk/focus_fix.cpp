/*
 * Works on the web view's direct children: hides the text views among them from assistive
 * technology, and moves focus resting on a direct child back to the web view.
 */
#include "focus_fix.h"

namespace zorvane {

void hideKeyBindingView(GtkWidget* webView) {
    for (GtkWidget* child = gtk_widget_get_first_child(webView); child; child = gtk_widget_get_next_sibling(child)) {
        if (!GTK_IS_TEXT_VIEW(child)) continue;
        // The -1 ends the variable argument list.
        gtk_accessible_update_state(GTK_ACCESSIBLE(child), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    }
}

void returnStrayFocus(GtkWindow* window, WebKitWebView* webView) {
    GtkWidget* focus = gtk_window_get_focus(window);
    if (webView == nullptr || focus == nullptr || WEBKIT_IS_WEB_VIEW(focus)) return;
    if (gtk_widget_get_parent(focus) != GTK_WIDGET(webView)) return;
    gtk_widget_grab_focus(GTK_WIDGET(webView));
}

}  // namespace zorvane

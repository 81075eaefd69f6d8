/*
 * Finds the application's window afresh on each call through GTK's toplevel list, then takes the
 * web view from its child, so no pointer is kept between calls. Facts and renderer name are read
 * synchronously. Scripts finish later: runScript hands its callback to onScriptFinished, which
 * reports through it once.
 */
#include "page_probe.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>

namespace probe {

namespace {

// The application's window: the only GtkApplicationWindow, holding the web view.
GtkWindow* gameWindow() {
    GListModel* windows = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
        // The list hands out a new reference, which the autoptr drops, so callers get a borrowed
        // pointer and must not unref it.
        g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(windows, i));
        if (GTK_IS_APPLICATION_WINDOW(window)) return window;
    }
    return nullptr;
}

WebKitWebView* gameView(GtkWindow* window) {
    GtkWidget* child = window ? gtk_window_get_child(window) : nullptr;
    return child != nullptr && WEBKIT_IS_WEB_VIEW(child) ? WEBKIT_WEB_VIEW(child) : nullptr;
}

void onScriptFinished(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptCallback> callback(static_cast<ScriptCallback*>(data));
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (value == nullptr) {
        (*callback)(false, error ? error->message : "script failed");
        return;
    }
    // A script that returns nothing yields undefined, which has no JSON form, so it is reported as
    // "null" with success.
    g_autofree char* json = jsc_value_to_json(value, 0);
    (*callback)(true, json ? json : "null");
}

}  // namespace

WindowFacts windowFacts() {
    WindowFacts facts;
    GtkWindow* window = gameWindow();
    WebKitWebView* view = gameView(window);
    if (view == nullptr) return facts;
    facts.title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
    // The size is the web view's own, without the title bar.
    facts.clientWidth = gtk_widget_get_width(GTK_WIDGET(view));
    facts.clientHeight = gtk_widget_get_height(GTK_WIDGET(view));
    const char* uri = webkit_web_view_get_uri(view);
    facts.pageUri = uri ? uri : "";
    return facts;
}

std::string windowRenderer() {
    GtkWindow* window = gameWindow();
    GskRenderer* renderer = window ? gtk_native_get_renderer(GTK_NATIVE(window)) : nullptr;
    return renderer ? G_OBJECT_TYPE_NAME(renderer) : "";
}

void runScript(const std::string& body, ScriptCallback done) {
    WebKitWebView* view = gameView(gameWindow());
    // Here the callback runs before runScript returns.
    if (view == nullptr) return done(false, "the window is closed");
    // The callback must outlive this call, so it moves to the heap and onScriptFinished frees it.
    auto* callback = new ScriptCallback(std::move(done));
    webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                   &onScriptFinished, callback);
}

void quit() { g_application_quit(g_application_get_default()); }

}  // namespace probe

// The yardstick for start-up: the smallest GtkApplication window of the same web view, with the game's
// application flags, showing a one-line page in the game's background colour from a custom scheme.
// Runs until it is stopped.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace {

// The line stands clear of the pixel the benchmark watches.
constexpr char kPage[] = "<body style=\"background:#121212;color:#fff;margin:48px\">Zorvane</body>";

void onPageRequest(WebKitURISchemeRequest* request, gpointer) {
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr);
    webkit_uri_scheme_request_finish(request, stream, sizeof kPage - 1, "text/html");
}

void onActivate(GtkApplication* app, gpointer) {
    GtkWindow* window = GTK_WINDOW(gtk_application_window_new(app));
    gtk_window_set_default_size(window, 1000, 700);
    webkit_web_context_register_uri_scheme(webkit_web_context_get_default(), "bare", onPageRequest, nullptr, nullptr);
    GtkWidget* view = webkit_web_view_new();
    gtk_window_set_child(window, view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://page/");
    gtk_window_present(window);
}

}  // namespace

int main() {
    g_autoptr(GtkApplication) app = gtk_application_new("com.zorvane.Bare", G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(app, "activate", G_CALLBACK(onActivate), nullptr);
    return g_application_run(G_APPLICATION(app), 0, nullptr);
}

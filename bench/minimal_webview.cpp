// The yardstick for start-up: the smallest window of the same web view, showing a one-line page.
// Prints {"event":"ready"} when the page has loaded, then runs until stdin closes.
#include <gio/gunixinputstream.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>

namespace {

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    std::printf("{\"event\":\"ready\"}\n");
    std::fflush(stdout);
}

void onStdinClosed(GObject* source, GAsyncResult* result, gpointer loop) {
    g_autoptr(GBytes) bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
    if (bytes == nullptr || g_bytes_get_size(bytes) == 0) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return;
    }
    g_input_stream_read_bytes_async(G_INPUT_STREAM(source), 64, G_PRIORITY_DEFAULT, nullptr, onStdinClosed, loop);
}

}  // namespace

int main() {
    if (!gtk_init_check()) return 101;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_default_size(window, 1000, 700);
    GtkWidget* view = webkit_web_view_new();
    gtk_window_set_child(window, view);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<p>Zorvane</p>", nullptr);
    gtk_window_present(window);
    g_autoptr(GInputStream) input = g_unix_input_stream_new(0, FALSE);
    g_input_stream_read_bytes_async(input, 64, G_PRIORITY_DEFAULT, nullptr, onStdinClosed, loop);
    g_main_loop_run(loop);
    gtk_window_destroy(window);
    g_main_loop_unref(loop);
    return 0;
}

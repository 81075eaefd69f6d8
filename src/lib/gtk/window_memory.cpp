#include "window_memory.h"
#include "../platform_files.h"

#include <cerrno>

#include <iostream>
#include <optional>
#include <string>

namespace zorvane {

namespace {

constexpr const char* kFolderName = "zorvane";
constexpr const char* kFileName = "window.ini";
constexpr const char* kGroup = "window";
constexpr const char* kWidthKey = "width";
constexpr const char* kHeightKey = "height";
constexpr const char* kMaximizedKey = "maximized";
constexpr int kFolderMode = 0700;
// The file holds three short lines; anything near this size is not one the program wrote.
constexpr std::size_t kStateFileLimit = 64 * 1024;

std::string stateFilePath() {
    g_autofree char* path = g_build_filename(g_get_user_config_dir(), kFolderName, kFileName, nullptr);
    return path;
}

std::optional<std::string> savedValue(GKeyFile* file, const char* key) {
    g_autofree char* value = g_key_file_get_value(file, kGroup, key, nullptr);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Read before the window opens, so nothing in the file's place may hold the start up: a FIFO, a device or a
// huge file is left unused.
Result<WindowState> readWindowState(const std::string& path) {
    const auto text = readRegularFile(path, kStateFileLimit);
    if (!text) {
        if (text.error().kind == ErrorKind::missing) return Error{"nothing was saved yet"};
        return Error{"it cannot be read: " + text.error().message};
    }
    g_autoptr(GKeyFile) file = g_key_file_new();
    g_autoptr(GError) error = nullptr;
    if (!g_key_file_load_from_data(file, text->data(), text->size(), G_KEY_FILE_NONE, &error)) {
        return Error{std::string("it cannot be read: ") + error->message};
    }
    return parseWindowState({savedValue(file, kWidthKey), savedValue(file, kHeightKey), savedValue(file, kMaximizedKey)});
}

WindowSize sizeOf(GdkMonitor* monitor) {
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return WindowSize{area.width, area.height};
}

// The monitor the window is on once it has a surface; on X11 before it is shown, the one at its origin.
std::optional<WindowSize> monitorSize(GtkWindow* window) {
    gtk_widget_realize(GTK_WIDGET(window));
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    if (GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window))) {
        if (GdkMonitor* monitor = gdk_display_get_monitor_at_surface(display, surface)) return sizeOf(monitor);
    }
    g_autoptr(GdkMonitor) first = GDK_MONITOR(g_list_model_get_item(gdk_display_get_monitors(display), 0));
    if (first == nullptr) return std::nullopt;
    return sizeOf(first);
}

}  // namespace

void restoreWindowState(GtkWindow* window, WindowSize fallback, WindowSize minimum) {
    const std::string path = stateFilePath();
    const auto saved = readWindowState(path);
    if (!saved) {
        std::cerr << "zorvane: the window's saved size in " << path << " is not used (" << saved.error().message
                  << "); it opens at " << fallback.width << " x " << fallback.height << '\n';
        gtk_window_set_default_size(window, fallback.width, fallback.height);
        return;
    }
    const WindowSize size = clampWindowSize(saved->size, minimum, monitorSize(window));
    gtk_window_set_default_size(window, size.width, size.height);
    if (saved->isMaximized) gtk_window_maximize(window);
}

// GTK keeps the default size at the size the window had when it was last neither maximised nor full screen, so
// a maximised window saves the size it goes back to.
void saveWindowState(GtkWindow* window) {
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(window, &width, &height);
    g_autoptr(GKeyFile) file = g_key_file_new();
    g_key_file_set_integer(file, kGroup, kWidthKey, width);
    g_key_file_set_integer(file, kGroup, kHeightKey, height);
    g_key_file_set_boolean(file, kGroup, kMaximizedKey, gtk_window_is_maximized(window));

    const std::string path = stateFilePath();
    g_autofree char* folder = g_path_get_dirname(path.c_str());
    g_autoptr(GError) error = nullptr;
    if (g_mkdir_with_parents(folder, kFolderMode) != 0) {
        std::cerr << "zorvane: cannot save the window's size: cannot make " << folder << ": " << g_strerror(errno) << '\n';
    } else if (!g_key_file_save_to_file(file, path.c_str(), &error)) {
        std::cerr << "zorvane: cannot save the window's size: " << error->message << '\n';
    }
}

}  // namespace zorvane

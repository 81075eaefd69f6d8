// Test tool: listens on AT-SPI's bus as a screen reader does, for desktop tests to see what one would hear.
//   zorvane_atspi_events BUS-ADDRESS EVENT...   e.g. object:announcement
// Registers each event with the registry (GTK sends none while no one has asked for it), prints
// {"registered":true} once it has, then one JSON line per event signal: {"member","path","detail",
// "detail1","text"}, text being the event's data when that is a string. Ends when standard input closes.
#include <gio/gio.h>
#include <gio/gunixinputstream.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

namespace {

constexpr const char* kRegistryName = "org.a11y.atspi.Registry";
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kEventInterface = "org.a11y.atspi.Event.Object";

void say(const nlohmann::json& line) { std::cout << line.dump() << std::endl; }

void onEvent(GDBusConnection*, const char*, const char* path, const char*, const char* member, GVariant* parameters,
             gpointer) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(siiva{sv})"))) return;
    const char* detail = nullptr;
    gint32 detail1 = 0;
    gint32 detail2 = 0;
    g_autoptr(GVariant) data = nullptr;
    g_autoptr(GVariant) properties = nullptr;
    g_variant_get(parameters, "(&siiv@a{sv})", &detail, &detail1, &detail2, &data, &properties);
    nlohmann::json line = {{"member", member}, {"path", path}, {"detail", detail}, {"detail1", detail1}};
    if (g_variant_is_of_type(data, G_VARIANT_TYPE_STRING)) line["text"] = g_variant_get_string(data, nullptr);
    say(line);
}

bool registerEvent(GDBusConnection* bus, const char* event) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, kRegistryName, kRegistryPath, kRegistryName, "RegisterEvent", g_variant_new("(s@ass)", event,
        g_variant_new_strv(nullptr, 0), ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (reply == nullptr) std::cerr << "cannot register " << event << ": " << error->message << '\n';
    return reply != nullptr;
}

void onInputEnded(GObject* source, GAsyncResult* result, gpointer loop) {
    g_autoptr(GBytes) bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
    if (bytes != nullptr && g_bytes_get_size(bytes) > 0) {
        g_input_stream_read_bytes_async(G_INPUT_STREAM(source), 1, G_PRIORITY_DEFAULT, nullptr, onInputEnded, loop);
        return;
    }
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zorvane_atspi_events BUS-ADDRESS EVENT...\n";
        return 2;
    }
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_dbus_connection_new_for_address_sync(
        argv[1], static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (bus == nullptr) {
        std::cerr << "cannot connect to " << argv[1] << ": " << error->message << '\n';
        return 1;
    }
    g_dbus_connection_signal_subscribe(bus, nullptr, kEventInterface, nullptr, nullptr, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, onEvent, nullptr, nullptr);
    for (int at = 2; at < argc; ++at) {
        if (!registerEvent(bus, argv[at])) return 1;
    }
    say({{"registered", true}});
    g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
    g_autoptr(GInputStream) input = g_unix_input_stream_new(0, FALSE);
    g_input_stream_read_bytes_async(input, 1, G_PRIORITY_DEFAULT, nullptr, onInputEnded, loop);
    g_main_loop_run(loop);
    return 0;
}

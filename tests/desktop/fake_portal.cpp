// Test tool: the desktop's settings portal, as far as the colour preference goes, on the session bus it is given.
//   zorvane_fake_portal BUS-ADDRESS SCHEME      SCHEME as the portal's color-scheme: 0 none, 1 dark, 2 light
// Answers Read and ReadOne for org.freedesktop.appearance color-scheme, prints {"ready":true} once it owns the
// portal's name, and for each number read from standard input takes it as the new scheme and signals
// SettingChanged, as a desktop does when its style is switched; then prints {"changed":N}. Ends when standard
// input closes.
#include <gio/gio.h>
#include <gio/gunixinputstream.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColorScheme = "color-scheme";
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>)";

struct Portal {
    GDBusConnection* bus = nullptr;
    GMainLoop* loop = nullptr;
    GDataInputStream* input = nullptr;
    guint32 scheme = 0;
};

void say(const nlohmann::json& line) { std::cout << line.dump() << std::endl; }

void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer data) {
    const auto& portal = *static_cast<Portal*>(data);
    const char* space = nullptr;
    const char* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    if (g_strcmp0(space, kAppearance) != 0 || g_strcmp0(key, kColorScheme) != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound", "no such key");
        return;
    }
    GVariant* value = g_variant_new_uint32(portal.scheme);
    // Read has always answered the value wrapped once more than ReadOne does.
    if (g_strcmp0(method, "Read") == 0) value = g_variant_new_variant(value);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

GVariant* onProperty(GDBusConnection*, const char*, const char*, const char*, const char*, GError**, gpointer) {
    return g_variant_new_uint32(2);
}

void readNextLine(Portal& portal);

void onLine(GObject* source, GAsyncResult* result, gpointer data) {
    auto& portal = *static_cast<Portal*>(data);
    g_autofree char* line = g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(source), result, nullptr, nullptr);
    if (line == nullptr) {
        g_main_loop_quit(portal.loop);
        return;
    }
    portal.scheme = static_cast<guint32>(std::strtoul(line, nullptr, 10));
    g_dbus_connection_emit_signal(portal.bus, nullptr, kPortalPath, kSettingsInterface, "SettingChanged",
                                  g_variant_new("(ssv)", kAppearance, kColorScheme, g_variant_new_uint32(portal.scheme)),
                                  nullptr);
    g_dbus_connection_flush_sync(portal.bus, nullptr, nullptr);
    say({{"changed", portal.scheme}});
    readNextLine(portal);
}

void readNextLine(Portal& portal) {
    g_data_input_stream_read_line_async(portal.input, G_PRIORITY_DEFAULT, nullptr, onLine, &portal);
}

void onNameAcquired(GDBusConnection*, const char*, gpointer data) {
    say({{"ready", true}});
    readNextLine(*static_cast<Portal*>(data));
}

void onNameLost(GDBusConnection*, const char* name, gpointer data) {
    std::cerr << "zorvane_fake_portal: cannot own " << name << '\n';
    g_main_loop_quit(static_cast<Portal*>(data)->loop);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zorvane_fake_portal BUS-ADDRESS SCHEME\n";
        return 2;
    }
    Portal portal;
    portal.scheme = static_cast<guint32>(std::strtoul(argv[2], nullptr, 10));
    g_autoptr(GError) error = nullptr;
    portal.bus = g_dbus_connection_new_for_address_sync(
        argv[1], static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (portal.bus == nullptr) {
        std::cerr << "zorvane_fake_portal: " << error->message << '\n';
        return 1;
    }
    g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    const GDBusInterfaceVTable vtable = {onCall, onProperty, nullptr, {}};
    g_dbus_connection_register_object(portal.bus, kPortalPath, node->interfaces[0], &vtable, &portal, nullptr, nullptr);
    g_autoptr(GInputStream) stdinStream = g_unix_input_stream_new(0, FALSE);
    portal.input = g_data_input_stream_new(stdinStream);
    portal.loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(portal.bus, kPortalName, G_BUS_NAME_OWNER_FLAGS_NONE, onNameAcquired, onNameLost,
                                 &portal, nullptr);
    g_main_loop_run(portal.loop);
    g_main_loop_unref(portal.loop);
    g_object_unref(portal.input);
    g_object_unref(portal.bus);
    return 0;
}

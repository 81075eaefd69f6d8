/*
 * Answers the desktop's look from two sources, a portal value outranking GTK's settings.
 * Construction records a first look, then asks asynchronously for a proxy; its arrival subscribes
 * to changes and sends the first read. Portal answers and signals meet in portalSaid, theme
 * changes go straight to update, and update calls changed_ only when the outcome differs from
 * told_. Asynchronous answers get a raw pointer to the watch, so they rule out cancellation before
 * using it.
 */
#include "desktop_look_gtk.h"

#include <string>

namespace zorvane {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
constexpr const char* kColorSchemeKey = "color-scheme";
constexpr const char* kSettingChangedSignal = "SettingChanged";
// A portal that does not answer at once must not hold the page's look for long.
constexpr int kPortalReadTimeoutMs = 2000;

std::string themeName() {
    g_autofree char* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &name, nullptr);
    return name ? name : "";
}

bool prefersDarkTheme() {
    // g_object_get writes a whole gboolean, which is an int, so a bool here would be overrun.
    gboolean prefersDark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefersDark, nullptr);
    return prefersDark;
}

// Read answers the value inside a variant of its own, and older portals wrap it once more.
GVariant* unwrapped(GVariant* value) {
    // Starts with a reference of its own, so each pass can drop the outer layer after taking the
    // inner one, and the caller owns the result. A uint32 inside two variants takes two passes; a
    // bare uint32 takes none.
    GVariant* inner = g_variant_ref(value);
    while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
        GVariant* next = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = next;
    }
    return inner;
}

bool wasCancelled(const GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

}  // namespace

DesktopLookWatch::DesktopLookWatch(Changed changed)
    : changed_(std::move(changed)), cancellable_(g_cancellable_new()), prefersDarkTheme_(prefersDarkTheme()) {
    // The starting look is recorded without a call to changed_; the owner reads it through look().
    told_ = look();
    connections_.emplace_back(gtk_settings_get_default(), "notify::gtk-theme-name", &DesktopLookWatch::onThemeChanged,
                              this);
    // Only method calls and signals are used, so loading the properties is skipped.
    g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, nullptr, kPortalName,
                             kPortalPath, kSettingsInterface, cancellable_.get(), &DesktopLookWatch::onPortalReady,
                             this);
}

// Answers still on their way find the cancellable cancelled and leave this alone.
DesktopLookWatch::~DesktopLookWatch() {
    connections_.clear();
    g_cancellable_cancel(cancellable_.get());
}

std::optional<Look> DesktopLookWatch::look() const {
    if (portalLook_) return portalLook_;
    return lookOfGtkSettings(prefersDarkTheme_, themeName());
}

void DesktopLookWatch::portalSaid(GVariant* value) {
    g_autoptr(GVariant) scheme = unwrapped(value);
    // A value of another type clears the portal's say, and look() falls back to GTK's settings.
    portalLook_ = g_variant_is_of_type(scheme, G_VARIANT_TYPE_UINT32) ? lookOfColorScheme(g_variant_get_uint32(scheme))
                                                                      : std::nullopt;
    update();
}

void DesktopLookWatch::update() {
    const auto now = look();
    if (now == told_) return;
    // Stored before the call, so that an update started from within changed_ compares with the new
    // look.
    told_ = now;
    changed_(now);
}

// No session bus, or no portal on it, leaves GTK's settings to say.
void DesktopLookWatch::onPortalReady(GObject*, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    GDBusProxy* portal = g_dbus_proxy_new_for_bus_finish(result, &error);
    // Cancellation also ends here, before self is touched, since the watch may be gone by then.
    if (portal == nullptr) return;
    auto* watch = static_cast<DesktopLookWatch*>(self);
    watch->portal_.reset(portal);
    // Connected before the read goes out, so a change made meanwhile is not missed.
    watch->connections_.emplace_back(portal, "g-signal", &DesktopLookWatch::onPortalSignal, watch);
    g_dbus_proxy_call(portal, "ReadOne", g_variant_new("(ss)", kAppearanceNamespace, kColorSchemeKey),
                      G_DBUS_CALL_FLAGS_NONE, kPortalReadTimeoutMs, watch->cancellable_.get(),
                      &DesktopLookWatch::onRead, watch);
}

// A portal older than ReadOne is asked with Read, which every version has.
void DesktopLookWatch::onRead(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) answer = g_dbus_proxy_call_finish(G_DBUS_PROXY(source), result, &error);
    if (wasCancelled(error)) return;
    auto* watch = static_cast<DesktopLookWatch*>(self);
    if (answer) {
        g_autoptr(GVariant) value = g_variant_get_child_value(answer, 0);
        watch->portalSaid(value);
    } else if (!watch->askedWithRead_ && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) {
        // The flag allows one fallback: if Read is unknown as well, the asking stops. Other
        // errors, a timeout among them, leave the last look standing.
        watch->askedWithRead_ = true;
        g_dbus_proxy_call(G_DBUS_PROXY(source), "Read", g_variant_new("(ss)", kAppearanceNamespace, kColorSchemeKey),
                          G_DBUS_CALL_FLAGS_NONE, kPortalReadTimeoutMs, watch->cancellable_.get(),
                          &DesktopLookWatch::onRead, watch);
    }
}

void DesktopLookWatch::onPortalSignal(GDBusProxy*, const char*, const char* signal, GVariant* parameters,
                                      gpointer self) {
    if (g_strcmp0(signal, kSettingChangedSignal) != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
        return;
    }
    const char* space = nullptr;
    const char* key = nullptr;
    g_autoptr(GVariant) value = nullptr;
    // The two strings are borrowed from parameters and need no freeing; value is a new reference,
    // already taken out of its variant.
    g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
    if (g_strcmp0(space, kAppearanceNamespace) == 0 && g_strcmp0(key, kColorSchemeKey) == 0) {
        static_cast<DesktopLookWatch*>(self)->portalSaid(value);
    }
}

void DesktopLookWatch::onThemeChanged(GtkSettings*, GParamSpec*, gpointer self) {
    static_cast<DesktopLookWatch*>(self)->update();
}

}  // namespace zorvane

#include "announcements_gtk.h"

#include <string>

namespace zorvane {

// The toolkit gained announcements in 4.14; before it, the web view has no way to speak to a screen reader.
#if GTK_CHECK_VERSION(4, 14, 0)
namespace {

GtkAccessibleAnnouncementPriority toolkitPriority(AnnouncementPriority priority) {
    switch (priority) {
        case AnnouncementPriority::low: return GTK_ACCESSIBLE_ANNOUNCEMENT_PRIORITY_LOW;
        case AnnouncementPriority::high: return GTK_ACCESSIBLE_ANNOUNCEMENT_PRIORITY_HIGH;
        case AnnouncementPriority::medium: break;
    }
    return GTK_ACCESSIBLE_ANNOUNCEMENT_PRIORITY_MEDIUM;
}

// Only GTK's AT-SPI context announces. Without an accessibility bus GTK gives the widget a stand-in context that
// has no announcements, and GTK 4.18 calls the missing function all the same, which crashes.
bool hasAccessibilityBus(GtkWidget* widget) {
    const GType atSpiContext = g_type_from_name("GtkAtSpiContext");
    g_autoptr(GtkATContext) context = gtk_accessible_get_at_context(GTK_ACCESSIBLE(widget));
    return atSpiContext != 0 && context != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(context, atSpiContext);
}

}  // namespace

Result<void> announceFrom(GtkWidget* widget, const Announcement& announcement) {
    if (!hasAccessibilityBus(widget)) return Error{"announce is not available: there is no accessibility bus"};
    gtk_accessible_announce(GTK_ACCESSIBLE(widget), announcement.text.c_str(), toolkitPriority(announcement.priority));
    return {};
}
#else
Result<void> announceFrom(GtkWidget*, const Announcement&) {
    return Error{"announce is not available: GTK " + std::to_string(gtk_get_major_version()) + "." +
                 std::to_string(gtk_get_minor_version()) + " has no announcements; they came in GTK 4.14"};
}
#endif

}  // namespace zorvane

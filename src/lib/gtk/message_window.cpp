#include "message_window.h"
#include "gobject_ptr.h"
#include "quit_requests.h"

#include <gtk/gtk.h>

namespace zorvane {

namespace {

constexpr int kMessageSpacing = 12;
constexpr int kMessageMargin = 24;
constexpr int kMessageWidthChars = 48;
constexpr const char* kOkLabel = wording("_OK");

GtkWidget* messageHeading(const std::string& title) {
    GtkWidget* heading = gtk_label_new(title.c_str());
    PangoAttrList* emphasis = pango_attr_list_new();
    pango_attr_list_insert(emphasis, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    pango_attr_list_insert(emphasis, pango_attr_scale_new(PANGO_SCALE_LARGE));
    gtk_label_set_attributes(GTK_LABEL(heading), emphasis);
    pango_attr_list_unref(emphasis);
    gtk_label_set_xalign(GTK_LABEL(heading), 0);
    return heading;
}

GtkWidget* messageBody(const std::string& text) {
    GtkWidget* body = gtk_label_new(text.c_str());
    gtk_label_set_wrap(GTK_LABEL(body), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(body), kMessageWidthChars);
    gtk_label_set_xalign(GTK_LABEL(body), 0);
    return body;
}

// A window of its own rather than GtkMessageDialog, which GTK 4.10 deprecates, or GtkAlertDialog, which it
// only then brings. Its one button is focused and the default, so Enter and Space close it; Escape does too.
GtkWindow* messageWindow(const std::string& title, const std::string& text, const HostTexts& texts) {
    auto* window = GTK_WINDOW(g_object_new(GTK_TYPE_WINDOW, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT_DIALOG,
                                           "title", title.c_str(), "modal", TRUE, "resizable", FALSE, nullptr));
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, kMessageSpacing);
    gtk_widget_set_margin_top(box, kMessageMargin);
    gtk_widget_set_margin_bottom(box, kMessageMargin);
    gtk_widget_set_margin_start(box, kMessageMargin);
    gtk_widget_set_margin_end(box, kMessageMargin);
    gtk_box_append(GTK_BOX(box), messageHeading(title));
    gtk_box_append(GTK_BOX(box), messageBody(text));
    GtkWidget* button = gtk_button_new_with_mnemonic(texts.text(kOkLabel).c_str());
    gtk_widget_set_halign(button, GTK_ALIGN_END);
    gtk_actionable_set_action_name(GTK_ACTIONABLE(button), "window.close");
    gtk_box_append(GTK_BOX(box), button);
    gtk_window_set_child(window, box);
    gtk_window_set_default_widget(window, button);
    gtk_window_set_focus(window, button);

    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(keys),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType(0)), gtk_named_action_new("window.close")));
    gtk_widget_add_controller(GTK_WIDGET(window), keys);
    return window;
}

// A message shown before the application runs, with the loop that runs while it is open.
struct OpenMessage {
    GMainLoop* loop = nullptr;
    bool isOpen = true;
};

void onMessageClosed(GtkWidget*, gpointer data) {
    auto* message = static_cast<OpenMessage*>(data);
    message->isOpen = false;
    g_main_loop_quit(message->loop);
}

}  // namespace

// The application does not run while the message is open, so its loop, not the application's, hears the quit
// signals, which close the message as its button does.
void showMessageWindow(const std::string& title, const std::string& text, const HostTexts& texts) {
    g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
    OpenMessage message{loop};
    GtkWindow* window = messageWindow(title, text, texts);
    SignalConnection closed(window, "destroy", &onMessageClosed, &message);
    const QuitSignals quitSignals([&message, window] {
        if (message.isOpen) gtk_window_destroy(window);
    });
    gtk_window_present(window);
    g_main_loop_run(loop);
}

}  // namespace zorvane

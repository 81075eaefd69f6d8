// Test harness: the real host start-up with a line protocol on stdin/stdout, so desktop tests can
// look at the real window and run script in the real web view.
//   out: {"event":"ready","window":{...}}      once the page has loaded and its script has run
//   in:  {"eval":"<async function body>"}      out: {"ok":true,"value":...} or {"ok":false,"error":"..."}
//   in:  {"window":true}                       out: {"ok":true,"value":{title, clientWidth, clientHeight, pageUri}}
//   in:  {"toplevels":true}                    out: {"ok":true,"value":[titles of the open windows]}
//   in:  {"focus":true}                        out: {"ok":true,"value":{widget, active}}: the GTK type name of
//                                                   the main window's focus widget (or null), and whether that
//                                                   window is the active one
//   in:  {"toolkit":true}                     out: {"ok":true,"value":{"gtk":[major, minor, micro],"renderer":name}}:
//                                                   the GTK the window runs on, which decides what its
//                                                   accessibility offers, and the type of the renderer that
//                                                   draws the main window (null while it has none)
//   in:  {"typed":"<title>"}                   out: {"ok":true,"value":text or null}: the text in the focused field
//                                                   of the shown window with this title, such as a chooser's
//   in:  {"clipboard":"<text>"}                out: {"ok":true,"value":null} once the display's clipboard holds the
//                                                   text, for a test to paste as a person would
//   in:  {"quit":true}                         the event loop ends; the exit status is runHost's
#include "host.h"
#include "page_probe.h"

#include <gio/gunixinputstream.h>
#include <gtk/gtk.h>

#include <chrono>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;

// WebKit reports a load finished before the document's load event, and WebKitGTK 2.52 even before the page's own
// script has run, so a test sent on at once found controls with nothing behind them. The page's script runs before
// the load event.
constexpr const char* kAwaitPageStart =
    "if (document.readyState !== 'complete') {"
    "  await new Promise((resolve) => window.addEventListener('load', resolve, { once: true }));"
    "}";

struct Session {
    GDataInputStream* input = nullptr;
    bool announced = false;
    Clock::time_point started = Clock::now();
};

nlohmann::json factsJson(const probe::WindowFacts& facts) {
    return {{"title", facts.title},
            {"clientWidth", facts.clientWidth},
            {"clientHeight", facts.clientHeight},
            {"pageUri", facts.pageUri}};
}

// Dialogs the web view opens (the file chooser) are toplevels of their own.
nlohmann::json toplevelTitles() {
    nlohmann::json titles = nlohmann::json::array();
    GListModel* windows = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
        g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(windows, i));
        if (!gtk_widget_get_visible(GTK_WIDGET(window))) continue;
        const char* title = gtk_window_get_title(window);
        titles.push_back(title ? title : "");
    }
    return titles;
}

// Keys go to the main window's focus widget; the page sees them only while that is the web view.
nlohmann::json windowFocus() {
    GListModel* windows = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
        g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(windows, i));
        if (!GTK_IS_APPLICATION_WINDOW(window)) continue;
        GtkWidget* focus = gtk_window_get_focus(window);
        return {{"widget", focus ? nlohmann::json(G_OBJECT_TYPE_NAME(focus)) : nlohmann::json(nullptr)},
                {"active", static_cast<bool>(gtk_window_is_active(window))}};
    }
    return nullptr;
}

// A chooser's location field is GTK's own; only its text tells whether what was put in it arrived whole.
nlohmann::json focusedText(const std::string& title) {
    GListModel* windows = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
        g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(windows, i));
        const char* shownTitle = gtk_window_get_title(window);
        if (!gtk_widget_get_visible(GTK_WIDGET(window)) || shownTitle == nullptr || title != shownTitle) continue;
        GtkWidget* focus = gtk_window_get_focus(window);
        if (focus != nullptr && GTK_IS_EDITABLE(focus)) return gtk_editable_get_text(GTK_EDITABLE(focus));
    }
    return nullptr;
}

void say(const nlohmann::json& message) { std::cout << message.dump() << std::endl; }

void readNextLine(Session& session);

void handleLine(Session& session, const std::string& line) {
    const auto request = nlohmann::json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        say({{"ok", false}, {"error", "bad request"}});
    } else if (request.contains("quit")) {
        probe::quit();
        return;
    } else if (request.contains("window")) {
        say({{"ok", true}, {"value", factsJson(probe::windowFacts())}});
    } else if (request.contains("toplevels")) {
        say({{"ok", true}, {"value", toplevelTitles()}});
    } else if (request.contains("focus")) {
        say({{"ok", true}, {"value", windowFocus()}});
    } else if (request.contains("toolkit")) {
        const std::string renderer = probe::windowRenderer();
        say({{"ok", true},
             {"value", {{"gtk", {gtk_get_major_version(), gtk_get_minor_version(), gtk_get_micro_version()}},
                        {"renderer", renderer.empty() ? nlohmann::json(nullptr) : nlohmann::json(renderer)}}}});
    } else if (request.contains("typed") && request["typed"].is_string()) {
        say({{"ok", true}, {"value", focusedText(request["typed"].get<std::string>())}});
    } else if (request.contains("clipboard") && request["clipboard"].is_string()) {
        const auto text = request["clipboard"].get<std::string>();
        gdk_clipboard_set_text(gdk_display_get_clipboard(gdk_display_get_default()), text.c_str());
        say({{"ok", true}, {"value", nullptr}});
    } else if (request.contains("eval")) {
        probe::runScript(request["eval"].get<std::string>(), [&session](bool ok, const std::string& result) {
            if (ok) {
                say({{"ok", true}, {"value", nlohmann::json::parse(result, nullptr, false)}});
            } else {
                say({{"ok", false}, {"error", result}});
            }
            readNextLine(session);
        });
        return;
    }
    readNextLine(session);
}

void onLineRead(GObject* source, GAsyncResult* result, gpointer data) {
    auto& session = *static_cast<Session*>(data);
    gsize length = 0;
    g_autofree char* line = g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(source), result, &length, nullptr);
    if (line == nullptr) {  // the test went away: end the run
        probe::quit();
        return;
    }
    handleLine(session, line);
}

void readNextLine(Session& session) {
    g_data_input_stream_read_line_async(session.input, G_PRIORITY_DEFAULT, nullptr, onLineRead, &session);
}

void announceReady(Session& session) {
    const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - session.started).count();
    say({{"event", "ready"}, {"window", factsJson(probe::windowFacts())}, {"sinceStartMs", elapsed}});
    if (session.announced) return;  // a reload: keep the one reader going
    session.announced = true;
    readNextLine(session);
}

void onPageLoaded(Session& session) {
    // A page that went away while waiting is not announced: the load that replaces it is.
    probe::runScript(kAwaitPageStart, [&session](bool ok, const std::string&) {
        if (ok) announceReady(session);
    });
}

}  // namespace

int main() {
    Session session;
    g_autoptr(GInputStream) stdinStream = g_unix_input_stream_new(0, FALSE);
    session.input = g_data_input_stream_new(stdinStream);
    zorvane::ShellObservers observers;
    observers.pageLoaded = [&session] { onPageLoaded(session); };
    const int status = zorvane::runHost(std::move(observers));
    g_object_unref(session.input);
    return status;
}

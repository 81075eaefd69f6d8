#include "web_view_gtk.h"
#include "../languages.h"
#include "page_scheme_gtk.h"
#include "rendering_gtk.h"

#include <utility>
#include <vector>

namespace zorvane {

void GtkWebView::prepare(const std::string& dataFolder, const std::string& cacheFolder) {
    // Stored on disk, never ephemeral: the page keeps its records in this storage across restarts.
    session_.reset(webkit_network_session_new(dataFolder.c_str(), cacheFolder.c_str()));
    webkit_network_session_set_itp_enabled(session_.get(), FALSE);
    downloads_.emplace(session_.get(), shell_);

    context_.reset(webkit_web_context_new());
    servePageScheme(context_.get(), config_);
    passUserLanguages();

    contentManager_.reset(webkit_user_content_manager_new());
    bridge_.emplace(contentManager_.get(), view_, shell_);

    settings_.reset(webkit_settings_new());
    const WindowSettings& window = config_.windows.front();
    webkit_settings_set_enable_javascript(settings_.get(), window.scriptsEnabled);
    webkit_settings_set_enable_developer_extras(settings_.get(), window.developerTools);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings_.get(), kDebugBuild);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings_.get(), FALSE);
}

// The page reads them as navigator.languages and picks its catalogue.
void GtkWebView::passUserLanguages() {
    const std::vector<std::string> languages = environmentLanguages();
    std::vector<const char*> list;
    for (const std::string& language : languages) list.push_back(language.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(context_.get(), list.data());
}

GtkWidget* GtkWebView::create(const WindowSettings& settings) {
    // A group, not the widget's own generic role, to which GTK 4.18 gives no name at all.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "network-session",
                                         session_.get(), "user-content-manager", contentManager_.get(), "settings",
                                         settings_.get(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr));
    // On the web view, not the window, so the minimum is the client area whatever the frame adds.
    gtk_widget_set_size_request(GTK_WIDGET(view_), static_cast<int>(settings.minWidth),
                                static_cast<int>(settings.minHeight));
    // Otherwise a screen reader hears the widget's type name, WebKitWebView.
    gtk_accessible_update_property(GTK_ACCESSIBLE(view_), GTK_ACCESSIBLE_PROPERTY_LABEL, settings.title.c_str(), -1);
    connections_.emplace_back(view_, "decide-policy", &GtkWebView::onDecidePolicy, this);
    connections_.emplace_back(view_, "load-changed", &GtkWebView::onLoadChanged, this);
    connections_.emplace_back(view_, "web-process-terminated", &GtkWebView::onWebProcessTerminated, this);
    connections_.emplace_back(view_, "notify::is-web-process-responsive", &GtkWebView::onResponsivenessChanged, this);
    connections_.emplace_back(view_, "run-file-chooser", &GtkWebView::onRunFileChooser, this);
    if (!settings.developerTools) connections_.emplace_back(view_, "context-menu", &GtkWebView::onContextMenu, this);
    return GTK_WIDGET(view_);
}

void GtkWebView::disconnect() {
    connections_.clear();
    bridge_.reset();
    downloads_.reset();
}

void GtkWebView::release() {
    view_ = nullptr;
    contentManager_.reset();
    settings_.reset();
    context_.reset();
    session_.reset();
}

void GtkWebView::load(const std::string& uri) { webkit_web_view_load_uri(view_, uri.c_str()); }

void GtkWebView::loadHtml(const std::string& html, const std::string& uri) {
    webkit_web_view_load_html(view_, html.c_str(), uri.c_str());
}

void GtkWebView::runScript(const std::string& script) {
    if (view_ == nullptr) return;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GtkWebView::endProcess() {
    if (view_ != nullptr) webkit_web_view_terminate_web_process(view_);
}

// WebKit keeps the download going on its own reference; ours is not needed.
void GtkWebView::download(const std::string& uri) { g_object_unref(webkit_web_view_download_uri(view_, uri.c_str())); }

// Responses are WebKit's to decide; where the view may go is the shell's.
gboolean GtkWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    auto* webView = static_cast<GtkWebView*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const NavigationRequest request{webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
                                    type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION,
                                    static_cast<bool>(webkit_navigation_action_is_user_gesture(action))};
    if (webView->shell_.allowsNavigation(request)) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

// The display's GL is named once, after the first page has loaded and at a priority below drawing, so that it
// never holds up the first frame.
void GtkWebView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* webView = static_cast<GtkWebView*>(self);
    if (!std::exchange(webView->glVerdictAsked_, true)) {
        g_idle_add_full(G_PRIORITY_LOW, [](gpointer) -> gboolean {
            keepGlVerdictWhenWanted();
            return G_SOURCE_REMOVE;
        }, nullptr, nullptr);
    }
    webView->shell_.loadFinished(webkit_web_view_get_uri(view));
}

void GtkWebView::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
    static_cast<GtkWebView*>(self)->shell_.webProcessEnded(static_cast<int>(reason));
}

void GtkWebView::onResponsivenessChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
    static_cast<GtkWebView*>(self)->shell_.responsivenessChanged(webkit_web_view_get_is_web_process_responsive(view));
}

gboolean GtkWebView::onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer self) {
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
    static_cast<GtkWebView*>(self)->fileChooser_.open(root ? GTK_WINDOW(root) : nullptr, request);
    return TRUE;
}

}  // namespace zorvane

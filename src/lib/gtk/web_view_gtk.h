#pragma once

// The window's one web view and what it is made with: the network session that keeps the page's records on disk,
// the page's scheme, the bridge, the downloads, the file chooser and the settings. It tells the shell what happens
// in the view and does what the shell decides.

#include "../shell.h"
#include "downloads_gtk.h"
#include "file_chooser_gtk.h"
#include "gobject_ptr.h"
#include "page_bridge_gtk.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <list>
#include <optional>
#include <string>

namespace zorvane {

class GtkWebView {
public:
    GtkWebView(Shell& shell, const HostConfig& config) : shell_(shell), config_(config), fileChooser_(shell) {}
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    // Before the window: the session keeps the records in `dataFolder`, there from WebKit's first start on.
    void prepare(const std::string& dataFolder, const std::string& cacheFolder);
    // The view, for the window that owns it; made once.
    GtkWidget* create(const WindowSettings& settings);
    // The window that owned the view has gone.
    void forget() { view_ = nullptr; }
    // Once the event loop has ended, before the window goes: nothing more is heard from the view, so that its end
    // is not taken for a crash to recover from.
    void disconnect();
    // Then, once the window has gone: without these last references WebKit tells its helper processes to end.
    void release();

    WebKitWebView* view() const { return view_; }
    // Whether WebKit last heard the web process answer; one without a view answers nothing.
    bool isWebProcessAnswering() const { return view_ != nullptr && webkit_web_view_get_is_web_process_responsive(view_); }
    void load(const std::string& uri);
    void loadHtml(const std::string& html, const std::string& uri);
    void runScript(const std::string& script);
    void endProcess();
    void download(const std::string& uri);

private:
    void passUserLanguages();
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
    static void onResponsivenessChanged(WebKitWebView* view, GParamSpec*, gpointer self);
    static gboolean onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, gpointer, gpointer) { return TRUE; }

    Shell& shell_;
    const HostConfig& config_;
    GObjectPtr<WebKitNetworkSession> session_;
    GObjectPtr<WebKitWebContext> context_;
    GObjectPtr<WebKitUserContentManager> contentManager_;
    GObjectPtr<WebKitSettings> settings_;
    WebKitWebView* view_ = nullptr;  // owned by the window
    std::optional<DownloadWatch> downloads_;
    std::optional<PageBridge> bridge_;
    FileChooser fileChooser_;
    std::list<SignalConnection> connections_;
    bool glVerdictAsked_ = false;
};

}  // namespace zorvane

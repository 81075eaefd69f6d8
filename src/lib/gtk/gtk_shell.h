#pragma once

// The Linux back end of the shell: GtkApplication, one window, one WebKitGTK web view, and the life around them:
// one running copy, the folders for the records, and helper processes that end before the program does.

#include "../platform.h"
#include "../shell.h"
#include "desktop_look_gtk.h"
#include "gobject_ptr.h"
#include "quit_requests.h"
#include "timeout.h"
#include "web_view_gtk.h"

#include <gtk/gtk.h>

#include <filesystem>
#include <list>
#include <optional>

namespace zorvane {

class GtkShell final : public ShellBackEnd {
public:
    GtkShell() = default;

    Result<void> build(const HostConfig& config, Shell& shell) override;
    int run() override;
    void showMessage(const std::string& title, const std::string& text, const HostTexts& texts) override;
    std::filesystem::path webStorageFolder() const override { return webStorageFolder_; }
    Result<void> announce(const Announcement& announcement) override;

    void load(const std::string& uri) override { webView_->load(uri); }
    void loadHtml(const std::string& html, const std::string& uri) override { webView_->loadHtml(html, uri); }
    void runScript(const std::string& script) override { webView_->runScript(script); }
    void endWebProcess() override { webView_->endProcess(); }
    void download(const std::string& uri) override { webView_->download(uri); }
    void openExternally(const std::string& uri) override;
    std::filesystem::path downloadFolder() const override;
    void startTimer(std::chrono::seconds delay) override { timeout_.start(delay, &GtkShell::onTimeout, this); }
    void stopTimer() override { timeout_.stop(); }
    void drawNativePartsIn(Look look) override;
    std::optional<Look> desktopLook() const override { return desktopLook_ ? desktopLook_->look() : std::nullopt; }

private:
    void makeWebStorageFolder(const std::string& dataFolder);
    Result<void> prepareWebView();
    void createWindow(GtkApplication* app);
    void closeWindow();
    void closeWebView();
    void endHelpers();
    static void onActivate(GtkApplication* app, gpointer self);
    static gboolean onCloseRequest(GtkWindow* window, gpointer);
    static void onWindowDestroyed(GtkWindow*, gpointer self);
    static void onFocusWidgetChanged(GtkWindow* window, GParamSpec*, gpointer self);
    static gboolean onTimeout(gpointer self);

    std::filesystem::path webStorageFolder_;
    Shell* shell_ = nullptr;
    HostConfig config_;
    GObjectPtr<GtkApplication> app_;
    std::optional<DesktopLookWatch> desktopLook_;
    std::optional<QuitRequests> quitRequests_;  // after the application, so it goes first
    std::optional<GtkWebView> webView_;
    GtkWindow* window_ = nullptr;  // owned by the application
    bool wasWebProcessAnswering_ = true;  // as the window closed
    Timeout timeout_;
    std::list<SignalConnection> connections_;
};

}  // namespace zorvane

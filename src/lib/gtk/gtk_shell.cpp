#include "gtk_shell.h"
#include "announcements_gtk.h"
#include "focus_fix.h"
#include "helper_processes.h"
#include "message_window.h"
#include "window_memory.h"

#include <webkit/webkit.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <utility>

extern "C" void zorvane_register_resource(void);

namespace zorvane {

namespace {

// Where WebKit keeps the page's local storage, inside the data folder its network session is given.
constexpr const char* kWebStorageSubfolder = "storage";
constexpr int kStorageFolderMode = 0700;
// Once the window has closed, the web process hands the network process what the page wrote last and ends, which
// takes it a tenth of this; one still there then that does not answer (stopped, or silent as the window closed)
// is ended.
constexpr std::chrono::seconds kWebProcessEndLimit{2};
constexpr const char* kWebProcessProgram = "WebKitWebProcess";
// Long enough for the network process to commit what it still holds, short enough that a stuck one does not keep
// the program from ending.
constexpr std::chrono::seconds kHelpersEndLimit{10};
// A helper ended at once is gone within moments; this only bounds the wait on a system slow to take it down.
constexpr std::chrono::seconds kEndedHelpersLimit{2};

std::string userPath(const char* base, const std::string& leaf) {
    g_autofree char* path = g_build_filename(base, leaf.c_str(), nullptr);
    return path;
}

std::string displayName() {
    const char* display = g_getenv("WAYLAND_DISPLAY");
    if (display == nullptr) display = g_getenv("DISPLAY");
    return display ? std::string("display ") + display : "no display is set";
}

}  // namespace

Result<void> GtkShell::build(const HostConfig& config, Shell& shell) {
    shell_ = &shell;
    config_ = config;
    // X11 names the window's class after the program name, which the desktop entry's StartupWMClass
    // gives: set before the display opens, or docks cannot match the window to its launcher.
    g_set_prgname(config_.applicationId.c_str());
    if (!gtk_init_check()) return Error{"cannot open a display (" + displayName() + ")", ErrorKind::noDisplay};
    zorvane_register_resource();
    desktopLook_.emplace([this](std::optional<Look> look) { shell_->desktopLookChanged(look); });
    // Until the page says which look it shows, a message shown before it is there takes the one it will show.
    drawNativePartsIn(desktopLook_->look().value_or(Look::dark));
    app_.reset(gtk_application_new(config_.applicationId.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    connections_.emplace_back(app_.get(), "activate", &GtkShell::onActivate, this);
    g_autoptr(GError) error = nullptr;
    if (!g_application_register(G_APPLICATION(app_.get()), nullptr, &error)) {
        return shownError({wording("cannot register the application: {detail}"), {{"detail", error->message}}});
    }
    // A second launch only asks the running game to come forward; it needs no web view.
    if (g_application_get_is_remote(G_APPLICATION(app_.get()))) return {};
    return prepareWebView();
}

int GtkShell::run() {
    // A second launch, which may wait on the copy that runs, goes on ending at once when asked to.
    if (!g_application_get_is_remote(G_APPLICATION(app_.get()))) {
        quitRequests_.emplace(app_.get(), [this] { closeWindow(); });
    }
    const int status = g_application_run(G_APPLICATION(app_.get()), 0, nullptr);
    closeWebView();
    endHelpers();
    return status;
}

void GtkShell::showMessage(const std::string& title, const std::string& text, const HostTexts& texts) {
    showMessageWindow(title, text, texts);
}

Result<void> GtkShell::announce(const Announcement& announcement) {
    if (!webView_ || webView_->view() == nullptr) return Error{"announce is not available: the window is closed"};
    return announceFrom(GTK_WIDGET(webView_->view()), announcement);
}

// GTK's own parts (the select popups the web view opens, the file chooser, the message windows) take the theme's
// dark or light variant.
void GtkShell::drawNativePartsIn(Look look) {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", look == Look::dark, nullptr);
}

void GtkShell::openExternally(const std::string& uri) {
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, nullptr, nullptr);
}

std::filesystem::path GtkShell::downloadFolder() const {
    if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

// Made before WebKit starts, so that it is there to be watched from the first start on. A disk with no room
// for it takes no records either, which the storage check then finds.
void GtkShell::makeWebStorageFolder(const std::string& dataFolder) {
    webStorageFolder_ = std::filesystem::path(dataFolder) / kWebStorageSubfolder;
    g_mkdir_with_parents(webStorageFolder_.c_str(), kStorageFolderMode);
}

Result<void> GtkShell::prepareWebView() {
    const std::string dataFolder = config_.storageFolder(userDataFolder()).string();
    const std::string cacheFolder = userPath(g_get_user_cache_dir(), config_.applicationId);
    if (g_mkdir_with_parents(dataFolder.c_str(), kStorageFolderMode) != 0) {
        return shownError({wording("cannot use the folder for your records, {folder}: {detail}"),
                           {{"folder", dataFolder}, {"detail", g_strerror(errno)}}});
    }
    if (const auto locked = shell_->lockStorage(dataFolder); !locked) return locked;
    makeWebStorageFolder(dataFolder);
    webView_.emplace(*shell_, config_);
    webView_->prepare(dataFolder, cacheFolder);
    return {};
}

void GtkShell::createWindow(GtkApplication* app) {
    const WindowSettings& settings = config_.windows.front();
    window_ = GTK_WINDOW(gtk_application_window_new(app));
    gtk_window_set_title(window_, settings.title.c_str());
    gtk_window_set_icon_name(window_, config_.applicationId.c_str());
    gtk_window_set_resizable(window_, settings.resizable);
    gtk_window_set_child(window_, webView_->create(settings));
    connections_.emplace_back(window_, "destroy", &GtkShell::onWindowDestroyed, this);
    connections_.emplace_back(window_, "close-request", &GtkShell::onCloseRequest, this);
    connections_.emplace_back(window_, "notify::focus-widget", &GtkShell::onFocusWidgetChanged, this);

    restoreWindowState(window_, {static_cast<int>(settings.width), static_cast<int>(settings.height)},
                       {static_cast<int>(settings.minWidth), static_cast<int>(settings.minHeight)});
    shell_->windowOpened();
    gtk_window_present(window_);
    hideKeyBindingView(GTK_WIDGET(webView_->view()));
}

// Every way the window closes passes here: its button, Ctrl+Q and the quit signals.
gboolean GtkShell::onCloseRequest(GtkWindow* window, gpointer) {
    saveWindowState(window);
    return FALSE;
}

void GtkShell::closeWindow() {
    if (window_ != nullptr) {
        gtk_window_close(window_);
    } else {
        g_application_quit(G_APPLICATION(app_.get()));
    }
}

// Once the event loop has ended: without its last references WebKit tells its helper processes to end. The web
// process is left to end by itself for a while (endHelpers): a large record the page wrote just before may
// still be on its way from it to the network process, and ending it outright lost that write. The handlers go
// first, so that its end is not taken for a crash to recover from.
void GtkShell::closeWebView() {
    if (webView_) wasWebProcessAnswering_ = webView_->isWebProcessAnswering();
    connections_.clear();
    if (webView_) webView_->disconnect();
    timeout_.stop();
    if (window_ != nullptr) gtk_window_destroy(std::exchange(window_, nullptr));
    if (webView_) webView_->release();
}

// The web process is given kWebProcessEndLimit, and past it is ended with its sandbox if it does not answer: it had
// stopped answering WebKit as the window closed, or it is stopped. One that answers may still be handing over a
// large record on a loaded machine, so it is given, as the network process that commits the records is,
// kHelpersEndLimit in all. Whatever still runs then is ended too, so that nothing of the program runs on, and
// nothing writes the records once the lock is let go.
void GtkShell::endHelpers() {
    if (waitForChildrenToEnd(kWebProcessEndLimit)) return;
    const WhichToEnd silent = wasWebProcessAnswering_ ? WhichToEnd::stopped : WhichToEnd::every;
    if (endHelpersRunning(kWebProcessProgram, silent, kEndedHelpersLimit) > 0) {
        std::cerr << "zorvane: the web view's process had not ended " << kWebProcessEndLimit.count()
                  << " s after the window closed; it was ended\n";
    }
    if (waitForChildrenToEnd(kHelpersEndLimit - kWebProcessEndLimit)) return;
    endEveryHelper(kEndedHelpersLimit);
    std::cerr << "zorvane: the web view's helper processes had not ended " << kHelpersEndLimit.count()
              << " s after the window closed; they were ended\n";
}

void GtkShell::onActivate(GtkApplication* app, gpointer self) {
    auto* shell = static_cast<GtkShell*>(self);
    if (shell->window_ != nullptr) {
        gtk_window_present(shell->window_);
        return;
    }
    shell->createWindow(app);
}

void GtkShell::onWindowDestroyed(GtkWindow*, gpointer self) {
    auto* shell = static_cast<GtkShell*>(self);
    shell->shell_->windowClosed();
    shell->window_ = nullptr;
    shell->webView_->forget();
}

void GtkShell::onFocusWidgetChanged(GtkWindow* window, GParamSpec*, gpointer self) {
    returnStrayFocus(window, static_cast<GtkShell*>(self)->webView_->view());
}

gboolean GtkShell::onTimeout(gpointer self) {
    auto* shell = static_cast<GtkShell*>(self);
    shell->timeout_.fired();
    shell->shell_->timedOut();
    return G_SOURCE_REMOVE;
}

std::unique_ptr<ShellBackEnd> createShellBackEnd() { return std::make_unique<GtkShell>(); }

}  // namespace zorvane

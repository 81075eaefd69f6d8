// The Linux back end of the shell: GtkApplication, one window, one WebKitGTK web view.
#include "../shell.h"
#include "../chosen_files.h"
#include "../crash_reloads.h"
#include "../downloads.h"
#include "../host_texts.h"
#include "../instance_lock.h"
#include "../languages.h"
#include "../page_assets.h"
#include "../stopped_page.h"
#include "gobject_ptr.h"
#include "helper_processes.h"
#include "quit_requests.h"
#include "window_memory.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

extern "C" void zorvane_register_resource(void);

namespace zorvane {

namespace {

constexpr const char* kMessageHandlerName = "zorvane";
// The stopped page is loaded from a string under this address, which is never the game's, so it cannot call the host.
constexpr const char* kStoppedPageUri = "about:blank";
constexpr std::array<std::string_view, 4> kExternalSchemes = {"http", "https", "mailto", "tel"};
// Where WebKit keeps the page's local storage, inside the data folder its network session is given.
constexpr const char* kWebStorageSubfolder = "storage";
constexpr int kStorageFolderMode = 0700;
// Once the window has closed, the web process hands the network process what the page wrote last and ends, which
// takes it a tenth of this; one that has not ended by then does not answer (stopped, or held by its page).
constexpr std::chrono::seconds kWebProcessEndLimit{2};
constexpr const char* kWebProcessProgram = "WebKitWebProcess";
// Long enough for the network process to commit what it still holds, short enough that a stuck one does not keep
// the program from ending.
constexpr std::chrono::seconds kHelpersEndLimit{10};
// A helper ended at once is gone within moments; this only bounds the wait on a system slow to take it down.
constexpr std::chrono::seconds kEndedHelpersLimit{2};
constexpr int kMessageSpacing = 12;
constexpr int kMessageMargin = 24;
constexpr int kMessageWidthChars = 48;
constexpr const char* kOpenFileTitle = wording("Open File");
constexpr const char* kOpenLabel = wording("_Open");
constexpr const char* kCancelLabel = wording("_Cancel");
constexpr const char* kOkLabel = wording("_OK");
// A page that has not answered for this long is taken for hung: its process is ended, and the game reloads.
constexpr std::chrono::seconds kHungPageTimeout{10};

std::string schemeOf(std::string_view uri) {
    const auto colon = uri.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(uri.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
    return scheme;
}

bool isExternalScheme(std::string_view uri) {
    const std::string scheme = schemeOf(uri);
    for (auto allowed : kExternalSchemes) {
        if (scheme == allowed) return true;
    }
    return false;
}

std::string userPath(const char* base, const std::string& leaf) {
    g_autofree char* path = g_build_filename(base, leaf.c_str(), nullptr);
    return path;
}

std::filesystem::path downloadDirectory() {
    if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

void openExternally(const char* uri) {
    g_app_info_launch_default_for_uri_async(uri, nullptr, nullptr, nullptr, nullptr);
}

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

// The toolkit gained announcements in 4.14; before it, the web view has no way to speak to a screen reader.
#if GTK_CHECK_VERSION(4, 14, 0)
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

// WebKit reads key bindings through a text view of its own inside the web view, which a screen reader would
// otherwise meet as an editable field that takes every Tab and Enter.
void hideKeyBindingView(GtkWidget* webView) {
    for (GtkWidget* child = gtk_widget_get_first_child(webView); child; child = gtk_widget_get_next_sibling(child)) {
        if (!GTK_IS_TEXT_VIEW(child)) continue;
        gtk_accessible_update_state(GTK_ACCESSIBLE(child), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    }
}

// A page's call answered once its command has its answer, which may be after the call's handler has returned:
// WebKit keeps the page's promise waiting until the reply is given or its last reference goes.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() { webkit_script_message_reply_unref(reply_); }

    void send(const Result<nlohmann::json>& result) const {
        if (!result) {
            webkit_script_message_reply_return_error_message(reply_, result.error().message.c_str());
            return;
        }
        const std::string answer = result->dump();
        g_autoptr(JSCValue) value = jsc_value_new_from_json(context_.get(), answer.c_str());
        webkit_script_message_reply_return_value(reply_, value);
    }

private:
    WebKitScriptMessageReply* reply_;
    GObjectPtr<JSCContext> context_;
};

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

// A one-shot timeout, removed if its owner goes before it fires.
class Timeout {
public:
    Timeout() = default;
    Timeout(const Timeout&) = delete;
    Timeout& operator=(const Timeout&) = delete;
    ~Timeout() { stop(); }

    void start(std::chrono::seconds delay, GSourceFunc callback, gpointer data) {
        stop();
        id_ = g_timeout_add_seconds(static_cast<guint>(delay.count()), callback, data);
    }
    void stop() {
        if (id_ != 0) g_source_remove(std::exchange(id_, 0));
    }
    bool isRunning() const { return id_ != 0; }
    // Called by the callback, which ends the source itself by returning G_SOURCE_REMOVE.
    void fired() { id_ = 0; }

private:
    guint id_ = 0;
};

// GtkFileChooserNative is the chooser GTK 4.8 has; 4.10 deprecates it for GtkFileDialog but keeps it working.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
GtkNativeDialog* newFileChooser(GtkWindow* parent, WebKitFileChooserRequest* request, const HostTexts& texts) {
    GtkFileChooserNative* chooser =
        gtk_file_chooser_native_new(texts.text(kOpenFileTitle).c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                    texts.text(kOpenLabel).c_str(), texts.text(kCancelLabel).c_str());
    if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), FALSE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    return GTK_NATIVE_DIALOG(chooser);
}

GFile* chosenFile(GtkNativeDialog* chooser) { return gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser)); }
G_GNUC_END_IGNORE_DEPRECATIONS

// The page's request for a file, kept until the person answers the chooser shown for it.
struct FileChoice {
    GObjectPtr<WebKitFileChooserRequest> request;
    GObjectPtr<GtkNativeDialog> chooser;
    std::optional<SignalConnection> response;
};

class GtkShell final : public Shell, public PageProbe {
public:
    GtkShell() : app_(nullptr) {}

    void setCommandHandler(CommandHandler handler) override { commandHandler_ = std::move(handler); }
    void setHooks(ShellHooks hooks) override { hooks_ = std::move(hooks); }

    Result<void> build(const HostConfig& config) override {
        config_ = config;
        // X11 names the window's class after the program name, which the desktop entry's StartupWMClass
        // gives: set before the display opens, or docks cannot match the window to its launcher.
        g_set_prgname(config_.applicationId.c_str());
        if (!gtk_init_check()) return Error{"cannot open a display (" + displayName() + ")", ErrorKind::noDisplay};
        zorvane_register_resource();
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

    int run() override {
        // A second launch, which may wait on the copy that runs, goes on ending at once when asked to.
        if (!g_application_get_is_remote(G_APPLICATION(app_.get()))) {
            quitRequests_.emplace(app_.get(), [this] { closeWindow(); });
        }
        const int status = g_application_run(G_APPLICATION(app_.get()), 0, nullptr);
        closeWebView();
        endHelpers();
        storageLock_.reset();
        return status;
    }

    std::filesystem::path webStorageFolder() const override { return webStorageFolder_; }

    WindowFacts windowFacts() const override {
        WindowFacts facts;
        if (window_ == nullptr) return facts;
        facts.title = gtk_window_get_title(window_) ? gtk_window_get_title(window_) : "";
        facts.clientWidth = gtk_widget_get_width(GTK_WIDGET(webView_));
        facts.clientHeight = gtk_widget_get_height(GTK_WIDGET(webView_));
        const char* uri = webkit_web_view_get_uri(webView_);
        facts.pageUri = uri ? uri : "";
        return facts;
    }

    void runScript(const std::string& body, ScriptCallback done) override {
        auto* callback = new ScriptCallback(std::move(done));
        webkit_web_view_call_async_javascript_function(webView_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                       &GtkShell::onScriptFinished, callback);
    }

    // The application does not run while the message is open, so its loop, not the application's, hears the quit
    // signals, which close the message as its button does.
    void showMessage(const std::string& title, const std::string& text) override {
        g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
        OpenMessage message{loop};
        GtkWindow* window = messageWindow(title, text, texts_);
        SignalConnection closed(window, "destroy", &onMessageClosed, &message);
        const QuitSignals quitSignals([&message, window] {
            if (message.isOpen) gtk_window_destroy(window);
        });
        gtk_window_present(window);
        g_main_loop_run(loop);
    }

    void quit() override { g_application_quit(G_APPLICATION(app_.get())); }

    void followPageLanguage(const std::string& language) override { texts_ = programTexts({language}); }

    Result<void> announce(const Announcement& announcement) override {
        if (webView_ == nullptr) return Error{"announce is not available: the window is closed"};
        return announceFrom(GTK_WIDGET(webView_), announcement);
    }

private:
    static std::string displayName() {
        const char* display = g_getenv("WAYLAND_DISPLAY");
        if (display == nullptr) display = g_getenv("DISPLAY");
        return display ? std::string("display ") + display : "no display is set";
    }

    // Each copy saves the records from its own memory, so a second writer would undo the first one's saves.
    Result<void> lockStorage(const std::string& dataDir) {
        auto lock = InstanceLock::acquire(dataDir);
        if (!lock) return lock.error();
        if (const auto warning = lock->warning()) std::cerr << "zorvane: " << *warning << '\n';
        storageLock_.emplace(std::move(*lock));
        return {};
    }

    // Made before WebKit starts, so that it is there to be watched from the first start on. A disk with no room
    // for it takes no records either, which the storage check then finds.
    void makeWebStorageFolder(const std::string& dataDir) {
        webStorageFolder_ = std::filesystem::path(dataDir) / kWebStorageSubfolder;
        g_mkdir_with_parents(webStorageFolder_.c_str(), kStorageFolderMode);
    }

    // Once the event loop has ended: without its last references WebKit tells its helper processes to end. The web
    // process is left to end by itself for a while (endHelpers): a large record the page wrote just before may
    // still be on its way from it to the network process, and ending it outright lost that write. The handlers go
    // first, so that its end is not taken for a crash to recover from.
    void closeWebView() {
        connections_.clear();
        hungPageTimeout_.stop();
        if (window_ != nullptr) gtk_window_destroy(std::exchange(window_, nullptr));
        webView_ = nullptr;
        contentManager_.reset();
        settings_.reset();
        context_.reset();
        session_.reset();
    }

    // The web process is given kWebProcessEndLimit, and past it is ended with its sandbox; the network process,
    // which commits the records, is given kHelpersEndLimit in all. Whatever still runs then is ended too, so that
    // nothing of the program runs on, and nothing writes the records once the lock is let go.
    void endHelpers() {
        if (waitForChildrenToEnd(kWebProcessEndLimit)) return;
        if (endHelpersRunning(kWebProcessProgram, kEndedHelpersLimit) > 0) {
            std::cerr << "zorvane: the web view's process had not ended " << kWebProcessEndLimit.count()
                      << " s after the window closed; it was ended\n";
        }
        if (waitForChildrenToEnd(kHelpersEndLimit - kWebProcessEndLimit)) return;
        endEveryHelper(kEndedHelpersLimit);
        std::cerr << "zorvane: the web view's helper processes had not ended " << kHelpersEndLimit.count()
                  << " s after the window closed; they were ended\n";
    }

    // The page reads them as navigator.languages and picks its catalogue.
    void passUserLanguages() {
        const std::vector<std::string> languages = environmentLanguages();
        std::vector<const char*> list;
        for (const std::string& language : languages) list.push_back(language.c_str());
        list.push_back(nullptr);
        webkit_web_context_set_preferred_languages(context_.get(), list.data());
    }

    Result<void> prepareWebView() {
        const std::string dataDir = config_.storageFolder(userDataFolder()).string();
        const std::string cacheDir = userPath(g_get_user_cache_dir(), config_.applicationId);
        if (g_mkdir_with_parents(dataDir.c_str(), kStorageFolderMode) != 0) {
            return shownError({wording("cannot use the folder for your records, {folder}: {detail}"),
                               {{"folder", dataDir}, {"detail", g_strerror(errno)}}});
        }
        if (const auto locked = lockStorage(dataDir); !locked) return locked;
        makeWebStorageFolder(dataDir);
        // Stored on disk, never ephemeral: the page keeps its records in this storage across restarts.
        session_.reset(webkit_network_session_new(dataDir.c_str(), cacheDir.c_str()));
        webkit_network_session_set_itp_enabled(session_.get(), FALSE);
        connections_.emplace_back(session_.get(), "download-started", &GtkShell::onDownloadStarted, this);

        context_.reset(webkit_web_context_new());
        webkit_web_context_register_uri_scheme(context_.get(), config_.pageScheme.c_str(), &GtkShell::onPageRequest,
                                               this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
        webkit_security_manager_register_uri_scheme_as_secure(security, config_.pageScheme.c_str());
        passUserLanguages();

        contentManager_.reset(webkit_user_content_manager_new());
        const std::string messageSignal = std::string("script-message-with-reply-received::") + kMessageHandlerName;
        connections_.emplace_back(contentManager_.get(), messageSignal.c_str(), &GtkShell::onScriptMessage, this);
        webkit_user_content_manager_register_script_message_handler_with_reply(contentManager_.get(),
                                                                               kMessageHandlerName, nullptr);

        settings_.reset(webkit_settings_new());
        const WindowSettings& window = config_.windows.front();
        webkit_settings_set_enable_javascript(settings_.get(), window.scriptsEnabled);
        webkit_settings_set_enable_developer_extras(settings_.get(), window.developerTools);
        webkit_settings_set_enable_write_console_messages_to_stdout(settings_.get(), kDebugBuild);
        webkit_settings_set_enable_back_forward_navigation_gestures(settings_.get(), FALSE);
        return {};
    }

    void createWindow(GtkApplication* app) {
        const WindowSettings& settings = config_.windows.front();
        window_ = GTK_WINDOW(gtk_application_window_new(app));
        gtk_window_set_title(window_, settings.title.c_str());
        gtk_window_set_icon_name(window_, config_.applicationId.c_str());
        gtk_window_set_resizable(window_, settings.resizable);

        // A group, not the widget's own generic role, to which GTK 4.18 gives no name at all.
        webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "network-session",
                                                session_.get(), "user-content-manager", contentManager_.get(),
                                                "settings", settings_.get(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP,
                                                nullptr));
        // On the web view, not the window, so the minimum is the client area whatever the frame adds.
        gtk_widget_set_size_request(GTK_WIDGET(webView_), static_cast<int>(settings.minWidth),
                                    static_cast<int>(settings.minHeight));
        gtk_window_set_child(window_, GTK_WIDGET(webView_));
        // Otherwise a screen reader hears the widget's type name, WebKitWebView.
        gtk_accessible_update_property(GTK_ACCESSIBLE(webView_), GTK_ACCESSIBLE_PROPERTY_LABEL, settings.title.c_str(),
                                       -1);
        connections_.emplace_back(webView_, "decide-policy", &GtkShell::onDecidePolicy, this);
        connections_.emplace_back(webView_, "load-changed", &GtkShell::onLoadChanged, this);
        connections_.emplace_back(webView_, "web-process-terminated", &GtkShell::onWebProcessTerminated, this);
        connections_.emplace_back(webView_, "notify::is-web-process-responsive", &GtkShell::onResponsivenessChanged,
                                  this);
        connections_.emplace_back(webView_, "run-file-chooser", &GtkShell::onRunFileChooser, this);
        if (!settings.developerTools) {
            connections_.emplace_back(webView_, "context-menu", &GtkShell::onContextMenu, this);
        }
        connections_.emplace_back(window_, "destroy", &GtkShell::onWindowDestroyed, this);
        connections_.emplace_back(window_, "close-request", &GtkShell::onCloseRequest, this);
        connections_.emplace_back(window_, "notify::focus-widget", &GtkShell::onFocusWidgetChanged, this);

        restoreWindowState(window_, {static_cast<int>(settings.width), static_cast<int>(settings.height)},
                           {static_cast<int>(settings.minWidth), static_cast<int>(settings.minHeight)});
        loadGame();
        gtk_window_present(window_);
        // Once shown: GTK 4.18 drops a state set on the view's children before.
        hideKeyBindingView(GTK_WIDGET(webView_));
    }

    // Every way the window closes passes here: its button, Ctrl+Q and the quit signals.
    static gboolean onCloseRequest(GtkWindow* window, gpointer) {
        saveWindowState(window);
        return FALSE;
    }

    void closeWindow() {
        if (window_ != nullptr) {
            gtk_window_close(window_);
        } else {
            quit();
        }
    }

    static void onActivate(GtkApplication* app, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        if (shell->window_ != nullptr) {
            gtk_window_present(shell->window_);
            return;
        }
        shell->createWindow(app);
    }

    static void onWindowDestroyed(GtkWindow*, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        shell->hungPageTimeout_.stop();
        shell->window_ = nullptr;
        shell->webView_ = nullptr;
    }

    // Past the page's last control, and when its emoji chooser closes, WebKit leaves focus on its hidden key-binding
    // text view, a child of the web view, which keeps every later key, Tab included. Only that one goes back to the
    // page: the controls of WebKit's popovers and dialogs sit deeper and keep focus while they are open.
    static void onFocusWidgetChanged(GtkWindow* window, GParamSpec*, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        GtkWidget* focus = gtk_window_get_focus(window);
        if (shell->webView_ == nullptr || focus == nullptr || WEBKIT_IS_WEB_VIEW(focus)) return;
        if (gtk_widget_get_parent(focus) != GTK_WIDGET(shell->webView_)) return;
        gtk_widget_grab_focus(GTK_WIDGET(shell->webView_));
    }

    static void onPageRequest(WebKitURISchemeRequest* request, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        const auto page = answerPageRequest(shell->config_, webkit_uri_scheme_request_get_uri(request));
        if (!page) {
            g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, page.error().message.c_str());
            webkit_uri_scheme_request_finish_error(request, error);
            return;
        }
        const gsize length = page->body.size();
        g_autoptr(GBytes) bytes = g_bytes_new(page->body.data(), length);
        g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
        g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
        webkit_uri_scheme_response_set_content_type(response, page->contentType.c_str());
        webkit_uri_scheme_response_set_status(response, 200, "OK");
        webkit_uri_scheme_request_finish_with_response(request, response);
    }

    // Only the page served from the program may call the host.
    bool isMessageFromPage() const {
        return isCallerThePage(config_, webView_ ? webkit_web_view_get_uri(webView_) : nullptr);
    }

    static gboolean onScriptMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                    gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        if (!shell->isMessageFromPage()) {
            webkit_script_message_reply_return_error_message(reply, "refused: the caller is not the game's page");
            return TRUE;
        }
        if (jsc_value_is_string(message)) {
            if (const auto length = checkCallLength(stringLength(message)); !length) {
                webkit_script_message_reply_return_error_message(reply, length.error().message.c_str());
                return TRUE;
            }
        }
        g_autofree char* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
        const Result<Call> call = parseCall(text ? text : "");
        if (!call) {
            webkit_script_message_reply_return_error_message(reply, call.error().message.c_str());
            return TRUE;
        }
        CommandReply answer = [pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message))](
                                  Result<nlohmann::json> result) { pending->send(result); };
        if (shell->commandHandler_) {
            shell->commandHandler_(call->command, call->args, std::move(answer));
        } else {
            answer(commandNotFound(call->command));
        }
        return TRUE;
    }

    // Read through JavaScript, which keeps it; converting a string to UTF-8 first would copy the whole of it.
    static double stringLength(JSCValue* text) {
        g_autoptr(JSCValue) length = jsc_value_object_get_property(text, "length");
        return jsc_value_to_double(length);
    }

    // The window never leaves the game's page: web, mail and phone links a person follows open in the system's
    // handlers, and everything else is refused.
    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const bool isNavigation = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION;
        if (isNavigation && shell->config_.isPageUri(uri)) {
            shell->isStoppedPageShown_ = false;
            webkit_policy_decision_use(decision);
        } else if (isNavigation && shell->isStoppedPageShown_ && uri == kStoppedPageUri) {
            webkit_policy_decision_use(decision);
        } else if (isNavigation && schemeOf(uri) == "data") {
            // The page's only data link is a replay export: saved when a person asked for it, never shown. It is
            // downloaded apart from the navigation, which the page's next navigation would cancel, so that
            // exports started together each land.
            if (webkit_navigation_action_is_user_gesture(action)) {
                // WebKit keeps the download going on its own reference; ours is not needed.
                g_object_unref(webkit_web_view_download_uri(view, uri.c_str()));
            }
            webkit_policy_decision_ignore(decision);
        } else {
            if (isExternalScheme(uri) && webkit_navigation_action_is_user_gesture(action)) {
                openExternally(uri.c_str());
            }
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        const char* uri = webkit_web_view_get_uri(view);
        if (event == WEBKIT_LOAD_FINISHED && uri != nullptr && shell->config_.isPageUri(uri) && shell->hooks_.pageLoaded) {
            shell->hooks_.pageLoaded(*shell);
        }
    }

    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        shell->hungPageTimeout_.stop();
        std::cerr << "zorvane: the web view's process ended (reason " << static_cast<int>(reason) << "); ";
        if (shell->crashReloads_.allowReload()) {
            std::cerr << "reloading\n";
            shell->loadGame();
        } else {
            std::cerr << "too often to reload\n";
            shell->showStoppedPage();
        }
    }

    // WebKit says when the web process stops answering, and again when it answers; a process that stays silent is
    // ended, which reloads the game as any crash does.
    static void onResponsivenessChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        if (webkit_web_view_get_is_web_process_responsive(view)) {
            shell->hungPageTimeout_.stop();
        } else if (!shell->hungPageTimeout_.isRunning()) {
            shell->hungPageTimeout_.start(kHungPageTimeout, &GtkShell::onPageHung, shell);
        }
    }

    static gboolean onPageHung(gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        shell->hungPageTimeout_.fired();
        std::cerr << "zorvane: the web view's process has not answered for " << kHungPageTimeout.count()
                  << " s; ending it\n";
        if (shell->webView_ != nullptr) webkit_web_view_terminate_web_process(shell->webView_);
        return G_SOURCE_REMOVE;
    }

    // WebKit's own chooser hands the page whatever was picked, and the page's reading of a FIFO or a device never
    // ends; so the window shows the chooser itself and hands on regular files only.
    static gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        if (shell->fileChoice_ || shell->window_ == nullptr) {
            webkit_file_chooser_request_cancel(request);
            return TRUE;
        }
        auto choice = std::make_unique<FileChoice>();
        choice->request.reset(WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)));
        choice->chooser.reset(newFileChooser(shell->window_, request, shell->texts_));
        choice->response.emplace(choice->chooser.get(), "response", &GtkShell::onFileChosen, shell);
        gtk_native_dialog_show(choice->chooser.get());
        shell->fileChoice_ = std::move(choice);
        return TRUE;
    }

    static void onFileChosen(GtkNativeDialog* chooser, int response, gpointer self) {
        auto* shell = static_cast<GtkShell*>(self);
        const std::unique_ptr<FileChoice> choice = std::move(shell->fileChoice_);
        WebKitFileChooserRequest* request = choice->request.get();
        g_autoptr(GFile) file = response == GTK_RESPONSE_ACCEPT ? chosenFile(chooser) : nullptr;
        if (file == nullptr) {
            webkit_file_chooser_request_cancel(request);
            return;
        }
        g_autofree char* name = g_file_get_basename(file);
        g_autofree char* path = g_file_get_path(file);
        const auto checked = path ? checkChosenFile(path) : Result<void>(shownError({wording("it is not on this computer")}));
        if (checked) {
            const char* const files[] = {path, nullptr};
            webkit_file_chooser_request_select_files(request, files);
            return;
        }
        webkit_file_chooser_request_cancel(request);
        shell->tellPageOpenRefused(name ? name : "", checked.error());
    }

    // Written to stderr as well, for whoever reads the program's output.
    void tellPageOpenRefused(const std::string& name, const Error& why) {
        std::cerr << "zorvane: refused to open " << name << ": " << why.message << '\n';
        if (webView_ == nullptr) return;
        webkit_web_view_evaluate_javascript(webView_, openRefusedScript(name, pageReason(why)).c_str(), -1, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    }

    void loadGame() { webkit_web_view_load_uri(webView_, config_.entryUri().c_str()); }

    void showStoppedPage() {
        isStoppedPageShown_ = true;
        webkit_web_view_load_html(webView_, stoppedPageHtml(config_.entryUri(), texts_).c_str(), kStoppedPageUri);
    }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, gpointer, gpointer) { return TRUE; }

    // The handlers need nothing of the shell, so they live and die with the download and nothing is kept.
    static void onDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer) {
        g_signal_connect(download, "decide-destination", G_CALLBACK(&GtkShell::onDecideDestination), nullptr);
        g_signal_connect(download, "failed", G_CALLBACK(&GtkShell::onDownloadFailed), nullptr);
    }

    // The page names its file in the address's fragment: a download started from an address alone does not
    // know the link's download name, and WebKit's suggestion for a data: address is made of its text.
    static std::string downloadName(WebKitDownload* download, const char* suggestedName) {
        const std::string named = fragmentFileName(webkit_uri_request_get_uri(webkit_download_get_request(download)));
        return named.empty() && suggestedName != nullptr ? suggestedName : named;
    }

    static gboolean onDecideDestination(WebKitDownload* download, const char* suggestedName, gpointer) {
        const std::string name = downloadName(download, suggestedName);
        const auto path = reserveDownloadPath(downloadDirectory(), name);
        if (!path) {
            tellPageDownloadFailed(download, safeDownloadName(name), path.error());
            webkit_download_cancel(download);
            return TRUE;
        }
        // The reserved empty file is ours, so the finished download may replace it.
        webkit_download_set_allow_overwrite(download, TRUE);
        webkit_download_set_destination(download, path->c_str());
        return TRUE;
    }

    static void onDownloadFailed(WebKitDownload* download, GError* error, gpointer) {
        const char* destination = webkit_download_get_destination(download);
        if (destination != nullptr) releaseDownloadPath(destination);
        // A download this host cancelled has been reported already, with its reason.
        if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
        const std::string name = destination != nullptr ? std::filesystem::path(destination).filename().string()
                                                        : safeDownloadName(downloadName(download, nullptr));
        // WebKit's words come in the system's language, if any, and are passed on as they are.
        tellPageDownloadFailed(download, name, error ? Error{error->message} : shownError({wording("unknown error")}));
    }

    // Written to stderr as well, for whoever reads the program's output.
    static void tellPageDownloadFailed(WebKitDownload* download, const std::string& name, const Error& why) {
        std::cerr << "zorvane: cannot save the download " << name << ": " << why.message << '\n';
        WebKitWebView* view = webkit_download_get_web_view(download);
        if (view == nullptr) return;
        webkit_web_view_evaluate_javascript(view, downloadFailedScript(name, pageReason(why)).c_str(), -1, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    }

    static void onScriptFinished(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<ScriptCallback> callback(static_cast<ScriptCallback*>(data));
        g_autoptr(GError) error = nullptr;
        g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value == nullptr) {
            (*callback)(false, error ? error->message : "script failed");
            return;
        }
        g_autofree char* json = jsc_value_to_json(value, 0);
        (*callback)(true, json ? json : "null");
    }

    std::optional<InstanceLock> storageLock_;  // first, so it goes last, after everything that writes storage
    std::filesystem::path webStorageFolder_;
    HostConfig config_;
    // The user's language until the page says which it shows, which a choice in its settings may have changed.
    HostTexts texts_ = programTexts(environmentLanguages());
    CommandHandler commandHandler_;
    ShellHooks hooks_;
    GObjectPtr<GtkApplication> app_;
    std::optional<QuitRequests> quitRequests_;  // after the application, so it goes first
    GObjectPtr<WebKitNetworkSession> session_;
    GObjectPtr<WebKitWebContext> context_;
    GObjectPtr<WebKitUserContentManager> contentManager_;
    GObjectPtr<WebKitSettings> settings_;
    GtkWindow* window_ = nullptr;      // owned by the application
    WebKitWebView* webView_ = nullptr;  // owned by the window
    CrashReloadLimiter crashReloads_;
    Timeout hungPageTimeout_;  // runs while the web process is not answering
    std::unique_ptr<FileChoice> fileChoice_;  // while the page waits on the file chooser
    bool isStoppedPageShown_ = false;  // only then may the window load the stopped page's address
    std::list<SignalConnection> connections_;
};

}  // namespace

std::unique_ptr<Shell> createShell() { return std::make_unique<GtkShell>(); }

}  // namespace zorvane

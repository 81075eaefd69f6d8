#pragma once

// The host's window, whatever the platform: the policy every back end shares, over the primitives one offers
// (platform.h). Only the page served from the program may call the host, and a call is bounded before it is read;
// the window never leaves the game's page; a web process that ends or stops answering brings the game back, up to
// a limit; a download lands under a free name, and only a regular file a person chose reaches the page.

#include "commands.h"
#include "crash_reloads.h"
#include "host_config.h"
#include "host_texts.h"
#include "instance_lock.h"
#include "platform.h"
#include "result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zorvane {

// Answers through the reply, at once or later; the shell passes the answer on to the page.
using CommandHandler = std::function<void(std::string_view name, const nlohmann::json& args, CommandReply reply)>;

// For a test harness or a benchmark that drives the window; the program itself watches nothing.
struct ShellObservers {
    std::function<void()> pageLoaded;  // each time the entry page finishes loading
};

// A message the page posted to the host, as the back end received it.
struct PageCall {
    const char* callerUri = nullptr;  // the web view's address as the message came; null when it has none
    // For a message that is a string, its length in UTF-16 units; none for any other value.
    std::optional<double> textLength;
    std::function<std::string()> text;  // the string in UTF-8, read only once it is known to be within bounds
};

// A request of the web view to go somewhere.
struct NavigationRequest {
    std::string uri;
    bool isNavigation = true;    // in the window itself, rather than a new window the page asks for
    bool isUserGesture = false;  // a person followed it
};

// A download the web view gave up, or the host cancelled.
struct DownloadFailure {
    std::string uri;
    std::optional<std::filesystem::path> destination;  // where it was to land, once that was decided
    bool wasCancelled = false;                          // by the host, which told the page why already
    std::optional<std::string> reason;                  // the web view's words, in the system's language
};

// A file a person picked in the file chooser.
struct ChosenFile {
    std::string name;
    std::optional<std::filesystem::path> path;  // none for a file that is not on this computer
};

// A page that has not answered for this long is taken for hung: its process is ended, and the game reloads.
inline constexpr std::chrono::seconds kHungPageTimeout{10};
// The stopped page is loaded from a string under this address, which is never the game's, so it cannot call the host.
inline constexpr const char* kStoppedPageUri = "about:blank";
// The event the page hears when the desktop's colour preference changes; its detail is desktopLookJson's.
inline constexpr const char* kDesktopLookEvent = "zorvane-desktop-look";

class Shell {
public:
    explicit Shell(std::unique_ptr<ShellBackEnd> backEnd, ShellObservers observers = {});
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }
    // An error of kind noDisplay when nothing could be shown; past that, any error can be shown in a message.
    Result<void> build(const HostConfig& config);
    // Runs the event loop until the application ends; returns the exit status. From its start the quit signals
    // close the window as its close button does. Before it returns, the web view is closed and its helper
    // processes, which may still be writing the records, have ended, or been ended once they took too long, so
    // that the storage lock outlives every writer and nothing of the program runs on.
    int run();
    // Once build has reached the display: shows a modal message with one button, and returns when it is closed,
    // which the quit signals do too.
    void showMessage(const std::string& title, const std::string& text) { backEnd_->showMessage(title, text, texts_); }
    // Once build has succeeded: the folder inside the storage folder where the web view keeps the page's records.
    std::filesystem::path webStorageFolder() const { return backEnd_->webStorageFolder(); }
    // Has the screen reader say the text, from the window's web view; an error where the toolkit cannot.
    Result<void> announce(const Announcement& announcement) { return backEnd_->announce(announcement); }
    // The language the page says it is shown in ("de", "pt_BR", "en"), for what the shell shows itself from then
    // on: the file chooser, the page shown once the game has stopped. Until then it follows the user's languages.
    void followPageLanguage(const std::string& language);
    // The look the page says it shows, which the toolkit's own parts then take.
    void followPageLook(Look look) { backEnd_->drawNativePartsIn(look); }
    // The look the desktop prefers; none where it says nothing.
    std::optional<Look> desktopLook() const { return backEnd_->desktopLook(); }
    const HostTexts& texts() const { return texts_; }
    // Each copy saves the records from its own memory, so a second writer would undo the first one's saves: the
    // back end locks the storage folder before its web view may write there, and the shell holds the lock until
    // run has returned, past every writer. An error of kind lockHeld when another copy holds it.
    Result<void> lockStorage(const std::filesystem::path& folder);

    // What the back end reports of the window.
    void windowOpened();
    void windowClosed();
    // Answers the call through `reply`, once.
    void pageCalled(const PageCall& call, CommandReply reply);
    // Whether the web view may go there; the shell has done what else the request asks for.
    bool allowsNavigation(const NavigationRequest& request);
    void loadFinished(const char* uri);
    void webProcessEnded(int reason);
    void responsivenessChanged(bool isResponsive);
    void timedOut();
    // The page hears of it, and shows the look unless one is chosen in its settings.
    void desktopLookChanged(std::optional<Look> look);
    // Where the download lands, or why it cannot, which the page has been told; the back end then cancels it.
    Result<std::filesystem::path> downloadDestination(const std::string& uri, const char* suggestedName);
    void downloadFailed(const DownloadFailure& failure);
    // Whether the page may have the file; an error says why not, which the back end passes on (openRefused) once
    // it has answered the page's request.
    Result<void> checkChosen(const ChosenFile& file) const;
    void openRefused(const std::string& name, const Error& why);

private:
    void loadGame();
    void showStoppedPage();
    void stopHangWatch();
    void tellPageDownloadFailed(const std::string& name, const Error& why);

    std::optional<InstanceLock> storageLock_;  // first, so it goes last, after everything that writes storage
    std::unique_ptr<ShellBackEnd> backEnd_;
    ShellObservers observers_;
    HostConfig config_;
    // The user's language until the page says which it shows, which a choice in its settings may have changed.
    HostTexts texts_;
    CommandHandler commandHandler_;
    CrashReloadLimiter crashReloads_;
    bool isHangWatched_ = false;       // the timer runs while the web process is not answering
    bool isStoppedPageShown_ = false;  // only then may the window load the stopped page's address
};

}  // namespace zorvane

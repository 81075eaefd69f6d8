#include "shell.h"
#include "chosen_files.h"
#include "downloads.h"
#include "languages.h"
#include "page_events.h"
#include "stopped_page.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

namespace zorvane {

namespace {

constexpr std::array<std::string_view, 4> kExternalSchemes = {"http", "https", "mailto", "tel"};
constexpr std::string_view kDataScheme = "data";

// By ASCII alone, as schemes are compared, whatever the locale.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string schemeOf(std::string_view uri) {
    const auto colon = uri.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(uri.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), asciiLower);
    return scheme;
}

bool isExternalScheme(std::string_view uri) { return std::ranges::find(kExternalSchemes, schemeOf(uri)) != kExternalSchemes.end(); }

// The page names its file in the address's fragment: a download started from an address alone does not know the
// link's download name, and the web view's suggestion for a data: address is made of its text.
std::string downloadName(const std::string& uri, const char* suggestedName) {
    const std::string named = fragmentFileName(uri);
    return named.empty() && suggestedName != nullptr ? suggestedName : named;
}

}  // namespace

Shell::Shell(std::unique_ptr<ShellBackEnd> backEnd, ShellObservers observers)
    : backEnd_(std::move(backEnd)), observers_(std::move(observers)), texts_(programTexts(environmentLanguages())) {}

Result<void> Shell::build(const HostConfig& config) {
    config_ = config;
    return backEnd_->build(config_, *this);
}

int Shell::run() {
    const int status = backEnd_->run();
    storageLock_.reset();
    return status;
}

Result<void> Shell::lockStorage(const std::filesystem::path& folder) {
    auto lock = InstanceLock::acquire(folder);
    if (!lock) return lock.error();
    if (const auto warning = lock->warning()) std::cerr << "zorvane: " << *warning << '\n';
    storageLock_.emplace(std::move(*lock));
    return {};
}

void Shell::followPageLanguage(const std::string& language) { texts_ = programTexts({language}); }

void Shell::windowOpened() { loadGame(); }

void Shell::windowClosed() { stopHangWatch(); }

// Only the page served from the program may call the host, and a message is measured before it is read whole.
void Shell::pageCalled(const PageCall& call, CommandReply reply) {
    if (!isCallerThePage(config_, call.callerUri)) return reply(Error{"refused: the caller is not the game's page"});
    if (call.textLength) {
        if (const auto length = checkCallLength(*call.textLength); !length) return reply(length.error());
    }
    const Result<Call> parsed = parseCall(call.textLength ? call.text() : "");
    if (!parsed) return reply(parsed.error());
    if (!commandHandler_) return reply(commandNotFound(parsed->command));
    commandHandler_(parsed->command, parsed->args, std::move(reply));
}

// The window never leaves the game's page: web, mail and phone links a person follows open in the system's
// handlers, and everything else is refused.
bool Shell::allowsNavigation(const NavigationRequest& request) {
    if (request.isNavigation && config_.isPageUri(request.uri)) {
        isStoppedPageShown_ = false;
        return true;
    }
    if (request.isNavigation && isStoppedPageShown_ && request.uri == kStoppedPageUri) return true;
    if (request.isNavigation && schemeOf(request.uri) == kDataScheme) {
        // The page's only data link is a replay export: saved when a person asked for it, never shown. It is
        // downloaded apart from the navigation, which the page's next navigation would cancel, so that exports
        // started together each land.
        if (request.isUserGesture) backEnd_->download(request.uri);
        return false;
    }
    if (isExternalScheme(request.uri) && request.isUserGesture) backEnd_->openExternally(request.uri);
    return false;
}

void Shell::loadFinished(const char* uri) {
    if (uri != nullptr && config_.isPageUri(uri) && observers_.pageLoaded) observers_.pageLoaded();
}

void Shell::webProcessEnded(int reason) {
    stopHangWatch();
    std::cerr << "zorvane: the web view's process ended (reason " << reason << "); ";
    if (crashReloads_.allowReload()) {
        std::cerr << "reloading\n";
        loadGame();
    } else {
        std::cerr << "too often to reload\n";
        showStoppedPage();
    }
}

// The back end says when the web process stops answering, and again when it answers; a process that stays silent
// is ended, which reloads the game as any crash does.
void Shell::responsivenessChanged(bool isResponsive) {
    if (isResponsive) {
        stopHangWatch();
    } else if (!isHangWatched_) {
        isHangWatched_ = true;
        backEnd_->startTimer(kHungPageTimeout);
    }
}

void Shell::timedOut() {
    isHangWatched_ = false;
    std::cerr << "zorvane: the web view's process has not answered for " << kHungPageTimeout.count()
              << " s; ending it\n";
    backEnd_->endWebProcess();
}

void Shell::desktopLookChanged(std::optional<Look> look) {
    backEnd_->runScript(windowEventScript(kDesktopLookEvent, desktopLookJson(look)));
}

Result<std::filesystem::path> Shell::downloadDestination(const std::string& uri, const char* suggestedName) {
    const std::string name = downloadName(uri, suggestedName);
    auto path = reserveDownloadPath(backEnd_->downloadFolder(), name);
    if (!path) tellPageDownloadFailed(safeDownloadName(name), path.error());
    return path;
}

void Shell::downloadFailed(const DownloadFailure& failure) {
    if (failure.destination) releaseDownloadPath(*failure.destination);
    // A download this host cancelled has been reported already, with its reason.
    if (failure.wasCancelled) return;
    const std::string name = failure.destination ? failure.destination->filename().string()
                                                 : safeDownloadName(downloadName(failure.uri, nullptr));
    // The web view's words come in the system's language, if any, and are passed on as they are.
    tellPageDownloadFailed(name, failure.reason ? Error{*failure.reason} : shownError({wording("unknown error")}));
}

// The web view's own chooser hands the page whatever was picked, and the page's reading of a FIFO or a device
// never ends; so only a regular file is handed on.
Result<void> Shell::checkChosen(const ChosenFile& file) const {
    if (!file.path) return shownError({wording("it is not on this computer")});
    return checkChosenFile(*file.path);
}

// Written to stderr as well, for whoever reads the program's output.
void Shell::openRefused(const std::string& name, const Error& why) {
    std::cerr << "zorvane: refused to open " << name << ": " << why.message << '\n';
    backEnd_->runScript(openRefusedScript(name, pageReason(why)));
}

void Shell::loadGame() { backEnd_->load(config_.entryUri()); }

void Shell::showStoppedPage() {
    isStoppedPageShown_ = true;
    backEnd_->loadHtml(stoppedPageHtml(config_.entryUri(), texts_), kStoppedPageUri);
}

void Shell::stopHangWatch() {
    isHangWatched_ = false;
    backEnd_->stopTimer();
}

// Written to stderr as well, for whoever reads the program's output.
void Shell::tellPageDownloadFailed(const std::string& name, const Error& why) {
    std::cerr << "zorvane: cannot save the download " << name << ": " << why.message << '\n';
    backEnd_->runScript(downloadFailedScript(name, pageReason(why)));
}

}  // namespace zorvane

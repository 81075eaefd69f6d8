#pragma once

// The one seam between the host and the desktop: what a platform's back end offers. Everything GTK/WebKit lives
// behind it, so another platform's back end can stand beside the Linux one and share the shell's policy.

#include "commands.h"
#include "host_config.h"
#include "host_texts.h"
#include "looks.h"
#include "off_thread.h"
#include "result.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zorvane {

class Shell;

// The primitives of one window with one web view. They do what they are told; what to do, and when, is the shell's
// (shell.h), which the back end tells of what happens in the window through the Shell it is built with.
class ShellBackEnd {
public:
    virtual ~ShellBackEnd() = default;
    ShellBackEnd() = default;
    ShellBackEnd(const ShellBackEnd&) = delete;
    ShellBackEnd& operator=(const ShellBackEnd&) = delete;

    // As Shell::build, with the storage folder locked through Shell::lockStorage before the web view may write
    // there; the window it opens later asks `shell` for its first page (Shell::windowOpened).
    virtual Result<void> build(const HostConfig& config, Shell& shell) = 0;
    // As Shell::run, the storage lock aside, which the shell lets go once this has returned.
    virtual int run() = 0;
    // As Shell::showMessage, its texts in the language of `texts`.
    virtual void showMessage(const std::string& title, const std::string& text, const HostTexts& texts) = 0;
    // As Shell::webStorageFolder.
    virtual std::filesystem::path webStorageFolder() const = 0;
    // As Shell::announce.
    virtual Result<void> announce(const Announcement& announcement) = 0;

    // The web view goes to the address.
    virtual void load(const std::string& uri) = 0;
    // The web view shows the page, under an address of its own.
    virtual void loadHtml(const std::string& html, const std::string& uri) = 0;
    // Runs the script in the page, if the window is open; its outcome is not awaited.
    virtual void runScript(const std::string& script) = 0;
    // Ends the web view's process, which the back end then reports as any ended process (Shell::webProcessEnded).
    virtual void endWebProcess() = 0;
    // Saves what the address holds as a download, apart from any navigation.
    virtual void download(const std::string& uri) = 0;
    // Hands the address to the system's handler for its scheme.
    virtual void openExternally(const std::string& uri) = 0;
    // The user's folder for downloads.
    virtual std::filesystem::path downloadFolder() const = 0;
    // One timer: once `delay` has passed the back end calls Shell::timedOut, unless it was stopped or started again.
    virtual void startTimer(std::chrono::seconds delay) = 0;
    virtual void stopTimer() = 0;
    // The toolkit draws its own parts (popups, dialogs) in this look's variant from now on.
    virtual void drawNativePartsIn(Look look) = 0;
    // The look the desktop prefers, once build has succeeded; none where it says nothing. The back end tells the
    // shell of a change (Shell::desktopLookChanged).
    virtual std::optional<Look> desktopLook() const = 0;
};

std::unique_ptr<ShellBackEnd> createShellBackEnd();

// How the window paints was chosen as the program loaded, before any thread ran, and handed to the toolkit and the
// web view's processes through the environment. An error says why nothing was chosen; each then paints as it
// would by itself.
Result<void> rendererChoiceAtLoad();

// From now until the shell's event loop takes them (run, showMessage), the quit signals end the process at once
// with status 0: nothing that must be closed is open yet, and a start held up by a display or a session bus that
// does not answer still ends when asked. Call first in the process.
void endAtOnceOnQuitSignals();

// Runs work on the platform's worker threads and hands its outcome back through the main loop.
std::unique_ptr<OffThreadRunner> createOffThreadRunner();

// The platform's folder for the user's application data (XDG_DATA_HOME on Linux).
std::filesystem::path userDataFolder();

// Runs `work` on a new thread of that name and stack size, and returns once it has finished; an error
// says why the thread could not be made. `work` must not throw.
Result<void> runOnStartupThread(const char* name, std::size_t stackBytes, const std::function<void()>& work);

}  // namespace zorvane

#pragma once

// The one seam between the host and the desktop: everything GTK/WebKit lives behind it,
// so another platform's back end can stand beside the Linux one.

#include "commands.h"
#include "host_config.h"
#include "off_thread.h"
#include "result.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zorvane {

// Answers through the reply, at once or later; the shell passes the answer on to the page.
using CommandHandler = std::function<void(std::string_view name, const nlohmann::json& args, CommandReply reply)>;

// What a test harness or benchmark may see of the running window; the program itself never uses it.
class PageProbe {
public:
    struct WindowFacts {
        std::string title;
        int clientWidth = 0;
        int clientHeight = 0;
        std::string pageUri;
    };
    using ScriptCallback = std::function<void(bool ok, const std::string& jsonOrError)>;

    virtual ~PageProbe() = default;
    virtual WindowFacts windowFacts() const = 0;
    // Runs `body` as an async function in the page; its result arrives as JSON.
    virtual void runScript(const std::string& body, ScriptCallback done) = 0;
    virtual void quit() = 0;
};

struct ShellHooks {
    std::function<void(PageProbe&)> pageLoaded;  // each time the entry page finishes loading
};

class Shell {
public:
    virtual ~Shell() = default;
    Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    virtual void setCommandHandler(CommandHandler handler) = 0;
    virtual void setHooks(ShellHooks hooks) = 0;
    // An error of kind noDisplay when nothing could be shown; past that, any error can be shown in a message.
    virtual Result<void> build(const HostConfig& config) = 0;
    // Runs the event loop until the application ends; returns the exit status. From its start the quit signals
    // close the window as its close button does. Before it returns, the web view is closed and its helper
    // processes, which may still be writing the records, have ended, or been ended once they took too long, so
    // that the storage lock outlives every writer and nothing of the program runs on.
    virtual int run() = 0;
    // Once build has reached the display: shows a modal message with one button, and returns when it is closed,
    // which the quit signals do too.
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    // Once build has succeeded: the folder inside the storage folder where the web view keeps the page's records.
    virtual std::filesystem::path webStorageFolder() const = 0;
    // Has the screen reader say the text, from the window's web view; an error where the toolkit cannot.
    virtual Result<void> announce(const Announcement& announcement) = 0;
    // The language the page says it is shown in ("de", "pt_BR", "en"), for what the shell shows itself from then
    // on: the file chooser, the page shown once the game has stopped. Until then it follows the user's languages.
    virtual void followPageLanguage(const std::string& language) = 0;
};

std::unique_ptr<Shell> createShell();

// Chooses how the web view paints, and tells its processes through the environment they inherit; to do that, it
// may start the program afresh in place of this process. Call before the process has opened or started
// anything. An error says why nothing was chosen; the web view then paints as it would by itself.
Result<void> chooseRenderer();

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

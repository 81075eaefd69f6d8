#include "host.h"
#include "host_texts.h"
#include "languages.h"
#include "storage_check.h"

#include <cctype>
#include <exception>
#include <iostream>
#include <optional>

namespace zorvane {

namespace {

constexpr std::size_t kStartupStackSize = 8 * 1024 * 1024;
constexpr const char* kStartupThreadName = "host-config";
constexpr const char* kAlreadyRunningTitle = wording("Zorvane is already running");
constexpr const char* kCannotStartTitle = wording("Zorvane cannot start");
constexpr const char* kAlreadyRunningText = wording(
    "Another copy of Zorvane is open, and only one at a time may keep your records. Use the window that is open, or close it and start Zorvane again.");

// The builder gets a known 8 MiB stack, whatever limit the main thread was started with.
Result<HostConfig> buildConfigOnStartupThread() {
    std::optional<HostConfig> config;
    std::string failure;
    const auto ran = runOnStartupThread(kStartupThreadName, kStartupStackSize, [&config, &failure] {
        try {
            config = buildHostConfig();
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
    });
    if (!ran) return Error{"unable to create thread with 8MiB stack: " + ran.error().message};
    if (!config) return Error{"building the generated configuration failed: " + failure};
    return std::move(*config);
}

void warn(const std::string& message) { std::cerr << "zorvane: " << message << std::endl; }

int fail(const std::string& message) {
    warn(message);
    return kFatalExitCode;
}

// The message as a sentence of its own: capital first, full stop last.
std::string asSentence(std::string message) {
    if (!message.empty()) message.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(message.front())));
    return message + ".";
}

// Someone who started the game from a menu never sees standard error, so a display, once open, shows why too, in
// the user's language as far as the words are the program's own.
int failToStart(Shell& shell, const Error& error) {
    const int status = fail("an error occurred while running the application: " + error.message);
    if (error.kind != ErrorKind::noDisplay) {
        const HostTexts texts = programTexts(environmentLanguages());
        shell.showMessage(texts.text(kCannotStartTitle), asSentence(texts.errorText(error)));
    }
    return status;
}

// A second copy would save over the records of the one already open, so it ends before it opens them.
int refuseSecondCopy(Shell& shell) {
    std::cerr << "zorvane: " << kAlreadyRunningTitle << ". " << kAlreadyRunningText << std::endl;
    const HostTexts texts = programTexts(environmentLanguages());
    shell.showMessage(texts.text(kAlreadyRunningTitle), texts.text(kAlreadyRunningText));
    return kAlreadyRunningExitCode;
}

}  // namespace

int runHost(ShellObservers observers) {
    endAtOnceOnQuitSignals();
    if (const auto chosen = rendererChoiceAtLoad(); !chosen) warn(chosen.error().message);
    Shell shell(createShellBackEnd(), std::move(observers));
    auto config = buildConfigOnStartupThread();
    if (!config) return fail(config.error().message);
    if (const auto built = shell.build(*config); !built) {
        if (built.error().kind == ErrorKind::lockHeld) return refuseSecondCopy(shell);
        return failToStart(shell, built.error());
    }
    // Made once the shell has made the folders, so the web view's own is watched from the first start on. Both
    // outlive the shell's event loop, which runs inside this call.
    const auto offThread = createOffThreadRunner();
    StorageWatch storage(config->storageFolder(userDataFolder()), shell.webStorageFolder(), *offThread);
    const CommandContext context{storage,
                                 [&shell](const Announcement& announcement) { return shell.announce(announcement); },
                                 [&shell](const std::string& language) { shell.followPageLanguage(language); },
                                 [&shell](Look look) { shell.followPageLook(look); },
                                 [&shell] { return shell.desktopLook(); }};
    shell.setCommandHandler([&context](std::string_view name, const nlohmann::json& args, CommandReply reply) {
        handleCommand(name, args, context, std::move(reply));
    });
    return shell.run();
}

}  // namespace zorvane

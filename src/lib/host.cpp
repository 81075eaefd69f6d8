#include "host.h"

#include <iostream>

namespace zorvane {

namespace {

int fail(const std::string& message) {
    std::cerr << "zorvane: " << message << std::endl;
    return kFatalExitCode;
}

}  // namespace

int runHost(ShellHooks hooks) {
    auto shell = createShell();
    shell->setCommandHandler(handleCommand);
    shell->setHooks(std::move(hooks));
    if (auto error = shell->build(buildHostConfig())) {
        return fail("an error occurred while running the application: " + error->message);
    }
    return shell->run();
}

}  // namespace zorvane

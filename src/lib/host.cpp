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
    if (const auto built = shell->build(buildHostConfig()); !built) {
        return fail("an error occurred while running the application: " + built.error().message);
    }
    return shell->run();
}

}  // namespace zorvane

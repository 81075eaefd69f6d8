#include "host.h"

#include <pthread.h>

#include <cstring>
#include <iostream>
#include <variant>

namespace zorvane {

namespace {

constexpr size_t kStartupStackSize = 8 * 1024 * 1024;
constexpr const char* kStartupThreadName = "host-config";

struct FatalError {
    std::string message;
};

struct StartupJob {
    std::optional<HostConfig> config;
    std::string failure;
};

void* buildConfigJob(void* raw) {
    auto* job = static_cast<StartupJob*>(raw);
    pthread_setname_np(pthread_self(), kStartupThreadName);
    try {
        job->config = buildHostConfig();
    } catch (const std::exception& error) {
        job->failure = error.what();
    } catch (...) {
        job->failure = "unknown error";
    }
    return nullptr;
}

// The configuration is built off the main thread with a generous stack, as the shell expects.
std::variant<HostConfig, FatalError> buildConfigOnStartupThread() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStartupStackSize);
    StartupJob job;
    pthread_t thread;
    const int status = pthread_create(&thread, &attributes, buildConfigJob, &job);
    pthread_attr_destroy(&attributes);
    if (status != 0) return FatalError{std::string("unable to create thread with 8MiB stack: ") + std::strerror(status)};
    pthread_join(thread, nullptr);
    if (!job.config) return FatalError{"building the generated configuration failed: " + job.failure};
    return std::move(*job.config);
}

int fail(const std::string& message) {
    std::cerr << "zorvane: " << message << std::endl;
    return kFatalExitCode;
}

}  // namespace

int runHost(ShellHooks hooks) {
    auto shell = createShell();
    shell->setCommandHandler(handleCommand);
    shell->setHooks(std::move(hooks));

    auto config = buildConfigOnStartupThread();
    if (auto* fatal = std::get_if<FatalError>(&config)) return fail(fatal->message);

    if (auto error = shell->build(std::get<HostConfig>(config))) {
        return fail("an error occurred while running the application: " + error->message);
    }
    return shell->run();
}

}  // namespace zorvane

// The Linux side of the start-up thread: POSIX threads, since only they let the host choose the stack.
#include "../platform.h"

#include <pthread.h>

#include <cstring>

namespace zorvane {

namespace {

struct StartupJob {
    const char* name;
    const std::function<void()>* work;
};

void* runJob(void* raw) {
    const auto* job = static_cast<const StartupJob*>(raw);
    pthread_setname_np(pthread_self(), job->name);
    (*job->work)();
    return nullptr;
}

}  // namespace

Result<void> runOnStartupThread(const char* name, std::size_t stackBytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    StartupJob job{name, &work};
    pthread_t thread;
    int status = pthread_attr_setstacksize(&attributes, stackBytes);
    if (status == 0) status = pthread_create(&thread, &attributes, runJob, &job);
    pthread_attr_destroy(&attributes);
    if (status != 0) return Error{std::strerror(status)};
    pthread_join(thread, nullptr);
    return {};
}

}  // namespace zorvane

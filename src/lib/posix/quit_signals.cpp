// The POSIX side of the quit signals before the event loop hears them: handlers that end the process at once.
#include "../platform.h"
#include "quit_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdlib>

namespace zorvane {

namespace {

// _exit is among the few calls a signal handler may make safely. Before the loop runs, the page has written no
// record, and whatever is open (the display, the storage lock) the system closes with the process.
void endNow(int) { ::_exit(EXIT_SUCCESS); }

}  // namespace

void endAtOnceOnQuitSignals() {
    struct sigaction action {};
    action.sa_handler = &endNow;
    sigemptyset(&action.sa_mask);
    for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
    const sigset_t quitSignals = quitSignalSet();
    // Held back until now across a restart of the program, or by whoever started it: either would keep them from
    // ending the program, and the web view's helpers would inherit the mask.
    pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

}  // namespace zorvane

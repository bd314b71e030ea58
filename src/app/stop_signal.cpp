#include "app/stop_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ie::app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

// Only async-signal-safe calls. Standard input then reads as ended: a script read from it
// stops even when the signal comes just before the game waits for its next line.
void OnStopSignal(int sig) {
    const int savedErrno = errno;
    g_stopSignal = sig;
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        if (null != STDIN_FILENO) close(null);
    }
    errno = savedErrno;
}

} // namespace

void InstallStopSignals() {
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a read of standard input that is under way ends too.
    // SA_RESETHAND: should the game not stop, the next signal ends it.
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int StopSignal() { return g_stopSignal; }

} // namespace ie::app

// The stop signals of floodrun-batch held back and taken when the collecting loop asks, without a
// handler: nothing runs at an arbitrary point of a thread, and no flag lives outside the batch.
#include "batch/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

namespace batch {

namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void holdStopSignals() {
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int takeStopSignal() {
    const sigset_t set = stopSet();
    const timespec now{0, 0};
    const int taken = sigtimedwait(&set, nullptr, &now);
    return taken > 0 ? taken : 0;
}

const char* stopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace batch

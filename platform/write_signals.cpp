// SIGPIPE and SIGXFSZ ignored, so that writes past a closed pipe or the file size limit fail with an
// error the program reports, rather than ending it with a signal and half-written files.
#include "platform/write_signals.h"

#include <csignal>

namespace platform {

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform

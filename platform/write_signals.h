// The signals a write can raise (a pipe whose reader has gone, a file past the size limit) turned into
// failed writes, so that every program reports them in one line and exits 2 instead of dying silently.
#pragma once

namespace platform {

// Ignores SIGPIPE and SIGXFSZ for the whole process: a write then fails with EPIPE or EFBIG, which the
// program's checked writes report. Called first thing in main, before any thread starts.
void ignoreWriteSignals();

}  // namespace platform

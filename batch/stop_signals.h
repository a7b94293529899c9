// SIGINT and SIGTERM as a request to stop the batch: held back from every thread and looked for by
// the collecting loop, so that a stop finishes what is in flight and writes every finished row.
#pragma once

namespace batch {

// Holds back SIGINT and SIGTERM in the calling thread and every thread it starts later. Called
// first thing in main.
void holdStopSignals();

// The stop signal waiting, taken from the process (SIGINT or SIGTERM), or 0 when none is.
int takeStopSignal();

// "SIGINT", "SIGTERM".
const char* stopSignalName(int signal);

}  // namespace batch

// The run end: closes the input deck and the print file, tells the user whether fatal errors occurred
// and asks whether to run again. Also the early end of a run from inside a job.
#pragma once

#include <cstdint>

#include "floodrun/deck/run.h"

namespace floodrun {

// Thrown by a routine that must end the run at once in the middle of a job (a cross-section number
// above 200); the job driver catches it and calls exitrun with the error.
struct RunEndedEarly {
    int32_t error = 1;
};

[[noreturn]] inline void endRunEarly(int32_t error = 1) { throw RunEndedEarly{error}; }

// Prints the closing blank line, closes the deck and the print file, writes the closing message on the
// console and asks " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ". Returns true when the answer asks
// for another run. `askAgain` false (batch) answers the question no without asking.
bool exitrun(Run& run, int32_t error, bool askAgain);

}  // namespace floodrun

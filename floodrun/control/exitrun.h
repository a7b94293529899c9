// The run end: closes the input deck and the print file, tells the user whether fatal errors occurred
// and asks whether to run again.
#pragma once

#include <cstdint>

#include "floodrun/deck/run.h"
#include "floodrun/deck/run_ended_early.h"

namespace floodrun {

// Prints the closing blank line, closes the deck and the print file, writes the closing message on the
// console and asks " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ". Returns true when the answer asks
// for another run. `askAgain` false (batch) answers the question no without asking.
[[nodiscard]] bool exitrun(Run& run, int32_t error, bool askAgain);

}  // namespace floodrun

// The run end on the console: tells the user whether the run ended normally or with fatal errors,
// and asks whether to run again.
#pragma once

#include "platform/console.h"

namespace floodrun {

// Writes the closing message on the console and asks " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ".
// Returns true when the answer asks for another run. `askAgain` false (batch) answers the question no
// without asking. The run has closed its deck and its print file before.
[[nodiscard]] bool exitrun(platform::Console& console, bool fatalErrors, bool askAgain);

}  // namespace floodrun

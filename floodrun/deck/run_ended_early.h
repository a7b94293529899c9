// The early end of a run from inside a job: a routine that must end the whole run at once (a
// cross-section number above 200) throws it, and the job driver ends the run with its error.
#pragma once

#include <cstdint>

namespace floodrun {

// Thrown by a routine that must end the run at once in the middle of a job; the job driver catches it
// and calls exitrun with the error.
struct RunEndedEarly {
    int32_t error = 1;
};

[[noreturn]] inline void endRunEarly(int32_t error = 1) { throw RunEndedEarly{error}; }

}  // namespace floodrun

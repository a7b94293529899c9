// DIVERT preparation in COMPUT execution: output 1 takes the ids of the operation's place, output 2
// those of the diverted-flow section, and the area fraction is held to 0-1.
#pragma once

#include "floodrun/deck/job.h"

namespace floodrun {

// The DIVERT branch of `setu` before `dive`, after step 1 has given location3 the operation's ids:
// output 1 (location2) takes those ids, output 2 (location3) takes structure 0 and cross section
// data field 3 rounded. Returns the area fraction to pass: data field 2, or 0 when it lies outside 0-1.
float prepareDivert(Job& job);

}  // namespace floodrun

// The intermediate peaks: PEAKS records after a job's summary name points between two summarised
// sections or structures; their peaks are interpolated log-log on drainage area (summary table 4).
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

inline constexpr int32_t INTERMEDIATE_POINTS = 300;  // points accepted in one call
inline constexpr float NO_INTERPOLATION = -1.0E25f;  // prints as a field of asterisks

// Called when a PEAKS record is met after the job's summary, with the deck backed up one record so
// that the PEAKS record is read first. Reads PEAKS records up to and including the next ENDJOB record
// or to the end of the deck, prints summary table 4 and, with the VALK option, writes FLOW-FREQ
// records numbered from 901.
void ipea(Printer& printer, Run& run, Job& job);

// The peak at a point of drainage area `area` from the FROM end point (qf cfs, af square miles) and
// the THRU end point (qt, at), by the first rule that applies: NO_INTERPOLATION for a discharge or
// area at either end that is not positive; the end point's discharge when the area is within 0.005 of
// its area (FROM first); the log-log interpolation when the area lies between the two; otherwise
// NO_INTERPOLATION with `notBetween` set to 1.
float intermediatePeak(float qf, float af, float qt, float at, float area, int32_t& notBetween);

}  // namespace floodrun

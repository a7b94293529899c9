// The cross-section plot: end area against discharge on log-log scales, with the legend, the bankfull
// relation and the points whose rating exponent lies outside the exponent limits.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

void plotli(Printer& printer, Job& job, int32_t section, float bankfullDischarge, float bankfullArea);

}  // namespace floodrun

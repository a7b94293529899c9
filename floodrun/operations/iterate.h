// ITERATE: after a REACH routing pass, decides from the flow areas at the outflow peak whether the
// coefficients must be derived again and the hydrograph routed once more.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/operations/limits.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

inline constexpr int32_t REACH_PASS_LIMIT = 10;

// With the inflow peak `inflowPeak` and the outflow peak `outflowPeak` of the pass just routed: returns
// true when another pass is needed, with c.ap (and c.m0) updated, c.pass raised and LIMITS applied;
// false when the coefficients in use stand. Table coefficients look up CrossSectionTable `section`.
[[nodiscard]] bool iterate(Printer& printer, Job& job, float inflowPeak, float outflowPeak, int32_t section,
                           ReachCoefficients& c);

}  // namespace floodrun

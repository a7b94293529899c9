// The reach rating lookup: flow area and rating exponent of a cross-section table at a discharge,
// by a power law through point 2 at low flows and log-log interpolation between table points above.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// The three uses of the lookup: at the inflow peak, at the outflow peak while iterating, and the
// final lookup at the outflow peak after the last routing pass.
inline constexpr int32_t LOOKUP_INFLOW = 1;
inline constexpr int32_t LOOKUP_ITERATION = 2;
inline constexpr int32_t LOOKUP_FINAL = 3;

// Looks up discharge `q` in CrossSectionTable `section` and writes the flow area and exponent there.
// Mode LOOKUP_INFLOW warns when q exceeds the table's highest discharge; mode LOOKUP_FINAL warns
// when q is at or below point 2 and then leaves both outputs unchanged. A section outside 1-200 or
// with fewer than 3 points has nothing to look up: the outputs are left unchanged (REACH only asks
// for table coefficients when the section has a table).
void comp(Printer& printer, Job& job, float q, float& area, float& exponent, int32_t section, int32_t mode);

// The point count of cross section `section`, 0 outside 1-200.
int32_t sectionPoints(const Job& job, int32_t section);

}  // namespace floodrun

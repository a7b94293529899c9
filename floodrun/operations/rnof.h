// RUNOFF: a storm on one subarea turned into a discharge hydrograph by the runoff curve number
// equation and the job's dimensionless unit hydrograph, with the triangular baseflow added.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Computes the runoff hydrograph of one RUNOFF into location `location` (1-7).
// - curveNumber: the curve number after selection (selectCurveNumber, rnof_curve_number.h), 0 < CN <= 100;
//   tc: the time of concentration in hours (data field 3); area: the drainage area in square miles
//   (data field 1); rainTable: the COMPUT's rain table number (1-9).
// - incrementOverprint: CurveNumberSelection::incrementOverprint. With FULLPRINT the internal time
//   increment is written over the "COMPUTED CURVE NO." line when it is 1, and on a line of its own
//   (one line asked of page control) when it is 0.
// Reads job.storm (rainDepth, rainDuration, mainTimeIncrement), the rain table (whose values after its
// last point it fills with the last value, up to value 301), job.dimensionless, job.baseflow and
// job.status.fullPrint. Writes location `location`: ordinates 1-300 (cleared first), pointCount and
// timeIncrement; its startTime, baseflow and drainageArea are the caller's. Records the storm's total
// rainfall and duration in job.summary. A baseflow hydrograph is added whenever its peak time is above 0.
// Failures print their message, set job.status.jobErrorFlag = 1 and return:
// - a baseflow base time beyond 300 ordinates, or a baseflow triangle too short for the main time
//   increment: the location keeps the runoff hydrograph without baseflow (beyond 300 ordinates
//   job.status.baseflowNotAdded is set too, and the hydrograph is reported before the job ends);
// - a rain table that is not loaded, a curve number, time of concentration or time increment that
//   cannot be used, a dimensionless hydrograph without a peak after its first ordinate, or internal
//   steps of one main time increment plus the unit hydrograph that would pass 300: nothing is
//   computed and the location is left empty (pointCount 0, timeIncrement 0).
void rnof(Printer& printer, Job& job, float curveNumber, float tc, float area, int32_t rainTable, int32_t location,
          int32_t incrementOverprint = 0);

}  // namespace floodrun

// Curve number selection for a RUNOFF: the record's curve number adjusted to the storm's antecedent
// moisture condition through the conversion table, or 100 for a rain table marked as runoff.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

struct CurveNumberSelection {
    float curveNumber = 0.0f;
    // 1 when the "COMPUTED CURVE NO." line was printed and the moisture condition is not 2: RUNOFF
    // then writes its internal time increment over that line (pass it to rnof); otherwise 0.
    int32_t incrementOverprint = 0;
};

// Selects the curve number of a RUNOFF just before it runs (COMPUT execution, for each RUNOFF record).
// recordCurveNumber is the record's data field 2; rainTable and antecedentMoisture are those of the
// COMPUT. Reads the rain table's runoffIndicator (0 for a number outside 1-9), job.status.fullPrint and
// the built-in curve number conversion table.
// - A positive runoff indicator gives 100, whatever the record and the moisture condition.
// - Moisture condition 1 or 3: 5 or less gives 1 (condition 1) or 18 (condition 3), 100 or more gives
//   100, anything between is interpolated in the condition's row of the conversion table.
// - Condition 2, or any other value: the record's curve number unchanged.
// With FULLPRINT, the runoff indicator and the interpolated cases print "COMPUTED CURVE NO." (one
// line asked of page control first); the other cases print nothing.
CurveNumberSelection selectCurveNumber(Printer& printer, Job& job, float recordCurveNumber, int32_t rainTable,
                                       int32_t antecedentMoisture);

}  // namespace floodrun

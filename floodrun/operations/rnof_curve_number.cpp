// Curve number selection for a RUNOFF: the record's curve number adjusted to the storm's antecedent
// moisture condition through the conversion table, or 100 for a rain table marked as runoff.
#include "floodrun/operations/rnof_curve_number.h"

#include "floodrun/deck/blkd.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr float CURVE_NUMBER_STEP = 5.0f;  // the conversion table holds curve numbers 5, 10, ... 100
constexpr int32_t CONDITION_3_ROW = 20;    // T(21..40) is the row of moisture condition 3
constexpr float DRY_LOWEST = 1.0f;         // condition 1 for a curve number of 5 or less
constexpr float WET_LOWEST = 18.0f;        // condition 3 for a curve number of 5 or less
constexpr float FULL_RUNOFF = 100.0f;

void printCurveNumber(Printer& printer, Job& job, float curveNumber) {
    static constexpr const auto& line = layout::compiled<"(T13,'COMPUTED CURVE NO. =',F4.0)">;
    if (job.status.fullPrint != 1) return;
    printer.printBlock(line, curveNumber);
}

}  // namespace

CurveNumberSelection selectCurveNumber(Printer& printer, Job& job, float recordCurveNumber, int32_t rainTable,
                                       int32_t antecedentMoisture) {
    const bool otherThan2 = antecedentMoisture != 2;
    const int32_t indicator =
        (rainTable >= 1 && rainTable <= RAIN_TABLES) ? job.rainTables[rainTable].runoffIndicator : 0;
    CurveNumberSelection selection;

    if (indicator > 0) {
        selection.curveNumber = FULL_RUNOFF;
        printCurveNumber(printer, job, selection.curveNumber);
        selection.incrementOverprint = (job.status.fullPrint == 1 && otherThan2) ? 1 : 0;
        return selection;
    }

    const float cn = recordCurveNumber;
    if (antecedentMoisture != 1 && antecedentMoisture != 3) {
        selection.curveNumber = cn;
        return selection;
    }
    if (cn <= CURVE_NUMBER_STEP) {
        selection.curveNumber = antecedentMoisture == 1 ? DRY_LOWEST : WET_LOWEST;
        return selection;
    }
    if (cn >= FULL_RUNOFF) {
        selection.curveNumber = FULL_RUNOFF;
        return selection;
    }

    const Table<float, CURVE_NUMBER_VALUES>& t = curveNumberConversion();
    const int32_t row = antecedentMoisture == 1 ? 0 : CONDITION_3_ROW;
    const int32_t k = static_cast<int32_t>(cn / CURVE_NUMBER_STEP);
    const float f = cn / CURVE_NUMBER_STEP - static_cast<float>(k);
    selection.curveNumber = t[row + k] + f * (t[row + k + 1] - t[row + k]);
    printCurveNumber(printer, job, selection.curveNumber);
    selection.incrementOverprint = job.status.fullPrint == 1 ? 1 : 0;
    return selection;
}

}  // namespace floodrun

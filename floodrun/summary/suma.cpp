// The job-end summary: sorts the summary lists, limits the alternates to what the discharge matrix
// holds, clears the matrix and the areas, then prints tables 1 to 3 and writes the FLOW-FREQ records.
#include "floodrun/summary/suma.h"

#include "floodrun/summary/sort.h"
#include "floodrun/summary/suma_tables.h"
#include "floodrun/summary/summary_pages.h"
#include "layout/layout.h"

namespace floodrun {

void suma(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& tooMany = layout::compiled<
        "(' SUMARY - TOO MANY COMBINATIONS OF ALTERNATES,STORMS AND',' XSECTION/STRUCTURES.'/T10,"
        "'ONLY THE FIRST',I3,' ALTERNATES ARE INCLUDED FOR THE',I3,' STORMS AND',I4,"
        "' XSECTIONS/STRUCTURES.'/)">;

    SummaryArea& s = job.summary;
    sort(s.alternateCount, s.alternates);
    sort(s.stormCount, s.storms);
    sort(s.identifierCount, s.identifiers);

    int32_t combinations = s.alternateCount * s.stormCount * s.identifierCount;
    if (combinations > SUMMARY_MATRIX) {
        // Only the lowest alternates take part in table 3, the FLOW-FREQ records and the
        // intermediate peaks; the rows of table 1 still show every alternate.
        s.alternateCount = SUMMARY_MATRIX / (s.stormCount * s.identifierCount);
        // The three-line message keeps one line more with it.
        constexpr int32_t TOO_MANY_LINES = 4;
        printer.request(TOO_MANY_LINES);
        printer.print(tooMany, s.alternateCount, s.stormCount, s.identifierCount);
        combinations = s.alternateCount * s.stormCount * s.identifierCount;
    }
    for (int32_t k = 1; k <= combinations; ++k) job.summaryTables.summaryMatrix[k] = 0.0f;
    for (int32_t k = 1; k <= combinations; ++k) job.summaryTables.summaryPass[k] = 0;
    for (int32_t i = 1; i <= s.identifierCount; ++i) job.summaryTables.summaryAreas[i] = 0.0f;

    summaryTable1(printer, run, job);
    summaryTable2(printer, run);
    summaryTable3(printer, run, job);
    if (job.status.valkOption) summaryFlowFrequency(printer, run, job);
}

}  // namespace floodrun

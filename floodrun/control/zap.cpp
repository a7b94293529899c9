// The clearing of the job tables at every JOB record, so that a job inherits nothing of the tables,
// list and record values of the job before it.
#include "floodrun/control/zap.h"

#include <cstring>
#include <type_traits>

namespace floodrun {

namespace {

// Sets a large table to its cleared value, all zero bytes, as a fresh Job holds it. (Clearing only
// the pages that were not zero already saved 4 % of the instructions of a deck of 100 jobs and no
// wall time that could be told from the machine's noise, so every table is simply cleared whole.)
template <typename T>
void clearToZeroBytes(T& table) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&table), 0, sizeof(T));
}

// The large tables, whose cleared value is all zero bytes.
void clearLargeTables(Job& job) {
    clearToZeroBytes(job.structures);
    clearToZeroBytes(job.list.records);
    clearToZeroBytes(job.rainTables);
    clearToZeroBytes(job.ratingWork);
    clearToZeroBytes(job.summaryTables.summaryMatrix);
    clearToZeroBytes(job.summaryTables.summaryPass);
    clearToZeroBytes(job.summaryTables.summaryAreas);
    clearToZeroBytes(job.sections);
}

}  // namespace

void zap(Job& job) {
    // Tables that still hold the zero bytes they were allocated with are clear already.
    if (job.tablesUntouched != 1) clearLargeTables(job);
    job.tablesUntouched = 0;

    job.list.recordCount = 0;
    job.current = CurrentRecord{};
    job.executive = ExecutiveRecord{};

    job.dimensionless = DimensionlessHydrograph{};
    job.storm = StormValues{};

    job.lastExecutive = ExecutiveRecord{};
    job.operation = StandardControlRecord{};
    job.recordId.clear();
    job.reach = ReachSequence{};

    // The summary area; the HOLDOUT and VALK options are kept with the job status, outside it. The
    // job-end summary tables (cleared with the large tables) belong to the job that built them.
    job.summary = SummaryArea{};
    // What the last job told standard error is its own. Cleared byte by byte: its counted places
    // have padding, which an assignment would leave as the last job wrote it.
    clearToZeroBytes(job.notices);
}

}  // namespace floodrun

// The clearing of the job tables at every JOB record, so that a job inherits nothing of the tables,
// list and record values of the job before it.
#include "floodrun/control/zap.h"

namespace floodrun {

namespace {

// The large tables, whose cleared value is all zero bytes.
void clearLargeTables(Job& job) {
    job.structures.fill(Structure{});
    job.list.records.fill(StandardControlRecord{});
    job.rainTables.fill(RainTable{});
    job.ratingWork.fill(0.0f);
    job.summaryTables.summaryMatrix.fill(0.0f);
    job.summaryTables.summaryAreas.fill(0.0f);
    job.sections.fill(CrossSection{});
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
    job.operation = CurrentOperation{};
    job.recordId.clear();
    job.reach = ReachSequence{};

    // The summary area; the HOLDOUT and VALK options are kept with the job status, outside it. The
    // job-end summary tables (cleared with the large tables) belong to the job that built them.
    job.summary = SummaryArea{};
}

}  // namespace floodrun

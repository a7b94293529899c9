// The clearing of the job tables at every JOB record, so that a job inherits nothing of the tables,
// list and record values of the job before it.
#include "floodrun/control/zap.h"

namespace floodrun {

void zap(Job& job) {
    job.structures.fill(Structure{});
    job.list.records.fill(StandardControlRecord{});
    job.list.recordCount = 0;
    job.current = CurrentRecord{};
    job.executive = ExecutiveRecord{};

    job.dimensionless = DimensionlessHydrograph{};
    job.rainTables.fill(RainTable{});
    job.storm = StormValues{};

    job.lastExecutive = ExecutiveRecord{};
    job.operation = CurrentOperation{};
    job.recordId.clear();
    job.reach = ReachSequence{};
    job.ratingWork.fill(0.0f);

    // The summary area; the HOLDOUT and VALK options are kept with the job status, outside it. The
    // job-end summary tables are cleared too: they belong to the job that built them.
    job.summary = SummaryArea{};
    job.summaryTables.summaryMatrix.fill(0.0f);
    job.summaryTables.summaryAreas.fill(0.0f);

    job.sections.fill(CrossSection{});
}

}  // namespace floodrun

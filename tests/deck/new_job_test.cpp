// The job tables from fresh zero storage: the same starting values as a value-initialized Job, and
// the clearing of every job after the first still clears what the job before it wrote.
#include "floodrun/deck/new_job.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "floodrun/control/zap.h"

namespace floodrun {
namespace {

// Byte for byte, padding included: a value-initialized Job has zero padding, and so has fresh storage.
bool sameBytes(const Job& a, const Job& b) { return std::memcmp(&a, &b, sizeof(Job)) == 0; }

TEST(NewJob, StartsAsAValueInitializedJob) {
    JobTables fresh = newJob();
    auto initialized = std::make_unique<Job>();
    EXPECT_EQ(fresh->tablesUntouched, 1);
    EXPECT_EQ(fresh->status.passNumber, 1);
    EXPECT_EQ(fresh->baseflow.baseflowMode, 2);
    EXPECT_TRUE(fresh->current.image.isBlank());
    EXPECT_EQ(fresh->hydrographs.maxPoints, MAX_POINTS);
    initialized->tablesUntouched = 1;
    EXPECT_TRUE(sameBytes(*fresh, *initialized));
}

TEST(NewJob, TheFirstClearingLeavesTheFreshTablesAsTheyAre) {
    JobTables fresh = newJob();
    auto cleared = std::make_unique<Job>();
    zap(*fresh);
    zap(*cleared);
    EXPECT_EQ(fresh->tablesUntouched, 0);
    EXPECT_TRUE(sameBytes(*fresh, *cleared));
}

TEST(NewJob, EveryLaterClearingClearsWhatTheJobBeforeWrote) {
    JobTables job = newJob();
    zap(*job);
    job->sections[200].endArea[20] = 7.0f;
    job->structures[99].pointCount = 3;
    job->list.records[600].dataField3 = 1.0f;
    job->rainTables[9].values[305] = 1.0f;
    job->ratingWork[600] = 4.0f;
    job->summaryTables.summaryMatrix[16000] = 1.0f;
    job->summaryTables.summaryAreas[300] = 2.0f;
    zap(*job);
    EXPECT_EQ(job->sections[200].endArea[20], 0.0f);
    EXPECT_EQ(job->structures[99].pointCount, 0);
    EXPECT_EQ(job->list.records[600].dataField3, 0.0f);
    EXPECT_EQ(job->rainTables[9].values[305], 0.0f);
    EXPECT_EQ(job->ratingWork[600], 0.0f);
    EXPECT_EQ(job->summaryTables.summaryMatrix[16000], 0.0f);
    EXPECT_EQ(job->summaryTables.summaryAreas[300], 0.0f);
}

}  // namespace
}  // namespace floodrun

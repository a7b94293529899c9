// The clearing of the job tables: everything a job fills is zero afterwards, while the job options,
// the hydrograph locations and the page count survive it.
#include "floodrun/control/zap.h"

#include <gtest/gtest.h>

#include <memory>

namespace floodrun {
namespace {

// Fills a Job with nonzero values, runs zap() on it in place and reads the same elements back
// through the same reference. One test covers the tables that must come back zero or blank, the
// other the members that must come through unchanged. Each test builds its own Job, so neither
// depends on the other having run.
TEST(Zap, ClearsTheTablesOfTheJobBefore) {
    // On the heap because a Job is large: summaryMatrix alone has more than 16000 floats, some 64
    // KB.
    auto job = std::make_unique<Job>();
    Job& j = *job;
    // Every field checked below is first given a value that differs from its cleared state;
    // without that, a zap() that did nothing could pass. High subscripts such as 200 here and 600
    // in the record list catch a clearing that stops short of the end of a table.
    j.sections[200].pointCount = 5;
    j.sections[200].drainageArea = 2.5f;
    j.sections[1].endArea[20] = 7.0f;
    j.structures[99].storage[3] = 12.1f;
    j.structures[99].pointCount = 3;
    j.list.records[600].dataField3 = 1.0f;
    j.list.recordCount = 600;
    j.current.dataCode = 6;
    j.current.image.assign("RECORD");
    j.executive.operationNumber = 7;
    j.lastExecutive.storm = 3;
    j.recordId.assign("ID");
    j.operation.output.set(OutputOption::Sum);
    j.reach.lastReachSection = 9;
    j.dimensionless.ordinates[60] = 1.0f;
    j.dimensionless.pointCount = 60;
    j.rainTables[9].values[305] = 1.0f;
    j.rainTables[9].pointCount = 300;
    j.storm.mainTimeIncrement = 0.25f;
    j.ratingWork[600] = 4.0f;
    j.summary.summaryWritten = 1;
    j.summary.identifiers[300] = -4;
    j.summaryTables.summaryMatrix[16000] = 1.0f;

    zap(j);

    EXPECT_EQ(j.sections[200].pointCount, 0);
    EXPECT_EQ(j.sections[200].drainageArea, 0.0f);
    EXPECT_EQ(j.sections[1].endArea[20], 0.0f);
    EXPECT_EQ(j.structures[99].storage[3], 0.0f);
    EXPECT_EQ(j.structures[99].pointCount, 0);
    EXPECT_EQ(j.list.records[600].dataField3, 0.0f);
    EXPECT_EQ(j.list.recordCount, 0);
    EXPECT_EQ(j.current.dataCode, 0);
    // Text fields count as cleared when they are blank, so they are tested with isBlank() and not
    // against zero.
    EXPECT_TRUE(j.current.image.isBlank());
    EXPECT_EQ(j.executive.operationNumber, 0);
    EXPECT_EQ(j.lastExecutive.storm, 0);
    EXPECT_TRUE(j.recordId.isBlank());
    EXPECT_FALSE(j.operation.output.any());
    EXPECT_EQ(j.reach.lastReachSection, 0);
    EXPECT_EQ(j.dimensionless.ordinates[60], 0.0f);
    EXPECT_EQ(j.dimensionless.pointCount, 0);
    EXPECT_EQ(j.rainTables[9].values[305], 0.0f);
    EXPECT_EQ(j.rainTables[9].pointCount, 0);
    EXPECT_EQ(j.storm.mainTimeIncrement, 0.0f);
    EXPECT_EQ(j.ratingWork[600], 0.0f);
    EXPECT_EQ(j.summary.summaryWritten, 0);
    EXPECT_EQ(j.summary.identifiers[300], 0);
    EXPECT_EQ(j.summaryTables.summaryMatrix[16000], 0.0f);
}

TEST(Zap, KeepsTheOptionsTheHydrographLocationsAndThePageCount) {
    auto job = std::make_unique<Job>();
    Job& j = *job;
    j.status.holdout = 1;
    j.status.valkOption = true;
    j.status.linesOnPage = 37;
    // The ordinate, its point count and the section id must survive together, since a kept count
    // over zeroed ordinates would describe a false hydrograph.
    j.hydrographs.locations[7].ordinates[300] = 55.0f;
    j.hydrographs.locations[7].pointCount = 300;
    j.hydrographs.locations[7].crossSectionId = 12;

    zap(j);

    EXPECT_EQ(j.status.holdout, 1);
    EXPECT_TRUE(j.status.valkOption);
    EXPECT_EQ(j.status.linesOnPage, 37);
    EXPECT_EQ(j.hydrographs.locations[7].ordinates[300], 55.0f);
    EXPECT_EQ(j.hydrographs.locations[7].pointCount, 300);
    EXPECT_EQ(j.hydrographs.locations[7].crossSectionId, 12);
}

}  // namespace
}  // namespace floodrun

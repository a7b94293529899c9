// The built-in tables: the dimensionless hydrograph and its shape constants, rain tables 1-6 with
// their fill of 1.0, empty tables 7-9, and the curve number conversion.
#include "floodrun/deck/blkd.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// The built-in tables are checked partly against literal values and partly against each other, so
// that a mistyped entry breaks a sum, an order or a final value. installBuiltInTables fills the
// tables of a job, which the rain tests first mark with a runoff indicator to see it reset; the
// curve number conversion is read separately and needs no job. All the tables count from slot 1.
TEST(BuiltInTables, DimensionlessHydrographAgreesWithItsShapeConstants) {
    auto job = harness::jobWithBuiltInTables();
    const DimensionlessHydrograph& d = job->dimensionless;
    EXPECT_EQ(d.pointCount, 51);
    EXPECT_EQ(d.peakRateFactor, 484.0f);
    EXPECT_EQ(d.timeIncrement, 0.02f);
    EXPECT_EQ(d.intervalsToPeak, 10);
    // Ten intervals to the peak put it at ordinate 11, because ordinate 1 stands at time zero.
    EXPECT_EQ(d.ordinates[d.intervalsToPeak + 1], 1.0f);
    // The stored constants are those the ordinates give: a wrong ordinate shows here.
    float sum = 0.0f;
    float risingLimb = 0.0f;
    for (int32_t i = 1; i <= d.pointCount; ++i) sum += d.ordinates[i];
    for (int32_t i = 1; i <= d.intervalsToPeak; ++i) risingLimb += d.ordinates[i];
    // The peak ordinate counts by half, 1.0 / 2 = 0.5, as the end point of an area taken by the
    // trapezoidal rule; its other half belongs to the falling limb.
    risingLimb += d.ordinates[d.intervalsToPeak + 1] / 2.0f;
    EXPECT_NEAR(sum, d.ordinateSum, 1e-4f);
    EXPECT_NEAR(risingLimb, d.risingLimbArea, 1e-5f);
    for (int32_t i = 52; i <= DIMHYD_SLOTS; ++i) EXPECT_EQ(d.ordinates[i], 0.0f) << i;
}

// Points and increment together fix the time a table spans: 48 intervals of 0.5 give 24 for table
// 1, and 50 of 0.02 give 1 for table 6. The value at point 13 tells apart tables of equal size,
// such as 4 and 5.
struct RainCase {
    int32_t table;
    int32_t points;
    float timeIncrement;
    float valueAtPoint13;
};

class BuiltInRain : public ::testing::TestWithParam<RainCase> {};

TEST_P(BuiltInRain, RisesFromZeroToOneAndHoldsOneToTheLastSlot) {
    const RainCase c = GetParam();
    auto job = std::make_unique<Job>();
    // A nonzero indicator is set beforehand, so the zero found later must come from the
    // installation.
    job->rainTables[c.table].runoffIndicator = 4;
    installBuiltInTables(*job);
    const RainTable& t = job->rainTables[c.table];
    EXPECT_EQ(t.pointCount, c.points);
    EXPECT_EQ(t.timeIncrement, c.timeIncrement);
    EXPECT_EQ(t.runoffIndicator, 0);
    EXPECT_EQ(t.values[1], 0.0f);
    EXPECT_EQ(t.values[13], c.valueAtPoint13);
    EXPECT_EQ(t.values[c.points], 1.0f);
    for (int32_t i = 2; i <= c.points; ++i) EXPECT_GE(t.values[i], t.values[i - 1]) << "slot " << i;
    // The loop starts at the last point itself and runs through the unused slots, so for table 1
    // slots 49 to RAIN_SLOTS must all hold 1.0.
    for (int32_t i = c.points; i <= RAIN_SLOTS; ++i) EXPECT_EQ(t.values[i], 1.0f) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Tables, BuiltInRain,
                         ::testing::Values(RainCase{1, 49, 0.5f, 0.126f}, RainCase{2, 97, 0.25f, 0.035f},
                                           RainCase{3, 49, 0.5f, 0.204f}, RainCase{4, 97, 0.5f, 0.055f},
                                           RainCase{5, 97, 0.5f, 0.035f}, RainCase{6, 51, 0.02f, 0.1265f}));

TEST(BuiltInTables, RainTablesSevenToNineStayEmptyButLoseTheirRunoffIndicator) {
    auto job = std::make_unique<Job>();
    job->rainTables[8].runoffIndicator = 1;
    installBuiltInTables(*job);
    for (int32_t n = 7; n <= RAIN_TABLES; ++n) {
        EXPECT_EQ(job->rainTables[n].pointCount, 0) << n;
        EXPECT_EQ(job->rainTables[n].values[1], 0.0f) << n;
        EXPECT_EQ(job->rainTables[n].runoffIndicator, 0) << n;
    }
    EXPECT_EQ(job->rainTables[1].values[60], 1.0f);  // slot 60 of a 49-point table
}

// Curve numbers go in steps of 5, so number 70 is entry 70 / 5 = 14 of a row. Condition 1 fills
// slots 1 to 20 and condition 3 slots 21 to 40, which puts 70 at slot 34 in the second row.
TEST(BuiltInTables, CurveNumberConversionRowsForConditionsOneAndThree) {
    const auto& t = curveNumberConversion();
    EXPECT_EQ(t[1], 1.0f);    // condition 1 of curve number 5
    EXPECT_EQ(t[14], 51.0f);  // condition 1 of 70
    EXPECT_EQ(t[20], 100.0f);
    EXPECT_EQ(t[21], 13.0f);  // condition 3 of 5
    EXPECT_EQ(t[34], 85.0f);  // condition 3 of 70
    EXPECT_EQ(t[40], 100.0f);
    // Starting at 2 keeps each comparison within one row; the step from slot 20 to 21 falls from
    // 100 to 13.
    for (int32_t k = 2; k <= 20; ++k) {
        EXPECT_GT(t[k], t[k - 1]) << k;
        EXPECT_GT(t[20 + k], t[19 + k]) << k;
        // The last column is left out because both rows end at 100 there.
        if (k < 20) {
            EXPECT_LT(t[k], t[20 + k]) << k;  // condition 1 is drier than condition 3
        }
    }
}

}  // namespace
}  // namespace floodrun

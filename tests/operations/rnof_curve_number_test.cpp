// Tests of the curve number selection of a RUNOFF: the moisture-condition conversion, its limits,
// the runoff indicator of the rain table, and the FULLPRINT line.
#include "floodrun/operations/rnof_curve_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "floodrun/deck/blkd.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using harness::RecordingPrint;

class CurveNumberTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    CurveNumberTest() {
        print = recordPrint(RecordingPrint::TrailingBlanks::Kept);
        installBuiltInTables(*job);
        job->status.pageNumber = 1;  // a page is under way: no header in the way
    }

    RecordingPrint* print = nullptr;
};

struct SelectionCase {
    float record;
    int32_t moisture;
    float expected;
    bool printed;  // with FULLPRINT
};

class CurveNumberCases : public CurveNumberTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CurveNumberCases, SelectsAndPrintsAsTheMoistureConditionSays) {
    const SelectionCase& c = GetParam();
    job->status.fullPrint = 1;
    const CurveNumberSelection s = selectCurveNumber(printer(), *job, c.record, 1, c.moisture);
    EXPECT_FLOAT_EQ(s.curveNumber, c.expected);
    ASSERT_EQ(print->lines.size(), c.printed ? 1u : 0u);
    EXPECT_EQ(s.incrementOverprint, c.printed ? 1 : 0);

    // Without FULLPRINT the same number and nothing printed.
    print->lines.clear();
    job->status.fullPrint = 0;
    const CurveNumberSelection quiet = selectCurveNumber(printer(), *job, c.record, 1, c.moisture);
    EXPECT_EQ(quiet.curveNumber, s.curveNumber);
    EXPECT_TRUE(print->lines.empty());
    EXPECT_EQ(quiet.incrementOverprint, 0);
}

INSTANTIATE_TEST_SUITE_P(Conditions, CurveNumberCases,
                         ::testing::Values(
                             // Condition 2 and any other value: unchanged, nothing printed.
                             SelectionCase{72.0f, 2, 72.0f, false}, SelectionCase{72.0f, 0, 72.0f, false},
                             SelectionCase{72.0f, 4, 72.0f, false}, SelectionCase{3.0f, 2, 3.0f, false},
                             // Condition 3 at and below 5 uses 18, not the table's 13.
                             SelectionCase{5.0f, 3, 18.0f, false}, SelectionCase{2.0f, 3, 18.0f, false},
                             SelectionCase{5.0f, 1, 1.0f, false},
                             // Just above 5: interpolated between 5 and 10 of the row.
                             SelectionCase{5.5f, 3, 13.9f, true}, SelectionCase{5.5f, 1, 1.3f, true},
                             // 72 = 5 * 14.4: between T(14) and T(15).
                             SelectionCase{72.0f, 1, 51.0f + 0.4f * 6.0f, true},
                             SelectionCase{72.0f, 3, 85.0f + 0.4f * 3.0f, true},
                             // On a table point.
                             SelectionCase{50.0f, 3, 70.0f, true}, SelectionCase{95.0f, 1, 87.0f, true},
                             // Just below 100: the last interval; 100 and more give 100 without a line.
                             SelectionCase{99.0f, 1, 87.0f + 0.8f * 13.0f, true},
                             SelectionCase{100.0f, 3, 100.0f, false}, SelectionCase{100.0f, 1, 100.0f, false}));

TEST_F(CurveNumberTest, PrintsTheComputedCurveNumberLine) {
    job->status.fullPrint = 1;
    selectCurveNumber(printer(), *job, 72.0f, 1, 3);
    ASSERT_EQ(print->lines.size(), 1u);
    EXPECT_EQ(print->lines[0], std::string(12, ' ') + "COMPUTED CURVE NO. = 86.");
    EXPECT_EQ(job->status.linesOnPage, 1);
}

TEST_F(CurveNumberTest, RunoffIndicatorForcesOneHundred) {
    job->rainTables[7] = job->rainTables[2];
    job->rainTables[7].runoffIndicator = 1;
    for (int32_t moisture : {1, 2, 3}) {
        for (float record : {40.0f, 5.0f, 99.0f}) {
            print->lines.clear();
            job->status.fullPrint = 1;
            const CurveNumberSelection s = selectCurveNumber(printer(), *job, record, 7, moisture);
            EXPECT_EQ(s.curveNumber, 100.0f) << moisture << " " << record;
            ASSERT_EQ(print->lines.size(), 1u);
            EXPECT_EQ(print->lines[0], std::string(12, ' ') + "COMPUTED CURVE NO. =100.");
            // Condition 2 puts the internal increment on a line of its own.
            EXPECT_EQ(s.incrementOverprint, moisture == 2 ? 0 : 1);
        }
    }
    // The same record on a table without the indicator keeps its own number.
    EXPECT_EQ(selectCurveNumber(printer(), *job, 40.0f, 2, 2).curveNumber, 40.0f);
}

}  // namespace
}  // namespace floodrun

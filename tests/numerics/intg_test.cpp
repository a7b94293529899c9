// Tests of the integration of a discharge array by Simpson's rule with a trapezoid over a left-over
// interval, including the short arrays that would otherwise read before the first value.
#include "floodrun/numerics/intg.h"

#include <gtest/gtest.h>

#include <vector>

#include "floodrun/base/capacities.h"

namespace floodrun {
namespace {

struct IntgCase {
    std::vector<float> values;
    float increment;
    float expected;
};

class IntgCases : public ::testing::TestWithParam<IntgCase> {};

TEST_P(IntgCases, GivesTheRuleOfTheValueCount) {
    const IntgCase& c = GetParam();
    const int32_t n = static_cast<int32_t>(c.values.size());
    EXPECT_FLOAT_EQ(intg(1, n, c.increment, c.values), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IntgCases,
                         ::testing::Values(
                             // n = 3: (a + 4b + c) * d / 3
                             IntgCase{{1.0f, 2.0f, 3.0f}, 0.5f, (1.0f + 8.0f + 3.0f) * 0.5f / 3.0f},
                             // n = 4: (a + 4b + c) * d / 3 + (c + d) * d / 2
                             IntgCase{
                                 {1.0f, 2.0f, 3.0f, 5.0f}, 2.0f, (1.0f + 8.0f + 3.0f) * 2.0f / 3.0f + (3.0f + 5.0f)},
                             IntgCase{{0.0f, 6.0f, 6.0f, 0.0f}, 1.0f, 13.0f},
                             // n = 5: Simpson's rule 1 4 2 4 1
                             IntgCase{{0.0f, 6.0f, 12.0f, 6.0f, 0.0f}, 1.0f, 24.0f},
                             // n = 7 on a parabola: exact
                             IntgCase{{0.0f, 1.0f, 4.0f, 9.0f, 16.0f, 25.0f, 36.0f}, 1.0f, 72.0f},
                             // n = 6: Simpson over 1..5 plus the last trapezoid
                             IntgCase{{0.0f, 1.0f, 4.0f, 9.0f, 16.0f, 25.0f}, 1.0f, 64.0f / 3.0f + 20.5f},
                             // Fewer than three values: a trapezoid, or nothing.
                             IntgCase{{4.0f, 6.0f}, 0.5f, 2.5f}, IntgCase{{4.0f}, 0.5f, 0.0f}));

TEST(Intg, ConstantDischargeGivesRateTimesDuration) {
    for (int32_t n = 1; n <= 12; ++n) {
        const std::vector<float> values(static_cast<size_t>(n), 10.0f);
        EXPECT_FLOAT_EQ(intg(1, n, 0.25f, values), 10.0f * 0.25f * static_cast<float>(n - 1)) << n;
    }
}

TEST(Intg, ReadsOnlyValuesFirstToN) {
    // The table holds more than is integrated; values after n must not count.
    platform::Table<float, MAX_POINTS> table;
    table.fill(1000.0f);
    table[1] = 0.0f;
    table[2] = 6.0f;
    table[3] = 12.0f;
    table[4] = 6.0f;
    table[5] = 0.0f;
    EXPECT_FLOAT_EQ(intg(1, 5, 1.0f, table), 24.0f);
}

TEST(Intg, IndexBeyondTheArrayIsAFault) {
    const std::vector<float> values{1.0f, 2.0f, 3.0f};
    EXPECT_THROW(intg(1, 5, 1.0f, values), platform::IndexFault);
}

}  // namespace
}  // namespace floodrun

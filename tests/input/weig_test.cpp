// Tests of the rating exponents of a cross section: the interval exponents of Q = X * A**M and their
// discharge-weighted means from zero flow up to each point.
#include <gtest/gtest.h>

#include <memory>

#include "floodrun/input/read.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

void load(Job& job, int32_t number, std::initializer_list<float> discharge, std::initializer_list<float> area) {
    CrossSection& s = job.sections[number];
    harness::putValues(s.discharge, discharge);
    s.pointCount = harness::putValues(s.endArea, area);
}

TEST(RatingExponents, ASquareLawGivesTwoAtEveryPoint) {
    auto job = std::make_unique<Job>();
    load(*job, 4, {1.0f, 4.0f, 16.0f}, {1.0f, 2.0f, 4.0f});
    weig(*job, 4);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(job->sections[4].exponent[i], 2.0f) << i;
}

TEST(RatingExponents, ExponentsAreDischargeWeightedFromZeroFlow) {
    // Point 1 carries no flow and is never used. Interval exponents: m(3) = 1 (10 to 100 cfs over
    // 10 to 100 sq ft), m(4) = 2 (100 to 10000 cfs over 100 to 1000 sq ft). Point 4:
    // (10 * 1 + 90 * 1 + 9900 * 2) / 10000 = 1.99.
    auto job = std::make_unique<Job>();
    load(*job, 200, {0.0f, 10.0f, 100.0f, 10000.0f}, {0.0f, 10.0f, 100.0f, 1000.0f});
    weig(*job, 200);
    const CrossSection& s = job->sections[200];
    EXPECT_FLOAT_EQ(s.exponent[1], 1.0f);
    EXPECT_FLOAT_EQ(s.exponent[2], 1.0f);
    EXPECT_FLOAT_EQ(s.exponent[3], 1.0f);
    EXPECT_FLOAT_EQ(s.exponent[4], 1.99f);
}

}  // namespace
}  // namespace floodrun

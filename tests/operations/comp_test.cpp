// Tests of the reach rating lookup (comp), LIMITS and ITERATE: the power law through point 2, log-log
// interpolation and extrapolation, the two lookup warnings, the limits on M and the iteration steps.
#include "floodrun/operations/comp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "floodrun/operations/iterate.h"
#include "floodrun/operations/limits.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

class CompTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    CompTest() {
        printToString();
        // Section 6: five points with exponents 2, 2, 2, 1.5, 1.2; section 7: three points.
        section(6, {0.0f, 10.0f, 40.0f, 160.0f, 640.0f}, {0.0f, 5.0f, 10.0f, 20.0f, 40.0f},
                {2.0f, 2.0f, 2.0f, 1.5f, 1.2f});
        section(7, {0.0f, 10.0f, 40.0f}, {0.0f, 5.0f, 10.0f}, {2.0f, 2.0f, 2.0f});
    }
    void section(int32_t n, std::initializer_list<float> q, std::initializer_list<float> a,
                 std::initializer_list<float> m) {
        CrossSection& t = job->sections[n];
        t.pointCount = harness::putValues(t.discharge, q);
        harness::putValues(t.endArea, a);
        harness::putValues(t.exponent, m);
        for (int32_t i = 1; i <= t.pointCount; ++i) t.elevation[i] = static_cast<float>(i);
    }
    std::string printed() { return printedText(); }
};

const char* const EXCEEDED = "\n     *** WARNING - INFLOW EXCEEDED MAX.FLOW IN XSECTN TABLE   6 BY  640.0 CFS\n";
const char* const LOW_FLOW =
    "\n***WARNING - LACK OF LOW FLOW DEFINITION FOR XSECT TABLE  6. MAX.FLOW LESS THAN 2ND TABLE VALUE.\n";

TEST_F(CompTest, LookupByModeAndDischarge) {
    const struct {
        const char* what;
        int32_t section;
        float q;
        int32_t mode;
        float area, exponent;
        const char* printed;
    } cases[] = {
        {"below point 2: power law through point 2", 6, 5.0f, 1, 3.5355339f, 2.0f, ""},
        {"between points 2 and 3: the same power law", 6, 20.0f, 2, 7.0710678f, 2.0f, ""},
        {"between points 3 and 4: log-log", 6, 80.0f, 1, 14.142136f, 1.7320508f, ""},
        {"above the table, mode 1: warning and the last interval", 6, 1280.0f, 1, 56.568542f, 1.0733126f, EXCEEDED},
        {"above the table, mode 2: no warning", 6, 1280.0f, 2, 56.568542f, 1.0733126f, ""},
        {"final lookup above point 2", 6, 20.0f, 3, 7.0710678f, 2.0f, ""},
        {"final lookup at point 2: warning, unchanged", 6, 10.0f, 3, -1.0f, -1.0f, LOW_FLOW},
        {"final lookup below point 2: warning, unchanged", 6, 5.0f, 3, -1.0f, -1.0f, LOW_FLOW},
        {"three points, inside", 7, 25.0f, 2, 7.9056942f, 2.0f, ""},
        {"no table", 8, 25.0f, 1, -1.0f, -1.0f, ""},
        {"section 0", 0, 25.0f, 3, -1.0f, -1.0f, ""},
        {"section above 200", 201, 25.0f, 1, -1.0f, -1.0f, ""},
    };
    for (const auto& c : cases) {
        printToString();
        float area = -1.0f;
        float exponent = -1.0f;
        comp(printer(), *job, c.q, area, exponent, c.section, c.mode);
        EXPECT_NEAR(area, c.area, 1e-5f * fabsf(c.area)) << c.what;
        EXPECT_NEAR(exponent, c.exponent, 1e-5f * fabsf(c.exponent)) << c.what;
        EXPECT_EQ(printed(), c.printed) << c.what;
    }
}

TEST_F(CompTest, ThreePointTableAboveItsLastDischargeUsesThePowerLaw) {
    float area = 0.0f;
    float exponent = 0.0f;
    comp(printer(), *job, 100.0f, area, exponent, 7, LOOKUP_INFLOW);
    EXPECT_FLOAT_EQ(area, 15.811388f);
    EXPECT_EQ(exponent, 2.0f);
    EXPECT_EQ(printed(), "\n     *** WARNING - INFLOW EXCEEDED MAX.FLOW IN XSECTN TABLE   7 BY   60.0 CFS\n");
}

TEST(Limits, ExponentHeldBetweenOneAndTwo) {
    const struct {
        float m0, ap, mu, xu;
    } cases[] = {
        {0.8f, 50.0f, 1.0f, 20.0f}, {1.0f, 50.0f, 1.0f, 20.0f}, {1.5f, 100.0f, 1.5f, 1.0f},
        {2.0f, 50.0f, 2.0f, 0.4f},  {2.5f, 50.0f, 2.0f, 0.4f},
    };
    for (const auto& c : cases) {
        ReachCoefficients r;
        r.m0 = c.m0;
        r.ap = c.ap;
        limits(1000.0f, r);
        EXPECT_EQ(r.mu, c.mu) << c.m0;
        EXPECT_FLOAT_EQ(r.xu, c.xu) << c.m0;
    }
}

TEST_F(CompTest, GivenCoefficientsWithinTheLimitsNeedOnePass) {
    ReachCoefficients c;
    c.given = true;
    c.x0 = 2.0f;
    c.m0 = 1.5f;
    c.ap = 50.0f;
    limits(1000.0f, c);
    const ReachCoefficients before = c;
    EXPECT_FALSE(iterate(printer(), *job, 1000.0f, 100.0f, 6, c));
    EXPECT_EQ(c.pass, 1);
    EXPECT_EQ(c.ap, before.ap);
    EXPECT_EQ(c.xu, before.xu);
}

TEST_F(CompTest, GivenExponentAboveTheLimitIsAveragedUntilTheAreasAgree) {
    ReachCoefficients c;
    c.given = true;
    c.x0 = 1.0f;
    c.m0 = 2.5f;
    c.ap = powf(1000.0f, 1.0f / 2.5f);
    limits(1000.0f, c);
    ASSERT_EQ(c.mu, 2.0f);

    // Outflow peak 800: the areas 14.18 and 14.55 agree within 5 percent.
    ReachCoefficients agreeing = c;
    EXPECT_FALSE(iterate(printer(), *job, 1000.0f, 800.0f, 6, agreeing));
    EXPECT_EQ(agreeing.pass, 1);

    // Outflow peak 100: areas 5.012 and 6.310, averaged to 5.661; X' = 3.1207 and Ap = 17.901.
    ReachCoefficients next = c;
    EXPECT_TRUE(iterate(printer(), *job, 1000.0f, 100.0f, 6, next));
    EXPECT_EQ(next.pass, 2);
    EXPECT_NEAR(next.ap, 17.9008f, 1e-3f);
    EXPECT_EQ(next.mu, 2.0f);
    EXPECT_NEAR(next.xu, 3.12074f, 1e-4f);

    ReachCoefficients last = c;
    last.pass = REACH_PASS_LIMIT;
    EXPECT_FALSE(iterate(printer(), *job, 1000.0f, 100.0f, 6, last));
    EXPECT_EQ(last.pass, REACH_PASS_LIMIT);
}

TEST_F(CompTest, TableCoefficientsAgreeingWithTheTableExponentStop) {
    ReachCoefficients c;
    c.mu = 1.7320508f;
    c.xu = 80.0f / powf(14.142136f, c.mu);  // the area at 80 cfs is the table's
    EXPECT_FALSE(iterate(printer(), *job, 1000.0f, 80.0f, 6, c));
    EXPECT_EQ(c.pass, 1);
}

TEST_F(CompTest, TableCoefficientsAgreeingInAreaButNotInExponentAreAveraged) {
    ReachCoefficients c;
    c.mu = 1.5f;
    c.xu = 80.0f / powf(14.142136f, c.mu);
    EXPECT_TRUE(iterate(printer(), *job, 1000.0f, 80.0f, 6, c));
    EXPECT_EQ(c.pass, 2);
    EXPECT_NEAR(c.m0, 1.616025f, 1e-5f);  // 1.7321 moved half way to 1.5
    EXPECT_EQ(c.mu, c.m0);
}

TEST_F(CompTest, FittingBeyondTheLargestEndAreaUsesTheLastInterval) {
    // Area 80 at the outflow peak with the coefficients in use, twice the table's largest end area;
    // from pass 5 on the exponent and discharge are fitted to the table at that area.
    ReachCoefficients c;
    c.pass = 5;
    c.mu = 1.5f;
    c.xu = 100.0f / powf(80.0f, 1.5f);
    EXPECT_TRUE(iterate(printer(), *job, 1000.0f, 100.0f, 6, c));
    // Along the last interval: M = 1.5 (1.2/1.5)^2 = 0.96, held to 1.0, then 1.0 + 0.5 (1.5 - 1.0);
    // Qt = 160 x 4^2 = 2560 and X' = 2560 / 80^1.25.
    EXPECT_EQ(c.pass, 6);
    EXPECT_FLOAT_EQ(c.m0, 1.25f);
    EXPECT_FLOAT_EQ(c.mu, 1.25f);
    EXPECT_NEAR(c.xu, 10.69984f, 1e-3f);
    EXPECT_NEAR(c.ap, 37.7134f, 1e-2f);
}

TEST_F(CompTest, TableCoefficientsStopAfterTenPasses) {
    ReachCoefficients c;
    c.pass = REACH_PASS_LIMIT;
    c.mu = 1.5f;
    c.xu = 100.0f / powf(80.0f, 1.5f);
    EXPECT_FALSE(iterate(printer(), *job, 1000.0f, 100.0f, 6, c));
    EXPECT_EQ(c.pass, REACH_PASS_LIMIT);
}

}  // namespace
}  // namespace floodrun

// ITERATE: after a REACH routing pass, decides from the flow areas at the outflow peak whether the
// coefficients must be derived again and the hydrograph routed once more.
#include "floodrun/operations/iterate.h"

#include <cmath>

#include "floodrun/deck/blkd.h"
#include "floodrun/operations/comp.h"

namespace floodrun {

namespace {

constexpr float AREA_TOLERANCE_PERCENT = 5.0f;  // the two areas at the outflow peak agree
constexpr float EXPONENT_TOLERANCE = 0.02f;
constexpr float AVERAGING_WEIGHT = 0.5f;
constexpr int32_t LAST_AVERAGING_PASS = 4;  // then the exponent is fitted to the table

float limited(float m) {
    if (m < EXPONENT_LOWER_LIMIT) return EXPONENT_LOWER_LIMIT;
    if (m > EXPONENT_UPPER_LIMIT) return EXPONENT_UPPER_LIMIT;
    return m;
}

bool agree(float a1, float a2) { return fabsf(a1 - a2) / a2 * 100.0f <= AREA_TOLERANCE_PERCENT; }

bool nextPass(float inflowPeak, ReachCoefficients& c) {
    ++c.pass;
    limits(inflowPeak, c);
    return true;
}

}  // namespace

bool iterate(Printer& printer, Job& job, float qi, float qo, int32_t section, ReachCoefficients& c) {
    if (c.given) {
        if (c.mu == c.m0) return false;  // the limits left the record's exponent as it was
        const float a1 = powf(qo / c.xu, 1.0f / c.mu);
        const float a2 = powf(qo / c.x0, 1.0f / c.m0);
        if (agree(a1, a2)) return false;
        const float aa = (a1 + a2) / 2.0f;
        const float x = qo / powf(aa, c.mu);
        c.ap = powf(qi / x, 1.0f / c.mu);
        if (c.pass >= REACH_PASS_LIMIT) return false;
        return nextPass(qi, c);
    }

    const float a1 = powf(qo / c.xu, 1.0f / c.mu);
    float a2 = a1;
    comp(printer, job, qo, a2, c.m0, section, LOOKUP_ITERATION);

    bool averaging = false;
    if (agree(a1, a2)) {
        if (fabsf(c.mu - c.m0) <= EXPONENT_TOLERANCE || c.m0 >= EXPONENT_UPPER_LIMIT || c.m0 <= EXPONENT_LOWER_LIMIT)
            return false;
        averaging = true;
    } else {
        c.m0 = limited(c.m0);
        if (c.pass >= REACH_PASS_LIMIT) return false;
        averaging = c.pass <= LAST_AVERAGING_PASS;
    }

    if (averaging) {
        const float aa = (a1 + a2) / 2.0f;
        c.m0 = c.m0 + AVERAGING_WEIGHT * (c.mu - c.m0);
        const float x = qo / powf(aa, c.m0);
        c.ap = powf(qi / x, 1.0f / c.m0);
        if (c.pass >= REACH_PASS_LIMIT) return false;
        return nextPass(qi, c);
    }

    // Fitting: the table's exponent and discharge at the area a1 of the coefficients in use. An area
    // beyond the table's largest end area is fitted along the last table interval.
    const CrossSection& t = job.sections[section];
    const int32_t n = t.pointCount;
    int32_t j = 2;
    while (j < n && !(t.endArea[j] >= a1)) ++j;
    float qt = 0.0f;
    if (j <= 3) {
        c.m0 = t.exponent[3];
        qt = t.discharge[2] * powf(a1 / t.endArea[2], c.m0);
    } else {
        const float g = logf(a1 / t.endArea[j - 1]) / logf(t.endArea[j] / t.endArea[j - 1]);
        c.m0 = expf(logf(t.exponent[j - 1]) + g * logf(t.exponent[j] / t.exponent[j - 1]));
        qt = expf(logf(t.discharge[j - 1]) + g * logf(t.discharge[j] / t.discharge[j - 1]));
    }
    c.m0 = limited(c.m0);
    c.m0 = c.m0 + AVERAGING_WEIGHT * (c.mu - c.m0);
    const float x = qt / powf(a1, c.m0);
    c.ap = powf(qi / x, 1.0f / c.m0);
    return nextPass(qi, c);
}

}  // namespace floodrun

// The internal time increment of a RUNOFF and the length of its unit hydrograph, computed as the
// computation program computes them, to tell whether it will refuse the RUNOFF for too many steps.
#include <algorithm>
#include <cmath>

#include "deckcheck/checkers.h"

namespace deckcheck {

namespace {

constexpr float DURATION_FACTOR = 0.1333f;  // unit excess duration D = 0.1333 Tc
constexpr float LAG_FACTOR = 0.6f;          // lag 0.6 Tc; the unit hydrograph peaks at D/2 + lag
// The computation program holds the step count of the time to peak below this.
constexpr float MOST_STEPS_TO_PEAK = 1.0e8f;
constexpr int32_t DIMENSIONLESS_SLOTS = 60;  // ordinates of the dimensionless hydrograph it keeps

}  // namespace

// Every sum and quotient is made in float, in the order the computation program makes it, so that a
// RUNOFF on the limit is judged as that program judges it.
bool unitHydrographTooLong(float concentrationTime, float tableStep, float mainIncrement,
                           const DimensionlessShape& dimensionless) {
    const float tc = concentrationTime;
    const float dtm = mainIncrement;
    // Values the computation program refuses before it comes to the step count (or cannot take).
    if (!(tc > 0.0f) || !(tableStep > 0.0f) || !(dtm > 0.0f)) return false;
    const int32_t m = std::min(dimensionless.pointCount, DIMENSIONLESS_SLOTS);
    const int32_t np = dimensionless.intervalsToPeak;
    if (np < 1 || np >= m || !(dimensionless.ordinateSum > 0.0f)) return false;

    // Internal time increment: no longer than the unit excess duration, the table step and the main
    // increment, and dividing the time to peak exactly.
    const float d = DURATION_FACTOR * tc;
    const float tp = d / 2.0f + LAG_FACTOR * tc;
    float step = std::min(d, tableStep);
    step = std::min(step, dtm);
    const float stepsToPeak = tp / step + 0.5f;
    if (std::isnan(stepsToPeak)) return false;  // no number: nothing the program computes
    const auto ntp = static_cast<int32_t>(std::min(stepsToPeak, MOST_STEPS_TO_PEAK));
    if (ntp < 1) return false;
    step = tp / static_cast<float>(ntp);

    // The unit hydrograph's length: its times grow by repeated addition of the step until they reach
    // the base length of the dimensionless hydrograph, at most 300 ordinates, the last one 0.
    const float dtu = tp / static_cast<float>(np);
    const float baseLength = static_cast<float>(m - 1) * dtu;
    int32_t nu = 0;
    {
        float t = step;
        int32_t i = 1;
        for (;;) {
            ++i;
            t = t + step;
            if (t >= baseLength || i + 1 >= MAX_HYDROGRAPH_POINTS) break;
        }
        nu = i + 1;
    }

    // The steps of one main increment and the unit hydrograph must fit in the 300 ordinates together.
    const float ratio = dtm / step;
    if (!(ratio <= static_cast<float>(MAX_HYDROGRAPH_POINTS))) return true;
    auto stepsPerMain = static_cast<int32_t>(ratio);
    if (static_cast<float>(stepsPerMain) * step < dtm) ++stepsPerMain;
    return stepsPerMain + nu > MAX_HYDROGRAPH_POINTS;
}

}  // namespace deckcheck

// RESVOR: storage-indication routing of a hydrograph through a structure, the outflow read from the
// table of 2S/DELTA T + O against O; with HOLDOUT the result is inflow minus outflow.
#include "floodrun/operations/resv.h"

#include <cmath>

#include "floodrun/numerics/inte.h"
#include "floodrun/numerics/interpolate.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr float BASEFLOW_TOLERANCE = 0.01f;  // cfs: the recession has returned to the baseflow

// The refusal, with exactly the numbers its message holds: one more would start the message again.
template <typename... Numbers>
void refuse(Printer& printer, Job& job, const layout::Layout& message, Numbers... numbers) {
    printer.printBlock(message, numbers...);
    job.status.jobErrorFlag = 1;
}

}  // namespace

void resv(Printer& printer, Job& job, int32_t input, int32_t output, int32_t elevationGiven, float initialOutflow,
          int32_t pointCount, int32_t structure) {
    static constexpr const auto& noIncrement = layout::compiled<
        "(/' ***ERROR - STRUCTURE',I3,' CANNOT BE ROUTED, NO MAIN TIME INCREMENT HAS BEEN GIVEN.',"
        "'  CALLING EXIT.')">;
    static constexpr const auto& notIncreasing = layout::compiled<
        "(/' ***ERROR - STRUCTURE',I3,' STORAGE INDICATION (2S/DELTA T + O) NOT INCREASING AT POINT',"
        "I3,'.  CALLING EXIT.')">;
    static constexpr const auto& equalDischarges = layout::compiled<
        "(/' ***ERROR - STRUCTURE',I3,' DISCHARGES OF POINTS',I3,' AND',I3,' ARE EQUAL.',"
        "'  CALLING EXIT.')">;
    static constexpr const auto& tooLarge = layout::compiled<
        "(/,T11,'*** WARNING - STRUCTURE',I3,' DELTA T IS TOO LARGE.','  O /2 >  S /DELTA T OCCURED',"
        "I3,' TIMES',' STARTING WITH POINT',I3)">;

    HydrographLocation& in = job.hydrographs.locations[input];
    HydrographLocation& out = job.hydrographs.locations[output];
    const auto& work = job.ratingWork;
    const int32_t ns = pointCount;
    auto o = [&](int32_t k) { return work[WORK_DISCHARGE + k]; };
    auto s = [&](int32_t k) { return work[WORK_THIRD + k]; };

    const float dt = job.storm.mainTimeIncrement;
    if (!(dt > 0.0f)) {
        refuse(printer, job, noIncrement, structure);
        return;
    }

    // The storage-indication table W(K) = 2S/DELTA T + O. Every interpolation in it divides by the
    // rise between neighbouring points, so a table that does not increase cannot be routed.
    Table<float, MAX_RATING_POINTS> w;
    for (int32_t k = 1; k <= ns; ++k) w[k] = 2.0f * s(k) / dt + o(k);
    for (int32_t k = 2; k <= ns; ++k) {
        if (!(w[k] > w[k - 1])) {
            refuse(printer, job, notIncreasing, structure, k);
            return;
        }
    }

    // The first outflow and the pair of discharges its storage indication is read between. Re-sampling
    // keeps the start time, so inflow ordinate 1 is the same before and after it. Equal discharges
    // elsewhere in the table (several points of zero outflow below the crest) are never divided by.
    const float firstOutflow = elevationGiven == 1 ? initialOutflow : in.ordinates[1];
    int32_t k1 = 2;
    while (k1 < ns && !(o(k1) > firstOutflow)) ++k1;
    if (o(k1) == o(k1 - 1)) {
        refuse(printer, job, equalDischarges, structure, k1 - 1, k1);
        return;
    }

    if (in.timeIncrement != dt) {
        float start = in.startTime;
        int32_t count = 0;
        // Cannot refuse: the main increment was found positive above, and the new axis keeps the
        // inflow's own start time, so no start is ever moved.
        static_cast<void>(inte(job.hydrographs, input, dt, start, count));
    }
    const int32_t np = in.pointCount;
    for (int32_t i = np + 1; i <= MAX_POINTS; ++i) in.ordinates[i] = 0.0f;

    // The outflow is built apart from the locations, so that a record naming one location as input
    // and output still routes the true inflow; ordinates after the new point count stay as they were.
    Table<float, MAX_POINTS> outflow;
    for (int32_t i = 1; i <= MAX_POINTS; ++i) outflow[i] = out.ordinates[i];
    Table<float, MAX_POINTS> si;

    outflow[1] = firstOutflow;
    si[1] = interpolate(Point{.x = o(k1 - 1), .y = w[k1 - 1]}, Point{.x = o(k1), .y = w[k1]}, outflow[1]);

    const float baseflow = in.baseflow;
    bool started = false;
    int32_t count = MAX_POINTS;
    int32_t warnings = 0;
    int32_t firstWarning = 0;
    for (int32_t i = 2; i <= MAX_POINTS; ++i) {
        if (i > np) in.ordinates[i] = baseflow;
        const float inflow = in.ordinates[i];
        if (!started) {
            // Before routing starts, an inflow equal to the outflow passes through unchanged.
            if (inflow == outflow[i - 1]) {
                si[i] = si[i - 1];
                outflow[i] = outflow[i - 1];
                continue;
            }
            started = true;
        }
        si[i] = in.ordinates[i - 1] + si[i - 1] + inflow - 2.0f * outflow[i - 1];
        int32_t k = 2;
        while (k < ns && !(w[k] > si[i])) ++k;
        outflow[i] = interpolate(Point{.x = w[k - 1], .y = o(k - 1)}, Point{.x = w[k], .y = o(k)}, si[i]);

        const bool nearNow = fabsf(outflow[i] - baseflow) <= BASEFLOW_TOLERANCE;
        const bool nearBefore = fabsf(outflow[i - 1] - baseflow) <= BASEFLOW_TOLERANCE;
        if (nearNow && !nearBefore) continue;
        if (nearNow && nearBefore && i >= np) {
            count = i;
            break;
        }
        if (si[i] / dt < outflow[i] / 2.0f) {
            if (warnings == 0) firstWarning = i;
            ++warnings;
        }
    }

    if (job.status.holdout == 1) {
        for (int32_t i = 1; i <= MAX_POINTS; ++i) out.ordinates[i] = in.ordinates[i] - outflow[i];
    } else {
        for (int32_t i = 1; i <= count; ++i) out.ordinates[i] = outflow[i];
    }
    out.pointCount = count;
    out.timeIncrement = dt;
    if (warnings > 0) {
        printer.printBlock(tooLarge, structure, warnings, firstWarning);
    }
    out.startTime = in.startTime;
    out.baseflow = in.baseflow;
    out.drainageArea = in.drainageArea;
}

}  // namespace floodrun

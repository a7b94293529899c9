// ADDHYD: the sum of two hydrographs on the axis of the earlier one at the main time increment, the
// warnings for an empty input and a truncated sum, and the completion of the reach summary record.
#include "floodrun/operations/addh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "floodrun/numerics/inte.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// The place of the output, written over the warning line just printed.
void overprintPlace(Printer& printer, const HydrographLocation& out) {
    static constexpr const auto& section = layout::compiled<"(1H+,T17,'XSECTION',I4)">;
    static constexpr const auto& structure = layout::compiled<"(1H+,T17,'STRUCTURE',I3)">;
    if (out.crossSectionId > 0) printer.print(section, out.crossSectionId);
    if (out.structureId > 0) printer.print(structure, out.structureId);
}

// Values 9 and 10 of the last reach summary record: the peak after the local inflow was added.
void completeReachSummary(platform::ScratchFile<ReachSummaryRecord>& temp1, const HydrographLocation& out, int32_t nout,
                          float dt) {
    float peak = 0.0f;
    int32_t at = 1;  // with no ordinate above 0 the time is that of ordinate 1
    for (int32_t j = 1; j <= nout; ++j) {
        if (out.ordinates[j] > peak) {
            peak = out.ordinates[j];
            at = j;
        }
    }
    ReachSummaryRecord record;
    temp1.backUp();
    if (!temp1.readNext(record)) return;  // no reach summary record to complete
    temp1.backUp();
    record.combinedPeak = peak;
    record.combinedPeakTime = static_cast<float>(at - 1) * dt + out.startTime;
    temp1.replace(record);
}

}  // namespace

void addh(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t& input1,
          int32_t& input2, int32_t output, float mainTimeIncrement) {
    static constexpr const auto& emptyInput = layout::compiled<
        "(/' ***WARNING - ',T29,' NO HYDROGRAPH IN INPUT LOCATION ',I1,' OR ',I1,' IN ADDHYD "
        "OPERATION***')">;
    static constexpr const auto& truncated = layout::compiled<
        "(/' *** WARNING - ',T29,' RUNOFF VOLUME ','TRUNCATED WHEN ADDING HYDROGRAPHS STORED IN "
        "LOCATIONS',I2,' AND',I2)">;

    HydrographStore& store = job.hydrographs;
    const float dtm = mainTimeIncrement;
    HydrographLocation& out = store.locations[output];

    // The output is cleared before the inputs are read: an output named as an input loses its
    // ordinates.
    for (int32_t j = 1; j <= MAX_POINTS; ++j) out.ordinates[j] = 0.0f;
    bool truncation = false;

    if (store.locations[input1].startTime > store.locations[input2].startTime) std::swap(input1, input2);
    HydrographLocation& h1 = store.locations[input1];
    HydrographLocation& h2 = store.locations[input2];

    int32_t n1 = std::min(h1.pointCount, MAX_POINTS);
    int32_t n2 = std::min(h2.pointCount, MAX_POINTS);
    if (n1 == 0 || n2 == 0) {
        printer.print(emptyInput, input1, input2);
        overprintPlace(printer, out);
    }

    float ts1 = h1.startTime;
    float ts2 = h2.startTime;
    out.startTime = ts1;

    // A re-sampling that inte refuses (a main increment not above 0) leaves the input as it was.
    int32_t count = 0;
    if (h1.timeIncrement != dtm) {
        float start = ts1;
        if (inte(store, input1, dtm, start, count)) n1 = count;
    }
    const float steps = (ts2 - ts1) / dtm;
    if (h2.timeIncrement != dtm || steps - std::trunc(steps) > 0.0f) {
        // Onto the axis of the first: its start moved later by whole increments to reach TS2.
        float start = ts1;
        if (inte(store, input2, dtm, start, count)) n2 = count;
    }
    ts1 = h1.startTime;
    ts2 = h2.startTime;

    // The offset of the later hydrograph in whole increments, by repeated addition as compared.
    int32_t nout = 0;
    int32_t k = 0;
    float t = 0.0f;
    bool onlyBaseflow = false;
    while (ts1 + t < ts2) {
        k += 1;
        t += dtm;
        if (k > MAX_POINTS - n2) truncation = true;
        if (k >= MAX_POINTS) {
            // Starts 300 or more increments later: it contributes its baseflow alone.
            for (int32_t j = 1; j <= MAX_POINTS; ++j) h2.ordinates[j] = h2.baseflow;
            nout = MAX_POINTS;
            onlyBaseflow = true;
            break;
        }
    }

    if (!onlyBaseflow) {
        if (truncation) n2 = MAX_POINTS - k;  // the end of the later hydrograph is dropped
        if (k > 0) {
            for (int32_t j = n2; j >= 1; --j) h2.ordinates[j + k] = h2.ordinates[j];
            for (int32_t j = 1; j <= k; ++j) h2.ordinates[j] = h2.baseflow;
        }
        n2 += k;
        if (n2 > n1) {
            for (int32_t j = n1 + 1; j <= n2; ++j) h1.ordinates[j] = h1.baseflow;
            nout = n2;
        } else if (n2 < n1) {
            for (int32_t j = n2 + 1; j <= n1; ++j) h2.ordinates[j] = h2.baseflow;
            nout = n1;
        } else {
            nout = n2;
        }
    }

    for (int32_t j = 1; j <= nout; ++j) out.ordinates[j] = h2.ordinates[j] + h1.ordinates[j];
    out.baseflow = h2.baseflow + h1.baseflow;
    out.drainageArea = h2.drainageArea + h1.drainageArea;
    out.pointCount = nout;
    out.timeIncrement = dtm;

    ReachSequence& reach = job.reach;
    if (reach.runoffAfterReach == 1 && reach.lastReachSection == job.operation.crossSection) {
        reach.runoffAfterReach = 0;
        completeReachSummary(temp1, out, nout, dtm);
    }

    if (truncation) {
        printer.printBlock(truncated, input1, input2);
        overprintPlace(printer, out);
    }
}

}  // namespace floodrun

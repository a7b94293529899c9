// DIVERT: splits a hydrograph into the channel flow (output 1) and the diverted flow (output 2), by a
// fixed discharge or by the two rating tables at a common water surface; divides baseflow and area.
#include "floodrun/operations/dive.h"

#include "floodrun/operations/dive_ratings.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// True only when each elevation is strictly above the one before it, so equal neighbours fail too:
// ratingDischarge divides by the difference of two neighbouring elevations. The negated comparison
// also turns down a NaN. With n below 2 there is nothing to compare and the result is true.
bool ascending(const Table<float, MAX_RATING_POINTS>& elevation, int32_t n) {
    for (int32_t k = 2; k <= n; ++k) {
        if (!(elevation[k] > elevation[k - 1])) return false;
    }
    return true;
}

}  // namespace

void dive(Printer& printer, Job& job, int32_t input, int32_t output1, int32_t output2, float divertedDischarge,
          float areaFraction) {
    static constexpr const auto& sameLocation = layout::compiled<
        "(' ***DIVERT INPUT HYDROGRAPH',I2,', OUTPUT #1',I2,' AND OUTPUT #2',I2,' MUST BE THREE ',"
        "'DIFFERENT LOCATIONS -- ','ERROR***')">;
    static constexpr const auto& descending = layout::compiled<
        "(' ***RATING TABLE FOR INFLOW STRUCTURE ',I2,' ELEVATIONS NOT ALL INCREASING -- ','ERROR***')">;
    static constexpr const auto& noRating = layout::compiled<
        "(' ***RATING TABLE FOR INFLOW XSECTION/STRUCTURE ',I3,'/',I2,' OR OUTFLOW XSECTION ',I3,"
        "' HAS ONE POINT OR LESS -- ','ERROR***')">;
    static constexpr const auto& aboveBaseflow = layout::compiled<
        "(' *** ENTIRE INFLOW HYDROGRAPH EXCEEDS BASEFLOW. BASEFLOW ''VALUE PASSED TO OUTFLOW "
        "HYDROGRAPH # 1.')">;

    // The one-line errors keep a line under them, as the other one-line errors of the job do.
    constexpr int32_t ERROR_LINES = 2;
    // The one-line rating message keeps three lines more under it, where the notice of an inflow that
    // never falls to the baseflow may follow without a request of its own.
    constexpr int32_t NO_RATING_LINES = 4;

    // Clearing the outputs first would destroy an input that is also named as an output.
    if (input == output1 || input == output2 || output1 == output2) {
        printer.request(ERROR_LINES);
        printer.print(sameLocation, input, output1, output2);
        job.status.jobErrorFlag = 1;
        return;
    }

    HydrographLocation& in = job.hydrographs.locations[input];
    HydrographLocation& one = job.hydrographs.locations[output1];
    HydrographLocation& two = job.hydrographs.locations[output2];
    const int32_t section = job.operation.crossSection;
    const int32_t structure = job.operation.structure;
    const int32_t divertedSection = two.crossSectionId;

    // The two ratings of a split by ratings.
    RatingColumns channel;
    if (section > 0) {
        if (section <= MAX_SECTIONS) {
            const CrossSection& t = job.sections[section];
            channel = {&t.elevation, &t.discharge, t.pointCount};
        }
    } else if (structure >= 1 && structure <= MAX_STRUCTURES) {
        const Structure& t = job.structures[structure];
        channel = {&t.elevation, &t.discharge, t.pointCount};
    }
    RatingColumns diverted;
    if (divertedSection >= 1 && divertedSection <= MAX_SECTIONS) {
        const CrossSection& t = job.sections[divertedSection];
        diverted = {&t.elevation, &t.discharge, t.pointCount};
    }
    const bool byRatings = divertedDischarge == 0.0f;
    const bool usable = channel.pointCount >= 2 && diverted.pointCount >= 2;
    if (byRatings && usable && section <= 0 && !ascending(*channel.elevation, channel.pointCount)) {
        // Structure tables are stored unchecked; the common level needs rising elevations.
        printer.request(ERROR_LINES);
        printer.print(descending, structure);
        job.status.jobErrorFlag = 1;
        return;
    }

    const int32_t n = in.pointCount;
    for (int32_t i = 1; i <= MAX_POINTS; ++i) {
        one.ordinates[i] = 0.0f;
        two.ordinates[i] = 0.0f;
    }

    if (!byRatings) {
        const float d = divertedDischarge;
        for (int32_t i = 1; i <= n; ++i) {
            const float q = in.ordinates[i];
            if (q <= d) {
                one.ordinates[i] = q;
            } else {
                one.ordinates[i] = d;
                two.ordinates[i] = q - d;
            }
        }
    } else if (!usable) {
        printer.request(NO_RATING_LINES);
        printer.print(noRating, section, structure, divertedSection);
        for (int32_t i = 1; i <= n; ++i) one.ordinates[i] = in.ordinates[i];
    } else {
        SplitTable table;
        buildSplitTable(channel, diverted, table);
        for (int32_t i = 1; i <= n; ++i) splitByTable(table, in.ordinates[i], one.ordinates[i], two.ordinates[i]);
    }

    one.pointCount = n;
    two.pointCount = n;
    one.timeIncrement = in.timeIncrement;
    two.timeIncrement = in.timeIncrement;
    one.startTime = in.startTime;
    two.startTime = in.startTime;

    int32_t atBaseflow = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (in.ordinates[i] == in.baseflow) {
            atBaseflow = i;
            break;
        }
    }
    if (atBaseflow > 0) {
        one.baseflow = one.ordinates[atBaseflow];
        two.baseflow = two.ordinates[atBaseflow];
    } else {
        printer.print(aboveBaseflow);
        one.baseflow = in.baseflow;
        two.baseflow = 0.0f;
    }

    one.drainageArea = areaFraction * in.drainageArea;
    two.drainageArea = in.drainageArea - one.drainageArea;

    in.pointCount = 0;
    in.timeIncrement = 0.0f;
    in.startTime = 0.0f;
    in.baseflow = 0.0f;
    in.drainageArea = 0.0f;
}

}  // namespace floodrun

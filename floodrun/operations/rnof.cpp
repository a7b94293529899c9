// RUNOFF: a storm on one subarea turned into a discharge hydrograph by the runoff curve number
// equation and the job's dimensionless unit hydrograph, with the triangular baseflow added.
#include "floodrun/operations/rnof.h"

#include <algorithm>

#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr float CFS_HOURS_PER_INCH = 645.333f;  // one inch of runoff on one square mile
constexpr float ACRES_PER_SQUARE_MILE = 640.0f;
constexpr float CFS_PER_ACRE_INCH_HOUR = 1.008333f;
constexpr float DURATION_FACTOR = 0.1333f;  // unit excess duration D = 0.1333 Tc
constexpr float LAG_FACTOR = 0.6f;          // lag 0.6 Tc; the unit hydrograph peaks at D/2 + lag
// The rain search stops at value 301: values n+1 to 301 all hold the last value of the table, so a
// time past the table reads that value. (At 300 a table of 300 values would be read between its last
// two values again and again, making the cumulative rain rise and fall.)
constexpr int32_t RAIN_SEARCH_LAST = MAX_POINTS + 1;
// Above this the step count of the time to peak would not fit an integer; the unit hydrograph then
// fills all 300 ordinates and the RUNOFF is refused by the step limit.
constexpr float MOST_STEPS_TO_PEAK = 1.0e8f;

void emptyLocation(HydrographLocation& loc) {
    for (int32_t i = 1; i <= MAX_POINTS; ++i) loc.ordinates[i] = 0.0f;
    loc.pointCount = 0;
    loc.timeIncrement = 0.0f;
}

// The runoff increments of consecutive internal steps, produced in order on demand. Only the newest
// unit-hydrograph length of them is ever needed, so when the 300 slots are full the oldest are dropped
// and the rest moved to the front.
class RunoffIncrements {
public:
    RunoffIncrements(const RainTable& rain, float depth, float tableStep, float curveNumber, float step, int32_t keep)
        : rain_(rain),
          depth_(depth),
          tableStep_(tableStep),
          step_(step),
          keep_(keep),
          s_(1000.0f / curveNumber - 10.0f),
          tr_(tableStep),
          t2_(step) {}

    // Increment j (1-based); every increment up to j is computed first. The older increments still
    // held lie before it.
    const float& at(int32_t j) {
        while (base_ + held_ < j) next();
        return e_[j - base_];
    }
    // The first increment still held.
    int32_t oldest() const { return base_ + 1; }

private:
    void next() {
        // Cumulative rain at the end of the step, with a forward-only search of the table.
        while (tr_ < t2_) {
            tr_ = tr_ + tableStep_;
            if (k_ < RAIN_SEARCH_LAST) ++k_;
        }
        const float r = tr_ == t2_
                            ? rain_.values[k_]
                            : rain_.values[k_] - (rain_.values[k_] - rain_.values[k_ - 1]) * (tr_ - t2_) / tableStep_;
        const float p = depth_ * r;
        const float excess = p - 0.2f * s_;
        const float q = excess <= 0.0f ? 0.0f : excess * excess / (p + 0.8f * s_);
        float e = q - previous_;
        previous_ = q;
        if (e < 0.0f) e = 0.0f;

        if (held_ == MAX_POINTS) {
            const int32_t kept = keep_ - 1;
            const int32_t drop = held_ - kept;
            for (int32_t i = 1; i <= kept; ++i) e_[i] = e_[i + drop];
            base_ += drop;
            held_ = kept;
        }
        e_[++held_] = e;
        t2_ = t2_ + step_;
    }

    const RainTable& rain_;
    const float depth_;
    const float tableStep_;
    const float step_;
    const int32_t keep_;
    const float s_;
    Table<float, MAX_POINTS> e_;
    int32_t base_ = 0;  // increments dropped from the front
    int32_t held_ = 0;
    int32_t k_ = 2;
    float tr_;
    float t2_;
    float previous_ = 0.0f;  // cumulative runoff of the step before
};

// The unit hydrograph as the convolution walks it: ordinates 2 on, as far as the first that is not
// above 0 (the response to an increment ends there, that ordinate still counted).
struct UnitResponse {
    const float* ordinates;  // ordinate 2 of the unit hydrograph
    int32_t terms;           // ordinates up to and with the first not above 0, at most 299
    bool ends;               // false: every ordinate from 2 to 300 is above 0
};

UnitResponse unitResponse(const Table<float, MAX_POINTS>& u) {
    UnitResponse r{u.from(2), MAX_POINTS - 1, false};
    for (int32_t k = 0; k < MAX_POINTS - 1; ++k) {
        if (r.ordinates[k] <= 0.0f) {
            r.terms = k + 1;
            r.ends = true;
            break;
        }
    }
    return r;
}

// Discharge at the end of internal step m: each increment's response is measured from the start of
// its interval, newest first, until the unit hydrograph is spent or the first increment is reached.
// Term k (from 0) is unit ordinate k + 2 times increment m - k. This is the innermost loop of a run,
// so its length is settled before it rather than tested at every term.
float discharge(RunoffIncrements& e, const UnitResponse& unit, int32_t m) {
    if (m < 1) return 0.0f;
    const float* newest = &e.at(m);
    const int32_t terms = m - std::max(1, e.oldest()) + 1;
    const int32_t count = std::min(terms, unit.terms);
    float q = 0.0f;
    for (int32_t k = 0; k < count; ++k) q = q + unit.ordinates[k] * newest[-k];
    // Beyond ordinate 300 of a unit hydrograph that never ends: an index fault, as any bad index.
    if (terms > count && !unit.ends) platform::throwIndexFault(MAX_POINTS + 1, 1, MAX_POINTS);
    return q;
}

// The discharges at the internal steps `steps[0..count-1]` when every increment from the first is
// held (none was dropped), so that each is the same sum as discharge() makes: term k is unit ordinate
// k + 2 times increment m - k, added in order from k = 0. Four sums are built side by side, each in
// its own order, which lets the processor overlap them; `increments` is increment 1.
void dischargesFromTheFirst(const float* increments, const UnitResponse& unit, const int32_t* steps, float* out,
                            int32_t count) {
    constexpr int32_t LANES = 4;
    int32_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        const float* newest[LANES];
        int32_t terms[LANES];
        float q[LANES];
        int32_t common = unit.terms;
        for (int32_t j = 0; j < LANES; ++j) {
            newest[j] = increments + (steps[i + j] - 1);
            terms[j] = std::min(steps[i + j], unit.terms);
            common = std::min(common, terms[j]);
            q[j] = 0.0f;
        }
        for (int32_t k = 0; k < common; ++k) {
            const float uk = unit.ordinates[k];
            q[0] = q[0] + uk * newest[0][-k];
            q[1] = q[1] + uk * newest[1][-k];
            q[2] = q[2] + uk * newest[2][-k];
            q[3] = q[3] + uk * newest[3][-k];
        }
        for (int32_t j = 0; j < LANES; ++j) {
            for (int32_t k = common; k < terms[j]; ++k) q[j] = q[j] + unit.ordinates[k] * newest[j][-k];
            out[i + j] = q[j];
        }
    }
    for (; i < count; ++i) {
        const float* newest = increments + (steps[i] - 1);
        const int32_t terms = std::min(steps[i], unit.terms);
        float q = 0.0f;
        for (int32_t k = 0; k < terms; ++k) q = q + unit.ordinates[k] * newest[-k];
        out[i] = q;
    }
}

// A RUNOFF that cannot be computed leaves its location empty and cancels the job.
void refuse(Job& job, HydrographLocation& loc) {
    emptyLocation(loc);
    job.status.jobErrorFlag = 1;
}

// The messages of RUNOFF.
constexpr const auto& notLoaded = layout::compiled<
    "(///' RAINTABLE NUMBER ',I3,' HAS NOT BEEN LOADED.',50H  JOB CANCELLED AND SUMMARY PRINTED TO "
    "THIS POINT.)">;
constexpr const auto& badValues = layout::compiled<
    "(///1H ,10('*'),'RUNOFF NOT COMPUTED, CALLING EXIT. CURVE NO. =',F6.1,', TIME OF CONCENTRATION =',"
    "F8.3,' HOURS,'/T12,'RAIN TABLE',I3,' TIME INCREMENT =',F8.4,' HOURS, MAIN TIME INCREMENT =',F6.2,"
    "' HOURS.'/T12,'THE CURVE NUMBER MUST BE ABOVE 0 AND NOT ABOVE 100, THE TIME OF CONCENTRATION ',"
    "'AND THE TIME INCREMENTS ABOVE 0.')">;
constexpr const auto& noPeak = layout::compiled<
    "(///1H ,10('*'),'DIMENSIONLESS HYDROGRAPH HAS NO PEAK AFTER ITS FIRST ORDINATE OR NO AREA',"
    "' -- RUNOFF NOT COMPUTED, CALLING EXIT.')">;
constexpr const auto& ownLine = layout::compiled<"(T13,'INTERNAL HYDROGRAPH TIME INCREMENT=',F7.4,' HOURS')">;
constexpr const auto& overCurveNumber =
    layout::compiled<"(1H+,T47,'INTERNAL HYDROGRAPH TIME INCREMENT=',F7.4,' HOURS')">;
constexpr const auto& tooManySteps = layout::compiled<
    "(///1H ,10('*'),'INTERNAL HYDROGRAPH TIME INCREMENT TOO SMALL FOR THE MAIN TIME INCREMENT',"
    "' -- RUNOFF NOT COMPUTED, CALLING EXIT.'/T12,'INTERNAL HYDROGRAPH TIME INCREMENT=',F7.4,"
    "' HOURS, MAIN TIME INCREMENT =',F6.2,' HOURS, UNIT HYDROGRAPH POINTS =',I4/T12,"
    "'THE INTERNAL STEPS OF ONE MAIN TIME INCREMENT AND THE UNIT HYDROGRAPH POINTS MUST NOT ',"
    "'EXCEED 300 TOGETHER.')">;
constexpr const auto& baseflowOverflow = layout::compiled<
    " (///1H ,10('*'),'BASEFLOW HYD BASETIME EXCEEDS 300 PTS',' -- BASEFLOW NOT ADDED, CALLING EXIT. "
    "HYD BASETIME = ',F10.3)">;
constexpr const auto& baseflowTooShort = layout::compiled<
    "(///1H ,10('*'),'BASEFLOW HYD PEAK TIME OR BASETIME TOO SHORT',' -- BASEFLOW NOT ADDED, CALLING "
    "EXIT.'/T12,'PEAK TIME =',F8.3,' HRS., BASE TIME =',F8.3,' HRS., MAIN TIME INCREMENT =',F6.2,"
    "' HRS.'/T12,'THE PEAK TIME MUST BE AT LEAST ONE MAIN TIME INCREMENT, AND THE BASE TIME AT LEAST ',"
    "'TWO WHOLE INCREMENTS MORE.')">;

// The storm's time axis: a duration of exactly 1.0 keeps the table's own time axis; any other value
// scales it, the table then being a dimensionless distribution.
struct StormAxis {
    float tableStep;
    float duration;
};

StormAxis stormAxis(const RainTable& rain, int32_t n, const StormValues& storm) {
    StormAxis a{rain.timeIncrement, static_cast<float>(n - 1) * rain.timeIncrement};
    if (storm.rainDuration != 1.0f) {
        a.tableStep = rain.timeIncrement * storm.rainDuration;
        a.duration = storm.rainDuration;
    }
    return a;
}

// The internal time increment and the time to peak of the unit hydrograph: no longer than the unit
// excess duration, the table step and the main increment, and dividing the time to peak exactly.
struct InternalIncrement {
    float step;
    float tp;
};

InternalIncrement internalIncrement(float tc, float tableStep, float dtm) {
    const float d = DURATION_FACTOR * tc;
    const float tp = d / 2.0f + LAG_FACTOR * tc;
    float step = std::min(d, tableStep);
    step = std::min(step, dtm);
    const int32_t ntp = static_cast<int32_t>(std::min(tp / step + 0.5f, MOST_STEPS_TO_PEAK));
    return {tp / static_cast<float>(ntp), tp};
}

// The unit hydrograph at the internal increment, read from the dimensionless table by straight lines
// between its points (point j at (j - 1) * dtu). Returns its length, its last ordinate 0.
int32_t unitHydrograph(const DimensionlessHydrograph& dim, int32_t m, float tp, float step, float area,
                       Table<float, MAX_POINTS>& u, float& baseLength) {
    const float dtu = tp / static_cast<float>(dim.intervalsToPeak);
    baseLength = static_cast<float>(m - 1) * dtu;
    const float qp = CFS_HOURS_PER_INCH * area / (dim.ordinateSum * dtu);
    float t = step;
    int32_t k = 2;
    float tk = dtu;
    int32_t i = 1;
    for (;;) {
        ++i;
        while (tk < t) {
            tk = tk + dtu;
            if (k < DIMHYD_SLOTS) ++k;
        }
        const float v =
            tk == t ? dim.ordinates[k] : dim.ordinates[k] - (dim.ordinates[k] - dim.ordinates[k - 1]) * (tk - t) / dtu;
        t = t + step;
        u[i] = v * qp;
        if (t >= baseLength || i + 1 >= MAX_POINTS) break;
    }
    const int32_t nu = i + 1;
    u[nu] = 0.0f;
    return nu;
}

// The newest unit-hydrograph length of increments must stay in the 300 slots together with the
// steps of one main increment.
bool tooManyInternalSteps(float dtm, float step, int32_t nu) {
    const float ratio = dtm / step;
    if (!(ratio <= static_cast<float>(MAX_POINTS))) return true;
    int32_t stepsPerMain = static_cast<int32_t>(ratio);
    if (static_cast<float>(stepsPerMain) * step < dtm) ++stepsPerMain;
    return stepsPerMain + nu > MAX_POINTS;
}

// The internal step at or after the time of each output ordinate, with its time and the ordinate's.
// The step time and the target time are sums grown by repeated addition and compared exactly.
struct OrdinateSteps {
    Table<int32_t, MAX_POINTS> step;
    Table<float, MAX_POINTS> stepTime;
    Table<float, MAX_POINTS> target;
};

void ordinateSteps(float step, float dtm, int32_t nout, OrdinateSteps& o) {
    int32_t steps = 1;
    float stepTime = step;
    float target = dtm;
    for (int32_t io = 2; io <= nout; ++io) {
        while (stepTime < target) {
            ++steps;
            stepTime = stepTime + step;
        }
        o.step[io] = steps;
        o.stepTime[io] = stepTime;
        o.target[io] = target;
        target = target + dtm;
    }
}

// The largest discharge at the internal increment between the ordinates beside the largest ordinate
// of the location, where the main increment may step over the peak. Only where every increment is
// still held (up to 300 internal steps); 0 otherwise.
float internalPeakNearMainPeak(RunoffIncrements& e, const UnitResponse& response, const OrdinateSteps& o, int32_t nout,
                               bool allHeld, const HydrographLocation& loc) {
    if (!allHeld || nout < 2) return 0.0f;
    int32_t top = 2;
    for (int32_t io = 3; io <= nout; ++io)
        if (loc.ordinates[io] > loc.ordinates[top]) top = io;
    const int32_t first = top > 2 ? o.step[top - 1] : 1;
    const int32_t last = top < nout ? o.step[top + 1] : o.step[nout];
    float peak = 0.0f;
    for (int32_t m = first; m <= last; ++m) peak = std::max(peak, discharge(e, response, m));
    return peak;
}

// Convolution at the internal increment, interpolated to the main increment into ordinates 2 to
// `nout` of the location (ordinate 1, time 0 of the storm, stays 0). Returns the peak at the internal
// increment near the largest ordinate (0 where it is not worked out).
float convolveToMainIncrement(RunoffIncrements& e, const Table<float, MAX_POINTS>& u, float step, float dtm,
                              int32_t nout, HydrographLocation& loc) {
    const UnitResponse response = unitResponse(u);
    OrdinateSteps o;
    ordinateSteps(step, dtm, nout, o);
    const int32_t lastStep = nout >= 2 ? o.step[nout] : 0;
    // Up to 300 steps every increment stays held from the first, and a discharge is a sum over its own
    // step alone: all of them are made together. Beyond, or where a unit hydrograph that never ends
    // would be read past its end, each is made as the ordinates need it.
    const bool allHeld = lastStep >= 1 && lastStep <= MAX_POINTS && (response.ends || lastStep <= response.terms);
    // The discharge each ordinate needs (at its step) and, where the step ends after the ordinate's
    // time, the one before, in the order the ordinates use them.
    Table<int32_t, 2 * MAX_POINTS> wanted;
    Table<float, 2 * MAX_POINTS> made;
    int32_t wantedCount = 0;
    if (allHeld) {
        for (int32_t io = 2; io <= nout; ++io) {
            wanted[++wantedCount] = o.step[io];
            if (o.stepTime[io] != o.target[io] && o.step[io] > 1) wanted[++wantedCount] = o.step[io] - 1;
        }
        e.at(lastStep);
        dischargesFromTheFirst(&e.at(1), response, wanted.from(1), made.from(1), wantedCount);
    }
    int32_t used = 0;
    for (int32_t io = 2; io <= nout; ++io) {
        const int32_t steps = o.step[io];
        const float stepTime = o.stepTime[io];
        const float target = o.target[io];
        const float q = allHeld ? made[++used] : discharge(e, response, steps);
        float ordinate = q;
        if (stepTime != target) {
            float before = 0.0f;
            if (steps > 1) before = allHeld ? made[++used] : discharge(e, response, steps - 1);
            ordinate = q - (q - before) * (stepTime - target) / step;
        }
        loc.ordinates[io] = ordinate < 0.0f ? 0.0f : ordinate;
    }
    return internalPeakNearMainPeak(e, response, o, nout, allHeld, loc);
}

// Baseflow: a triangle of volume Vb inches over the area, peaking at Tpk and ending at Tb, the
// hydrograph first extended to outlast the base time.
void addBaseflow(Printer& printer, Job& job, HydrographLocation& loc, float area, int32_t nout, float dtm) {
    const BaseflowSetting& bf = job.baseflow;
    const float tpk = bf.baseflowPeakTime;
    const float tb = bf.baseflowBaseTime;
    if (!(tpk > 0.0f)) return;

    while (static_cast<float>(nout - 1) * dtm <= tb) {
        if (nout >= MAX_POINTS) {
            // The four-line overflow message keeps one line more with it.
            constexpr int32_t OVERFLOW_LINES = 5;
            printer.request(OVERFLOW_LINES);
            printer.print(baseflowOverflow, static_cast<float>(nout - 1) * dtm);
            job.status.jobErrorFlag = 1;
            job.status.baseflowNotAdded = 1;
            return;
        }
        ++nout;
        loc.pointCount = nout;
    }

    // The limbs divide by Kp - 1 and Kb - Kp - 1: the peak must be at least one main increment in and
    // the base at least two increments after it. Compared as reals first, so that no time converts to
    // an integer that does not fit.
    const float kpReal = tpk / dtm + 1.0f;
    const float kbReal = tb / dtm + 1.0f;
    bool usable = kpReal >= 2.0f && kbReal >= kpReal;
    int32_t kp = 0;
    int32_t kb = 0;
    if (usable) {
        kp = static_cast<int32_t>(kpReal);
        kb = static_cast<int32_t>(kbReal);
        usable = kb >= kp + 2;
    }
    if (!usable) {
        printer.printBlock(baseflowTooShort, tpk, tb, dtm);
        job.status.jobErrorFlag = 1;
        return;
    }

    const float volume = bf.baseflowValue * area * CFS_PER_ACRE_INCH_HOUR * ACRES_PER_SQUARE_MILE;
    const float peak = 2.0f * volume / tb;
    for (int32_t io = 1; io <= kp; ++io)
        loc.ordinates[io] += static_cast<float>(io - 1) * peak / static_cast<float>(kp - 1);
    // The extension above makes the hydrograph outlast the base time, so Kb is within it.
    const int32_t last = std::min(kb, nout);
    for (int32_t io = kp + 1; io <= last; ++io)
        loc.ordinates[io] += static_cast<float>(kb - io) * peak / static_cast<float>(kb - kp - 1);
}

// The rain that falls after the last ordinate of the hydrograph is lost to it: the share of the
// table's depth that has fallen by `endTime` on the storm's time axis, noted when more than a
// hundredth is lost (a COMPUT duration of 24.0 on a table in hours spreads its storm over 24 times
// the table's length, most of it after the hydrograph ends).
void noteRainOutside(Job& job, const RainTable& rain, int32_t rainTable, int32_t n, const StormAxis& axis,
                     float endTime) {
    constexpr float LOST_SHARE = 0.01f;
    const float total = rain.values[n];
    const float stormHours = static_cast<float>(n - 1) * axis.tableStep;
    if (!(total > 0.0f) || !(endTime < stormHours)) return;
    const float position = endTime / axis.tableStep;
    const auto k = static_cast<int32_t>(position) + 1;  // below n, since endTime < stormHours
    const float fraction = position - static_cast<float>(k - 1);
    const float fallen = rain.values[k] + fraction * (rain.values[k + 1] - rain.values[k]);
    const float share = std::clamp(fallen / total, 0.0f, 1.0f);
    if (share > 1.0f - LOST_SHARE) return;
    const StandardControlRecord& op = job.operation;
    RainOutside r;
    r.place = {op.crossSection, op.structure, job.lastExecutive.alternate, job.lastExecutive.storm};
    r.rainTable = rainTable;
    r.duration = job.storm.rainDuration;
    r.percentInside = 100.0f * share;
    r.stormHours = stormHours;
    r.endHours = endTime;
    job.notices.rainOutside.add(r);
}

// A main time increment that steps over the peak of the runoff: the largest ordinate more than 5 %
// below the largest discharge at the internal increment. A quarter of the unit hydrograph's time to
// peak is the increment suggested (the rule deckcheck applies to the job's RUNOFF records).
void noteMissedPeak(Job& job, const HydrographLocation& loc, int32_t nout, float internalPeak, float tp) {
    constexpr float MISSED_SHARE = 0.05f;
    constexpr float SUGGESTED_SHARE_OF_TP = 0.25f;
    float mainPeak = 0.0f;
    for (int32_t io = 1; io <= nout; ++io) mainPeak = std::max(mainPeak, loc.ordinates[io]);
    if (!(internalPeak > 0.0f) || mainPeak >= (1.0f - MISSED_SHARE) * internalPeak) return;
    const StandardControlRecord& op = job.operation;
    MissedPeak m;
    m.place = {op.crossSection, op.structure, job.lastExecutive.alternate, job.lastExecutive.storm};
    m.mainPeak = mainPeak;
    m.internalPeak = internalPeak;
    m.mainIncrement = job.storm.mainTimeIncrement;
    m.suggestedIncrement = SUGGESTED_SHARE_OF_TP * tp;
    job.notices.missedPeaks.add(m);
}

}  // namespace

void rnof(Printer& printer, Job& job, float curveNumber, float tc, float area, int32_t rainTable, int32_t location,
          int32_t incrementOverprint) {
    HydrographLocation& loc = job.hydrographs.locations[location];
    const StormValues& storm = job.storm;
    const float dtm = storm.mainTimeIncrement;

    // The COMPUT reader refuses a rain table that is not loaded; a RUNOFF never reads outside one.
    if (rainTable < 1 || rainTable > RAIN_TABLES || job.rainTables[rainTable].pointCount < 1) {
        printer.printBlock(notLoaded, rainTable);
        refuse(job, loc);
        return;
    }
    RainTable& rain = job.rainTables[rainTable];
    const int32_t n = std::min(rain.pointCount, MAX_POINTS);
    const StormAxis axis = stormAxis(rain, n, storm);

    // The standard control reader flags these on the RUNOFF record, but an edited record or a job
    // without INCREM can still bring them here, and each of them would divide by zero or never end.
    if (!(curveNumber > 0.0f && curveNumber <= 100.0f) || !(tc > 0.0f) || !(axis.tableStep > 0.0f) || !(dtm > 0.0f)) {
        printer.printBlock(badValues, curveNumber, tc, rainTable, axis.tableStep, dtm);
        refuse(job, loc);
        return;
    }
    const DimensionlessHydrograph& dim = job.dimensionless;
    const int32_t m = std::min(dim.pointCount, DIMHYD_SLOTS);
    const int32_t np = dim.intervalsToPeak;
    if (np < 1 || np >= m || !(dim.ordinateSum > 0.0f)) {
        printer.printBlock(noPeak);
        refuse(job, loc);
        return;
    }

    // Clear and prepare: the location, and the rain table extended with its last value.
    for (int32_t i = 1; i <= MAX_POINTS; ++i) loc.ordinates[i] = 0.0f;
    for (int32_t i = n; i <= MAX_POINTS; ++i) rain.values[i + 1] = rain.values[i];
    job.summary.lastRunoffRainfall = storm.rainDepth * rain.values[n];
    job.summary.lastRunoffDuration = axis.duration;

    const InternalIncrement increment = internalIncrement(tc, axis.tableStep, dtm);
    const float step = increment.step;
    if (job.status.fullPrint == 1) {
        if (incrementOverprint == 1) {
            printer.print(overCurveNumber, step);
        } else {
            printer.printBlock(ownLine, step);
        }
    }

    Table<float, MAX_POINTS> u;
    float baseLength = 0.0f;
    const int32_t nu = unitHydrograph(dim, m, increment.tp, step, area, u, baseLength);
    if (tooManyInternalSteps(dtm, step, nu)) {
        printer.printBlock(tooManySteps, step, dtm, nu);
        refuse(job, loc);
        return;
    }

    // Output length: the storm and the unit hydrograph base, at most 300 ordinates.
    const float span = (axis.duration + baseLength) / dtm + 1.0f;
    const int32_t nout = span < static_cast<float>(MAX_POINTS) ? static_cast<int32_t>(span) : MAX_POINTS;
    RunoffIncrements e(rain, storm.rainDepth, axis.tableStep, curveNumber, step, nu);
    const float internalPeak = convolveToMainIncrement(e, u, step, dtm, nout, loc);
    noteRainOutside(job, rain, rainTable, n, axis, static_cast<float>(nout - 1) * dtm);
    noteMissedPeak(job, loc, nout, internalPeak, increment.tp);
    loc.pointCount = nout;
    loc.timeIncrement = dtm;

    addBaseflow(printer, job, loc, area, nout, dtm);
}

}  // namespace floodrun

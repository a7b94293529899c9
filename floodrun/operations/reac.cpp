// REACH: modified Att-Kin routing of a hydrograph through a channel reach on the rating Q = X A**M,
// with the routed peak moved to lag the inflow peak by the peak travel time; writes the reach summary.
#include "floodrun/operations/reac.h"

#include <cmath>
#include <limits>

#include "floodrun/numerics/inte.h"
#include "floodrun/numerics/intg.h"
#include "floodrun/operations/comp.h"
#include "floodrun/operations/iterate.h"
#include "floodrun/operations/limits.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr float SECONDS_PER_HOUR = 3600.0f;
constexpr float MINIMUM_COEFFICIENT = 0.001f;
constexpr float ROUTED_BASEFLOW_MARGIN = 0.005f;   // cfs above baseflow that still counts as flow
constexpr float INCHES_PER_CFS_HOUR = 0.0015495f;  // on one square mile: 1 / 645.333
constexpr float LENGTH_FACTOR_LIMIT = 1.0f;
constexpr float COEFFICIENT_WARNING = 0.667f;
constexpr float TRUNCATION_WARNING_PERCENT = 10.0f;

// The messages of REACH.
constexpr const auto& noIncrement = layout::compiled<
    "(/' ***ERROR - REACH',I4,' CANNOT BE ROUTED, NO MAIN TIME INCREMENT HAS BEEN GIVEN.',"
    "'  CALLING EXIT.')">;
constexpr const auto& noRating = layout::compiled<
    "(/' ***ERROR - REACH',I4,' HAS NO COEFFICIENTS X AND M AND NO XSECTION TABLE OF 3 OR ',"
    "'MORE POINTS.  CALLING EXIT.')">;
constexpr const auto& negativeLength =
    layout::compiled<"(/' ***ERROR - REACH',I4,' LENGTH',F12.2,' FEET IS NEGATIVE.  CALLING EXIT.')">;
constexpr const auto& noCoefficient = layout::compiled<
    "(/' ***ERROR - REACH',I4,' ATT-KIN ROUTING COEFFICIENT CANNOT BE COMPUTED FROM THE LENGTH ',"
    "'AND RATING GIVEN.  CALLING EXIT.')">;
constexpr const auto& negativeVolume = layout::compiled<
    "(/6X,'***  WARNING  REACH',I4,' INFLOW VOLUME ABOVE BASEFLOW IS NEGATIVE,',"
    "' HYDROGRAPH NOT ROUTED  ***')">;
constexpr const auto& belowMinimum = layout::compiled<
    "(/' *** ATT-KIN ROUTING COEFFICIENT VALUE (',F10.7,') BELOW MINIMUM ACCEPTABLE.  VALUE SET TO "
    "0.001')">;
// The coefficient lines of a FULLPRINT REACH are double-spaced but ask page control for one line
// each, as the system always has: the pages of a routing listing break where they always did.
constexpr int32_t ROUTING_LINE_REQUEST = 1;
constexpr const auto& coefficientsUsed =
    layout::compiled<"(1H0,11X,'COEFFICIENTS USED IN ROUTING RELATED TO ','CROSS SECTION AREA,  X=',F6.2,' M=',F5.2)">;
constexpr const auto& adjusted =
    layout::compiled<"(/T13,'INPUT COEFFICIENTS ADJUSTED DUE TO LIMITS, X=',F6.2,' M=',F5.2,' USED IN ROUTING')">;
constexpr const auto& attKin = layout::compiled<
    "(1H0,11X,'MODIFIED ATT-KIN ROUTING COEFFICIENT = ',F4.2,T61,' PEAK TRAVEL TIME = ',F6.2,' HOURS')">;
constexpr const auto& lengthFactor = layout::compiled<
    "(/6X,'***  WARNING  REACH',I4,' LENGTH FACTOR (K*) GREATER',' THAN 1.0, CONSIDER DIVIDING REACH "
    "LENGTH  ***')">;
constexpr const auto& coefficientHigh = layout::compiled<
    "(/6X,'***  WARNING  REACH',I4,' ATT-KIN COEFF.(C) GREATER',' THAN 0.667, CONSIDER REDUCING MAIN "
    "TIME INCREMENT  ***')">;
constexpr const auto& truncated = layout::compiled<
    "(1H0,5X,'*** WARNING - REACH',I4,' INFLOW HYDROGRAPH VOLUME ','TRUNCATED ABOVE BASEFLOW AT ',"
    "F10.2,' CFS, ',F6.2,' % OF PEAK.')">;

// What the routing of one reach works out, step by step, for the output location, the messages and
// the reach summary record.
struct Routing {
    int32_t section = 0;
    float length = 0.0f;
    float dtm = 0.0f;    // main time increment, hours
    bool given = false;  // X and M given on the record
    float qi = 0.0f;     // inflow peak
    int32_t ipi = 0;     // its ordinate
    float ti = 0.0f;     // its time
    int32_t np = 0;      // ordinates of the inflow, then of the outflow
    bool rises = false;  // the inflow rises above its baseflow
    float v = 0.0f;      // inflow volume: cfs-hours, then cubic feet above baseflow
    float qb = 0.0f;     // baseflow
    float db = 0.0f;     // the baseflow change of BASFLO
    float qp = 0.0f;     // inflow peak above baseflow
    float qEnd = 0.0f;   // flow above baseflow at the end of the inflow
    float pt = 0.0f;     // qEnd in percent of qp
    ReachCoefficients c;
    Table<float, MAX_POINTS> routed;
    float k = 0.0f;       // X / L**M
    float kStar = 0.0f;   // length factor
    float travel = 0.0f;  // T, seconds
    float coefficient = 0.0f;
    float qo = 0.0f;             // outflow peak
    int32_t ipo = 0;             // its ordinate
    float to = 0.0f;             // its time
    float tt = 0.0f;             // kinematic peak travel time, hours
    float ts = 0.0f;             // storage peak travel time, hours
    float finalExponent = 0.0f;  // exponent of the final lookup (the record's M when none is made)
    bool copyInflow = false;     // the reach does not attenuate: the inflow is passed on
    bool noFlow = false;         // nothing flows out
};

// A main time increment, a length that is not negative, and coefficients or a rating to take them
// from. False after the message (the job ends).
[[nodiscard]] bool routable(Printer& printer, Job& job, const Routing& r) {
    if (!(r.dtm > 0.0f)) {
        printer.printBlock(noIncrement, r.section);
    } else if (r.length < 0.0f) {
        printer.printBlock(negativeLength, r.section, r.length);
    } else if (!r.given && sectionPoints(job, r.section) < 3) {
        printer.printBlock(noRating, r.section);
    } else {
        return true;
    }
    job.status.jobErrorFlag = 1;
    return false;
}
// The first strict maximum of ordinates 1..n, starting from 0; index 0 when none exceeds 0.
void firstPeak(const Table<float, MAX_POINTS>& q, int32_t n, float& peak, int32_t& index) {
    peak = 0.0f;
    index = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (q[i] > peak) {
            peak = q[i];
            index = i;
        }
    }
}

// The inflow peak, and the inflow continued with its baseflow after its last ordinate.
void inflowPeak(HydrographLocation& in, float& qi, int32_t& ipi, float& ti) {
    firstPeak(in.ordinates, in.pointCount, qi, ipi);
    ti = ipi > 0 ? static_cast<float>(ipi - 1) * in.timeIncrement + in.startTime : 0.0f;
    for (int32_t i = in.pointCount + 1; i <= MAX_POINTS; ++i) in.ordinates[i] = in.baseflow;
}

// A travel time in steps, rounded, held to a range a shift can use (a shift of 2 x 300 ordinates
// already moves everything out of the store).
int32_t roundedSteps(float steps) {
    const float r = steps + 0.5f;
    if (!(r < static_cast<float>(2 * MAX_POINTS))) return 2 * MAX_POINTS;
    if (!(r > 0.0f)) return 0;
    return static_cast<int32_t>(r);
}

// The inflow peak on the main time increment (the inflow re-sampled where it has another).
void inflowOnMainIncrement(Job& job, int32_t input, Routing& r) {
    HydrographLocation& in = job.hydrographs.locations[input];
    inflowPeak(in, r.qi, r.ipi, r.ti);
    if (in.timeIncrement != r.dtm) {
        float start = in.startTime;
        int32_t count = 0;
        // Cannot refuse: routable() found the main increment positive, and the new axis keeps the
        // inflow's own start time, so no start is ever moved.
        static_cast<void>(inte(job.hydrographs, input, r.dtm, start, count));
        inflowPeak(in, r.qi, r.ipi, r.ti);
    }
    r.np = in.pointCount;
}

// The inflow volume, cfs-hours. An inflow that never rises above its baseflow has no volume above
// it: its volume is exactly its baseflow volume, which the volume above baseflow takes away again, so
// it is set to 0 there rather than left to the rounding of two differently ordered products.
void inflowVolume(const HydrographLocation& in, Routing& r) {
    r.rises = r.qi > in.baseflow;
    if (r.rises) {
        r.v = intg(1, r.np, r.dtm, in.ordinates);
    } else {
        r.v = r.dtm * in.baseflow * static_cast<float>(r.np - 1);
    }
}

// A constant baseflow set by BASFLO is applied, as a change, to the first REACH after it.
void applyBaseflowChange(Job& job, HydrographLocation& in, Routing& r) {
    r.qb = in.baseflow;
    r.db = 0.0f;
    if (job.baseflow.baseflowMode != 1) return;
    r.db = job.baseflow.baseflowValue - r.qb;
    if (r.db == 0.0f) return;
    for (int32_t i = 1; i <= MAX_POINTS; ++i) in.ordinates[i] += r.db;
    in.baseflow = job.baseflow.baseflowValue;
    job.baseflow.baseflowMode = 2;
    r.qb = r.qb + r.db;
    r.qi = r.qi + r.db;
}

// Peak and volume above baseflow (cubic feet), and the flow above baseflow still running at the end
// of the inflow.
void aboveBaseflow(Printer& printer, const HydrographLocation& in, Routing& r) {
    r.qp = r.qi - r.qb;
    if (r.rises) {
        const float steps = static_cast<float>(r.np - 1);
        r.v =
            SECONDS_PER_HOUR * r.v + SECONDS_PER_HOUR * steps * r.dtm * r.db - SECONDS_PER_HOUR * steps * r.dtm * r.qb;
    } else {
        r.v = 0.0f;
    }
    if (r.v < 0.0f) {
        // An inflow that dips below its baseflow more than it rises above it: routed as no volume.
        printer.printBlock(negativeVolume, r.section);
        r.v = 0.0f;
    }
    r.qEnd = r.np >= 1 ? in.ordinates[r.np] - r.qb : 0.0f;
    r.pt = r.v != 0.0f ? r.qEnd / r.qp * 100.0f : 0.0f;
}

// The coefficients of the first pass: the record's X and M, or those of the rating at the inflow
// peak, held to their limits.
void initialCoefficients(Printer& printer, Job& job, float x, float m, Routing& r) {
    ReachCoefficients& c = r.c;
    if (r.given) {
        c.x0 = x;
        c.m0 = m;
        c.ap = powf(r.qi / x, 1.0f / m);
    } else {
        comp(printer, job, r.qi, c.ap, c.m0, r.section, LOOKUP_INFLOW);
    }
    limits(r.qi, c);
}

// The Att-Kin routing coefficient C of the coefficients in use, with the length factor K* and the
// travel parameter T. False when it comes out as no number: the rating gave coefficients the
// formulas cannot use (a table exponent of 0, for one).
bool routingCoefficient(Routing& r) {
    const ReachCoefficients& c = r.c;
    // Given coefficients far outside any rating (an exponent of 0.0001 read from a field with a blank
    // in it) make the flow area at the inflow peak underflow to 0 or overflow, and the coefficient in
    // use infinite: no routing can be computed from them, and summary table 2 would print Inf.
    if (!(c.xu > 0.0f && c.xu <= std::numeric_limits<float>::max()) ||
        !(c.mu > 0.0f && c.mu <= std::numeric_limits<float>::max()))
        return false;
    r.k = c.xu / powf(r.length, c.mu);
    r.kStar = r.qp / (r.k * powf(r.v, c.mu));
    const float ratio = r.qb / r.qp;
    const float inv = 1.0f / c.mu;
    float c1 = powf(powf(ratio, inv) + powf(1.0f / r.kStar, inv), c.mu) - ratio;
    if (c1 > 1.0f) c1 = 1.0f;
    const float qr = c1 + ratio;
    const float t1 = (r.v / r.qp) * powf(qr * r.kStar, inv) / c1;
    const float f = (1.0f - sqrtf(c1)) * (1.0f - powf(ratio / qr, inv)) + (sqrtf(c1) / c.mu) * (1.0f - ratio / qr);
    r.travel = t1 * f;
    r.coefficient = 2.0f * r.dtm * SECONDS_PER_HOUR / (2.0f * r.travel + r.dtm * SECONDS_PER_HOUR);
    if (r.coefficient > 1.0f) r.coefficient = 1.0f;
    return r.coefficient >= 0.0f && std::isfinite(r.kStar) && std::isfinite(r.travel);
}

// One routing of the inflow with coefficient C, truncated to 0.001 cfs (truncf: a huge discharge
// cannot overflow an integer), and the first peak of the outflow.
void routeOnce(const HydrographLocation& in, Routing& r) {
    const float b = in.baseflow;
    r.routed[1] = r.qb;
    for (int32_t i = 2; i <= MAX_POINTS; ++i) {
        float o = (1.0f - r.coefficient) * r.routed[i - 1] + r.coefficient * in.ordinates[i - 1];
        o = truncf(o * 1000.0f + 0.01f) / 1000.0f;
        if (o > b + ROUTED_BASEFLOW_MARGIN) r.np = i + 1;
        if (o < b + ROUTED_BASEFLOW_MARGIN) o = b;
        r.routed[i] = o;
    }
    if (r.np > MAX_POINTS) r.np = MAX_POINTS;
    firstPeak(r.routed, r.np, r.qo, r.ipo);
}

// Routes until the coefficients of the rating at the outflow peak agree with those used (or the
// passes run out), the reach does not attenuate, or nothing flows out. False after the message when
// the routing coefficient is no number (the job ends; the input may have been re-sampled already).
bool routeUntilCoefficientsAgree(Printer& printer, Job& job, const HydrographLocation& in, Routing& r) {
    for (;;) {
        if (!routingCoefficient(r)) {
            printer.printBlock(noCoefficient, r.section);
            job.status.jobErrorFlag = 1;
            return false;
        }
        if (r.coefficient == 1.0f) {
            r.copyInflow = true;
            return true;
        }
        if (r.coefficient < MINIMUM_COEFFICIENT) {
            printer.printBlock(belowMinimum, r.coefficient);
            r.coefficient = MINIMUM_COEFFICIENT;
        }
        routeOnce(in, r);
        if (!(r.qo > 0.0f)) {
            r.noFlow = true;
            return true;
        }
        if (!iterate(printer, job, r.qi, r.qo, r.section, r.c)) return true;
    }
}

// Nothing flows out: the statistics of the no-flow case.
void noOutflow(const HydrographLocation& in, Routing& r) {
    r.coefficient = 0.0f;
    r.pt = 0.0f;
    r.kStar = 0.0f;
    r.travel = 0.0f;
    r.c.xu = 0.0f;
    r.c.mu = 0.0f;
    r.ti = 0.0f;
    r.c.pass = 0;
    r.qo = in.baseflow;
    r.ipo = 0;
}

// The kinematic peak travel time from the storage at the outflow peak, after the final lookup.
void peakTravelTime(Printer& printer, Job& job, Routing& r) {
    const float so = powf(r.qo / r.k, 1.0f / r.c.mu);
    float area = r.c.ap;
    comp(printer, job, r.qo, area, r.c.m0, r.section, LOOKUP_FINAL);
    r.finalExponent = r.c.m0;
    if (fabsf(r.qo - r.qi) > 0.0001f * r.qi) {
        const float q = r.qi / r.qo;
        r.tt = (so / r.qo / SECONDS_PER_HOUR) * (powf(q, 1.0f / r.c.mu) - 1.0f) / (q - 1.0f);
    } else {
        r.tt = (1.0f / r.c.mu) * (so / r.qi) / SECONDS_PER_HOUR;
    }
}

// The routed hydrograph moved later so that its peak lags the inflow peak by the travel time; the
// storage peak travel time is the lag the routing itself gave.
void translateToTravelTime(const HydrographLocation& in, Routing& r) {
    const int32_t nt = roundedSteps(r.tt / r.dtm);
    int32_t d = r.ipo - r.ipi;
    if (d < 0) {
        int32_t rise = 1;
        for (int32_t j = r.ipo; j >= 2; --j) {
            if (in.ordinates[j] > in.ordinates[j - 1]) {
                rise = j;
                break;
            }
        }
        d = r.ipo - rise;
    }
    r.ts = static_cast<float>(d) * r.dtm;
    const int32_t shift = nt - d;
    if (shift > 0) {
        r.np += shift;
        for (int32_t j = MAX_POINTS; j > shift; --j) r.routed[j] = r.routed[j - shift];
        for (int32_t j = 2; j <= shift && j <= MAX_POINTS; ++j) r.routed[j] = r.routed[1];
        firstPeak(r.routed, MAX_POINTS, r.qo, r.ipo);
    }
}

// Routes an inflow that has volume above its baseflow. False when the job ends.
bool routeVolume(Printer& printer, Job& job, const HydrographLocation& in, float x, float m, Routing& r) {
    initialCoefficients(printer, job, x, m, r);
    if (!routeUntilCoefficientsAgree(printer, job, in, r)) return false;
    r.finalExponent = r.c.m0;
    if (r.copyInflow) {
        // C = 1: no attenuation and no travel time.
        r.qo = r.qi;
        r.to = r.ti;
        r.c.pass = 0;
        r.ipo = 0;
    } else if (r.noFlow) {
        noOutflow(in, r);
    } else {
        peakTravelTime(printer, job, r);
        translateToTravelTime(in, r);
    }
    return true;
}

// The output location: the routed hydrograph (or the inflow where it is passed on).
void storeOutflow(const HydrographLocation& in, HydrographLocation& out, Routing& r) {
    if (r.np > MAX_POINTS) r.np = MAX_POINTS;
    if (r.np < 0) r.np = 0;
    if (r.copyInflow) {
        for (int32_t i = 1; i <= r.np; ++i) r.routed[i] = in.ordinates[i];
    }
    for (int32_t i = 1; i <= r.np; ++i) out.ordinates[i] = r.routed[i];
    for (int32_t i = r.np + 1; i <= MAX_POINTS; ++i) out.ordinates[i] = 0.0f;
    out.timeIncrement = r.dtm;
    out.pointCount = r.np;
    out.startTime = in.startTime;
    out.baseflow = in.baseflow;
    out.drainageArea = in.drainageArea;
    if (r.ipo > 0) r.to = static_cast<float>(r.ipo - 1) * r.dtm + out.startTime;
}

// The coefficients used (with FULLPRINT) and the warnings on the length factor, the routing
// coefficient and a truncated inflow.
void printRoutingMessages(Printer& printer, Job& job, const HydrographLocation& out, const Routing& r) {
    const ReachCoefficients& c = r.c;
    const bool coefficientsDerived = r.v != 0.0f && !r.noFlow;
    if (job.status.fullPrint == 1 && out.baseflow != r.qi) {
        if (!r.given) {
            printer.request(ROUTING_LINE_REQUEST);
            printer.print(coefficientsUsed, c.xu, c.mu);
        }
        if (r.given && coefficientsDerived && c.mu != r.finalExponent) {
            printer.printBlock(adjusted, c.xu, c.mu);
        }
        printer.request(ROUTING_LINE_REQUEST);
        printer.print(attKin, r.coefficient, r.ts > r.tt ? r.ts : r.tt);
    }
    if (r.kStar > LENGTH_FACTOR_LIMIT) {
        printer.printBlock(lengthFactor, r.section);
    }
    if (r.coefficient > COEFFICIENT_WARNING) {
        printer.printBlock(coefficientHigh, r.section);
    }
    if (r.pt > TRUNCATION_WARNING_PERCENT) {
        printer.printBlock(truncated, r.section, r.qEnd, r.pt);
        job.notices.truncated(r.section, r.pt);
    }
}

ReachSummaryRecord reachSummary(const Job& job, const HydrographLocation& in, const Routing& r) {
    const float vin = in.drainageArea > 0.0f ? r.v / SECONDS_PER_HOUR * INCHES_PER_CFS_HOUR / in.drainageArea : 0.0f;
    ReachSummaryRecord record;
    record.alternate = job.lastExecutive.alternate;
    record.storm = job.lastExecutive.storm;
    record.crossSection = r.section;
    record.reachLength = r.length;
    record.inflowPeak = r.qi;
    record.inflowPeakTime = r.ti;
    record.outflowPeak = r.qo;
    record.outflowPeakTime = r.to;
    record.combinedPeak = 0.0f;
    record.combinedPeakTime = 0.0f;
    record.baseflow = (job.baseflow.baseflowBaseTime > 0.0f && r.qb == 0.0f) ? -1.0f : r.qb;
    record.inflowVolume = vin;
    record.endFlowPercent = r.pt;
    record.mainTimeIncrement = r.dtm;
    record.coefficientX = r.c.xu;
    record.exponentM = r.c.mu;
    record.routingPasses = r.c.pass;
    record.lengthFactor = r.kStar;
    record.peakRatio = r.qi > r.qb ? (r.qo - r.qb) / (r.qi - r.qb) : 0.0f;
    record.travelParameter = r.travel;
    record.attKinCoefficient = r.coefficient;
    record.storagePeakTravel = r.ts;
    record.kinematicPeakTravel = r.tt;
    return record;
}

}  // namespace

void reac(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t input, int32_t output,
          float length, float& x, float& m, int32_t section) {
    HydrographLocation& in = job.hydrographs.locations[input];
    HydrographLocation& out = job.hydrographs.locations[output];
    Routing r;
    r.section = section;
    r.length = length;
    r.dtm = job.storm.mainTimeIncrement;
    r.given = x > 0.0f;
    r.c.given = r.given;
    if (!routable(printer, job, r)) return;

    inflowOnMainIncrement(job, input, r);
    inflowVolume(in, r);
    applyBaseflowChange(job, in, r);
    aboveBaseflow(printer, in, r);

    if (r.v == 0.0f) {
        // No volume: the inflow is copied and the statistics are zero.
        r.copyInflow = true;
        r.c.pass = 0;
        r.ti = 0.0f;
        r.pt = 0.0f;
        r.qo = in.baseflow;
    } else if (!routeVolume(printer, job, in, x, m, r)) {
        return;
    }

    storeOutflow(in, out, r);
    printRoutingMessages(printer, job, out, r);
    temp1.write(reachSummary(job, in, r));

    job.reach.lastReachSection = section;
    x = r.c.xu;
    m = r.c.mu;
}

}  // namespace floodrun

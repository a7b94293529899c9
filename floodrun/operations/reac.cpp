// REACH: modified Att-Kin routing of a hydrograph through a channel reach on the rating Q = X A**M,
// with the routed peak moved to lag the inflow peak by the peak travel time; writes the reach summary.
#include "floodrun/operations/reac.h"

#include <cmath>

#include "floodrun/printer/printer.h"
#include "floodrun/operations/comp.h"
#include "floodrun/numerics/inte.h"
#include "floodrun/numerics/intg.h"
#include "floodrun/operations/iterate.h"
#include "floodrun/operations/limits.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr float SECONDS_PER_HOUR = 3600.0f;
constexpr float MINIMUM_COEFFICIENT = 0.001f;
constexpr float ROUTED_BASEFLOW_MARGIN = 0.005f;  // cfs above baseflow that still counts as flow
constexpr float INCHES_PER_CFS_HOUR = 0.0015495f;  // on one square mile: 1 / 645.333
constexpr float LENGTH_FACTOR_LIMIT = 1.0f;
constexpr float COEFFICIENT_WARNING = 0.667f;
constexpr float TRUNCATION_WARNING_PERCENT = 10.0f;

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

// Step 1: the inflow peak, and the inflow continued with its baseflow after its last ordinate.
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

}  // namespace

void reac(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1,
          int32_t input, int32_t output, float length, float& x, float& m,
          int32_t section) {
    static constexpr const auto& noIncrement = layout::compiled<
        "(/' ***ERROR - REACH',I4,' CANNOT BE ROUTED, NO MAIN TIME INCREMENT HAS BEEN GIVEN.',"
        "'  CALLING EXIT.')">;
    static constexpr const auto& noRating = layout::compiled<
        "(/' ***ERROR - REACH',I4,' HAS NO COEFFICIENTS X AND M AND NO XSECTION TABLE OF 3 OR ',"
        "'MORE POINTS.  CALLING EXIT.')">;
    static constexpr const auto& negativeLength = layout::compiled<
        "(/' ***ERROR - REACH',I4,' LENGTH',F12.2,' FEET IS NEGATIVE.  CALLING EXIT.')">;
    static constexpr const auto& noCoefficient = layout::compiled<
        "(/' ***ERROR - REACH',I4,' ATT-KIN ROUTING COEFFICIENT CANNOT BE COMPUTED FROM THE LENGTH ',"
        "'AND RATING GIVEN.  CALLING EXIT.')">;
    static constexpr const auto& negativeVolume = layout::compiled<
        "(/6X,'***  WARNING  REACH',I4,' INFLOW VOLUME ABOVE BASEFLOW IS NEGATIVE,',"
        "' HYDROGRAPH NOT ROUTED  ***')">;
    static constexpr const auto& belowMinimum = layout::compiled<
        "(/' *** ATT-KIN ROUTING COEFFICIENT VALUE (',F10.7,') BELOW MINIMUM ACCEPTABLE.  VALUE SET TO "
        "0.001')">;
    static constexpr const auto& coefficientsUsed = layout::compiled<
        "(1H0,11X,'COEFFICIENTS USED IN ROUTING RELATED TO ','CROSS SECTION AREA,  X=',F6.2,' M=',F5.2)">;
    static constexpr const auto& adjusted = layout::compiled<
        "(/T13,'INPUT COEFFICIENTS ADJUSTED DUE TO LIMITS, X=',F6.2,' M=',F5.2,' USED IN ROUTING')">;
    static constexpr const auto& attKin = layout::compiled<
        "(1H0,11X,'MODIFIED ATT-KIN ROUTING COEFFICIENT = ',F4.2,T61,' PEAK TRAVEL TIME = ',F6.2,' HOURS')">;
    static constexpr const auto& lengthFactor = layout::compiled<
        "(/6X,'***  WARNING  REACH',I4,' LENGTH FACTOR (K*) GREATER',' THAN 1.0, CONSIDER DIVIDING REACH "
        "LENGTH  ***')">;
    static constexpr const auto& coefficientHigh = layout::compiled<
        "(/6X,'***  WARNING  REACH',I4,' ATT-KIN COEFF.(C) GREATER',' THAN 0.667, CONSIDER REDUCING MAIN "
        "TIME INCREMENT  ***')">;
    static constexpr const auto& truncated = layout::compiled<
        "(1H0,5X,'*** WARNING - REACH',I4,' INFLOW HYDROGRAPH VOLUME ','TRUNCATED ABOVE BASEFLOW AT ',"
        "F10.2,' CFS, ',F6.2,' % OF PEAK.')">;

    HydrographLocation& in = job.hydrographs.locations[input];
    HydrographLocation& out = job.hydrographs.locations[output];
    const float dtm = job.storm.mainTimeIncrement;
    const bool given = x > 0.0f;

    if (!(dtm > 0.0f)) {
        printer.request(2);
        printer.print(noIncrement, section);
        job.status.jobErrorFlag = 1;
        return;
    }
    if (length < 0.0f) {
        printer.request(2);
        printer.print(negativeLength, section, length);
        job.status.jobErrorFlag = 1;
        return;
    }
    if (!given && sectionPoints(job, section) < 3) {
        printer.request(2);
        printer.print(noRating, section);
        job.status.jobErrorFlag = 1;
        return;
    }

    // 1-2. Inflow peak, on the main time increment.
    float qi = 0.0f;
    int32_t ipi = 0;
    float ti = 0.0f;
    inflowPeak(in, qi, ipi, ti);
    if (in.timeIncrement != dtm) {
        float start = in.startTime;
        int32_t count = 0;
        inte(job.hydrographs, input, dtm, start, count);
        inflowPeak(in, qi, ipi, ti);
    }
    int32_t np = in.pointCount;

    // 3. Inflow volume, cfs-hours. An inflow that never rises above its baseflow has no volume above
    // it: its volume is exactly its baseflow volume, which step 5 takes away again, so it is set to 0
    // there rather than left to the rounding of two differently ordered products.
    const bool rises = qi > in.baseflow;
    float v = 0.0f;
    if (rises) {
        v = intg(1, np, dtm, in.ordinates);
    } else {
        v = dtm * in.baseflow * static_cast<float>(np - 1);
    }

    // 4. A constant baseflow set by BASFLO is applied, as a change, to the first REACH after it.
    float qb = in.baseflow;
    float db = 0.0f;
    if (job.baseflow.baseflowMode == 1) {
        db = job.baseflow.baseflowValue - qb;
        if (db != 0.0f) {
            for (int32_t i = 1; i <= MAX_POINTS; ++i) in.ordinates[i] += db;
            in.baseflow = job.baseflow.baseflowValue;
            job.baseflow.baseflowMode = 2;
            qb = qb + db;
            qi = qi + db;
        }
    }

    // 5. Peak and volume above baseflow, cubic feet.
    const float qp = qi - qb;
    if (rises) {
        const float steps = static_cast<float>(np - 1);
        v = SECONDS_PER_HOUR * v + SECONDS_PER_HOUR * steps * dtm * db - SECONDS_PER_HOUR * steps * dtm * qb;
    } else {
        v = 0.0f;
    }
    if (v < 0.0f) {
        // An inflow that dips below its baseflow more than it rises above it: routed as no volume.
        printer.request(2);
        printer.print(negativeVolume, section);
        v = 0.0f;
    }

    // 6. Flow above baseflow still running at the end of the inflow.
    const float qEnd = np >= 1 ? in.ordinates[np] - qb : 0.0f;
    float pt = v != 0.0f ? qEnd / qp * 100.0f : 0.0f;

    ReachCoefficients c;
    c.given = given;
    Table<float, MAX_POINTS> routed;
    float kStar = 0.0f;
    float travel = 0.0f;  // T, seconds
    float coefficient = 0.0f;
    float qo = 0.0f;
    int32_t ipo = 0;
    float to = 0.0f;
    float tt = 0.0f;
    float ts = 0.0f;
    float finalExponent = 0.0f;  // exponent of the final lookup (the record's M when none is made)
    bool copyInflow = false;
    bool noFlow = false;

    if (v == 0.0f) {
        // 15. No volume: the inflow is copied and the statistics are zero.
        copyInflow = true;
        c.pass = 0;
        ti = 0.0f;
        pt = 0.0f;
        qo = in.baseflow;
    } else {
        // 7. Initial coefficients.
        if (given) {
            c.x0 = x;
            c.m0 = m;
            c.ap = powf(qi / x, 1.0f / m);
        } else {
            comp(printer, job, qi, c.ap, c.m0, section, LOOKUP_INFLOW);
        }
        limits(qi, c);

        float k = 0.0f;
        for (;;) {
            k = c.xu / powf(length, c.mu);
            kStar = qp / (k * powf(v, c.mu));
            const float r = qb / qp;
            const float inv = 1.0f / c.mu;
            float c1 = powf(powf(r, inv) + powf(1.0f / kStar, inv), c.mu) - r;
            if (c1 > 1.0f) c1 = 1.0f;
            const float qr = c1 + r;
            const float t1 = (v / qp) * powf(qr * kStar, inv) / c1;
            const float f =
                (1.0f - sqrtf(c1)) * (1.0f - powf(r / qr, inv)) + (sqrtf(c1) / c.mu) * (1.0f - r / qr);
            travel = t1 * f;
            coefficient = 2.0f * dtm * SECONDS_PER_HOUR / (2.0f * travel + dtm * SECONDS_PER_HOUR);
            if (coefficient > 1.0f) coefficient = 1.0f;
            if (!(coefficient >= 0.0f)) {
                // No number: the rating gave coefficients the formulas cannot use (a table exponent
                // of 0, for one). The input may have been re-sampled already; the job ends here.
                printer.request(2);
                printer.print(noCoefficient, section);
                job.status.jobErrorFlag = 1;
                return;
            }

            // 8. The reach does not attenuate.
            if (coefficient == 1.0f) {
                copyInflow = true;
                break;
            }
            // 9.
            if (coefficient < MINIMUM_COEFFICIENT) {
                printer.request(2);
                printer.print(belowMinimum, coefficient);
                coefficient = MINIMUM_COEFFICIENT;
            }
            // 10. Routing, truncated to 0.001 cfs (truncf: a huge discharge cannot overflow an integer).
            const float b = in.baseflow;
            routed[1] = qb;
            for (int32_t i = 2; i <= MAX_POINTS; ++i) {
                float o = (1.0f - coefficient) * routed[i - 1] + coefficient * in.ordinates[i - 1];
                o = truncf(o * 1000.0f + 0.01f) / 1000.0f;
                if (o > b + ROUTED_BASEFLOW_MARGIN) np = i + 1;
                if (o < b + ROUTED_BASEFLOW_MARGIN) o = b;
                routed[i] = o;
            }
            if (np > MAX_POINTS) np = MAX_POINTS;
            firstPeak(routed, np, qo, ipo);
            if (!(qo > 0.0f)) {
                noFlow = true;
                break;
            }
            // 11.
            if (!iterate(printer, job, qi, qo, section, c)) break;
        }

        finalExponent = c.m0;
        if (copyInflow) {
            // 15. C = 1: no attenuation and no travel time.
            qo = qi;
            to = ti;
            c.pass = 0;
            ipo = 0;
        } else if (noFlow) {
            // 10. Nothing flows out: the statistics of the no-flow case.
            coefficient = 0.0f;
            pt = 0.0f;
            kStar = 0.0f;
            travel = 0.0f;
            c.xu = 0.0f;
            c.mu = 0.0f;
            ti = 0.0f;
            c.pass = 0;
            qo = in.baseflow;
            ipo = 0;
        } else {
            // 12. Storage at the outflow peak, and the final lookup.
            const float so = powf(qo / k, 1.0f / c.mu);
            float area = c.ap;
            comp(printer, job, qo, area, c.m0, section, LOOKUP_FINAL);
            finalExponent = c.m0;

            // 13. Peak travel time.
            if (fabsf(qo - qi) > 0.0001f * qi) {
                const float q = qi / qo;
                tt = (so / qo / SECONDS_PER_HOUR) * (powf(q, 1.0f / c.mu) - 1.0f) / (q - 1.0f);
            } else {
                tt = (1.0f / c.mu) * (so / qi) / SECONDS_PER_HOUR;
            }
            const int32_t nt = roundedSteps(tt / dtm);

            // 14. Translation.
            int32_t d = ipo - ipi;
            if (d < 0) {
                int32_t rise = 1;
                for (int32_t j = ipo; j >= 2; --j) {
                    if (in.ordinates[j] > in.ordinates[j - 1]) {
                        rise = j;
                        break;
                    }
                }
                d = ipo - rise;
            }
            ts = static_cast<float>(d) * dtm;
            const int32_t shift = nt - d;
            if (shift > 0) {
                np += shift;
                for (int32_t j = MAX_POINTS; j > shift; --j) routed[j] = routed[j - shift];
                for (int32_t j = 2; j <= shift && j <= MAX_POINTS; ++j) routed[j] = routed[1];
                firstPeak(routed, MAX_POINTS, qo, ipo);
            }
        }
    }
    // 15-16. Output location.
    if (np > MAX_POINTS) np = MAX_POINTS;
    if (np < 0) np = 0;
    if (copyInflow) {
        for (int32_t i = 1; i <= np; ++i) routed[i] = in.ordinates[i];
    }
    for (int32_t i = 1; i <= np; ++i) out.ordinates[i] = routed[i];
    for (int32_t i = np + 1; i <= MAX_POINTS; ++i) out.ordinates[i] = 0.0f;
    out.timeIncrement = dtm;
    out.pointCount = np;
    out.startTime = in.startTime;
    out.baseflow = in.baseflow;
    out.drainageArea = in.drainageArea;
    const float vin =
        in.drainageArea > 0.0f ? v / SECONDS_PER_HOUR * INCHES_PER_CFS_HOUR / in.drainageArea : 0.0f;
    if (ipo > 0) to = static_cast<float>(ipo - 1) * dtm + out.startTime;

    // 17. Messages and the reach summary record.
    const bool coefficientsDerived = v != 0.0f && !noFlow;
    if (job.status.fullPrint == 1 && out.baseflow != qi) {
        if (!given) {
            printer.request(1);
            printer.print(coefficientsUsed, c.xu, c.mu);
        }
        if (given && coefficientsDerived && c.mu != finalExponent) {
            printer.request(2);
            printer.print(adjusted, c.xu, c.mu);
        }
        printer.request(1);
        printer.print(attKin, coefficient, ts > tt ? ts : tt);
    }
    if (kStar > LENGTH_FACTOR_LIMIT) {
        printer.request(2);
        printer.print(lengthFactor, section);
    }
    if (coefficient > COEFFICIENT_WARNING) {
        printer.request(2);
        printer.print(coefficientHigh, section);
    }
    if (pt > TRUNCATION_WARNING_PERCENT) {
        printer.request(2);
        printer.print(truncated, section, qEnd, pt);
        job.notices.truncated(section, pt);
    }

    ReachSummaryRecord record;
    record.alternate = job.lastExecutive.alternate;
    record.storm = job.lastExecutive.storm;
    record.crossSection = section;
    record.reachLength = length;
    record.inflowPeak = qi;
    record.inflowPeakTime = ti;
    record.outflowPeak = qo;
    record.outflowPeakTime = to;
    record.combinedPeak = 0.0f;
    record.combinedPeakTime = 0.0f;
    record.baseflow = (job.baseflow.baseflowBaseTime > 0.0f && qb == 0.0f) ? -1.0f : qb;
    record.inflowVolume = vin;
    record.endFlowPercent = pt;
    record.mainTimeIncrement = dtm;
    record.coefficientX = c.xu;
    record.exponentM = c.mu;
    record.routingPasses = c.pass;
    record.lengthFactor = kStar;
    record.peakRatio = qi > qb ? (qo - qb) / (qi - qb) : 0.0f;
    record.travelParameter = travel;
    record.attKinCoefficient = coefficient;
    record.storagePeakTravel = ts;
    record.kinematicPeakTravel = tt;
    temp1.write(record);

    job.reach.lastReachSection = section;
    x = c.xu;
    m = c.mu;
}

}  // namespace floodrun

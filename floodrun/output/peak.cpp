// Peak determination: confirmed peaks, parabolic refinement, flat peaks, the time-increment and
// no-peak warnings, the largest ordinate, peak elevations, the peak table and the main peak.
#include "floodrun/output/peak.h"

#include <cmath>
#include <span>

#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

inline constexpr float PEAK_FALL = 1.0f;          // the fall that confirms a peak
inline constexpr float RISE_FLOOR = 0.00005f;     // a rise below this is not a peak
inline constexpr float FLAT_TOLERANCE = 0.005f;   // ordinates this close make a flat peak
inline constexpr float OWN_ORDINATE_LIMIT = 1.05f;  // a refined peak above this times its ordinate
inline constexpr float LARGEST_LIMIT = 0.25f;       // and above this times the largest ordinate warns

// One entry of the peak table. Values and times are held in double precision.
struct PeakEntry {
    int32_t index = 0;
    double value = 0.0;
    double time = 0.0;
    float elevation = 0.0f;
    int32_t kind = 0;  // 0 ordinary, 1 first point of a flat peak, 2 no peak found
};

struct PeakTable {
    Table<PeakEntry, MAX_PEAK_ENTRIES> entries;
    int32_t count = 0;

    void add(const PeakEntry& e) { entries[++count] = e; }
    // Drops the entry of smallest value (the first of equal smallest); the others keep their order.
    void dropSmallest() {
        int32_t smallest = 1;
        for (int32_t k = 2; k <= count; ++k)
            if (entries[k].value < entries[smallest].value) smallest = k;
        for (int32_t k = smallest; k < count; ++k) entries[k] = entries[k + 1];
        --count;
    }
};

// The identification written over the last line of a warning, after the word AT.
void overprintPlace(Printer& printer, const CurrentOperation& op) {
    static constexpr const auto& section = layout::compiled<"(1H+,T40,'XSECTION',I4)">;
    static constexpr const auto& structure = layout::compiled<"(1H+,T40,'STRUCTURE',I3)">;
    if (op.crossSection > 0) printer.print(section, op.crossSection);
    if (op.structure > 0) printer.print(structure, op.structure);
}

// The largest of ordinates 1..n, over a range of the table checked once. Kept out of line: inside
// peak() the running maximum was kept in memory, a store and a load for every ordinate.
[[gnu::noinline]] float largestOrdinate(const Table<float, RATING_WORK>& work, int32_t n) {
    const std::span<const float> q = work.elements(1, n);
    float largest = q[0];
    for (size_t i = 1; i < q.size(); ++i)
        if (q[i] > largest) largest = q[i];
    return largest;
}

// The whole percentage by which a refined peak exceeds its ordinate, truncated toward zero. A value
// far outside what the I3 field can show is held at a bound, which prints as asterisks all the same.
int32_t excessPercent(double value, float ordinate) {
    const double d = static_cast<double>(ordinate);
    double p = 100.0 * (value - d) / d;
    if (!(p < 1.0e9)) p = 1.0e9;
    if (p < -1.0e9) p = -1.0e9;
    return static_cast<int32_t>(p);
}

}  // namespace

MainPeak peak(Printer& printer, Job& job, int32_t n, int32_t ratingPoints, float startTime,
              float timeIncrement, float baseflow, const Table<float, RATING_WORK>& work) {
    static constexpr const auto& incrementWarning = layout::compiled<
        "(/' *** WARNING-MAIN TIME INCREMENT MAY BE TOO LARGE.',/T10,' COMPUTED PEAK(',F10.2,') AT ',"
        "T53,'EXCEEDS MAX. ','ADJACENT HYDROGRAPH COORDINATE BY ',I3,' %.')">;
    static constexpr const auto& noPeakWarning = layout::compiled<
        "(/' *** WARNING-NO PEAK FOUND, MAXIMUM DISCHARGE =',F12.2,' CFS.')">;
    static constexpr const auto& tableHeading = layout::compiled<
        "(/T13,'PEAK TIME(HRS)',T41,'PEAK DISCHARGE(CFS)',T71,'PEAK ','ELEVATION(FEET)')">;
    static constexpr const auto& lineWithElevation =
        layout::compiled<"(10X, F10.2, 20X, F12.2, 19X, F10.2)">;
    static constexpr const auto& lineWithNote = layout::compiled<"(T11, F10.2, T41, F12.2, T76, 2A4)">;
    static constexpr const auto& flatMark =
        layout::compiled<"(1H+, T53, '*', T86, '* FIRST POINT OF FLAT PEAK')">;

    MainPeak main;
    if (n < 3) return main;

    CurrentOperation& op = job.operation;
    const float t0 = startTime;
    const float dt = timeIncrement;
    auto q = [&work](int32_t i) { return work[i]; };
    auto ordinateTime = [t0, dt](int32_t i) { return t0 + static_cast<float>(i - 1) * dt; };

    const float qmax = largestOrdinate(work, n);

    // Confirmed peaks: a rise is remembered until the next rise, and confirmed by a fall of 1 cfs.
    PeakTable table;
    float running = 0.0f;
    int32_t runningIndex = 1;
    if (q(1) >= q(2)) {
        running = q(1);
        runningIndex = 1;
    }
    for (int32_t i = 2; i <= n; ++i) {
        if (q(i) > q(i - 1)) {
            running = q(i);
            runningIndex = i;
        } else if (running > RISE_FLOOR && running - q(i) >= PEAK_FALL) {
            PeakEntry e;
            e.index = runningIndex;
            e.value = static_cast<double>(q(runningIndex));
            table.add(e);
            running = 0.0f;
            if (table.count > MAX_CONFIRMED_PEAKS) table.dropSmallest();
        }
    }

    // Refinement of each confirmed peak.
    for (int32_t k = 1; k <= table.count; ++k) {
        PeakEntry& e = table.entries[k];
        const int32_t i = e.index;
        const float qi = q(i);
        if (i == 1 || i == n) {
            e.value = static_cast<double>(qi);
            e.time = static_cast<double>(ordinateTime(i));
            continue;
        }
        // At ordinate n - 1 the second neighbour lies beyond the hydrograph and counts as not equal.
        const bool flat = std::fabs(qi - q(i + 1)) <= FLAT_TOLERANCE && i + 2 <= n &&
                          std::fabs(qi - q(i + 2)) <= FLAT_TOLERANCE;
        if (flat) {
            e.kind = 1;
            e.value = static_cast<double>(qi);
            e.time = static_cast<double>(ordinateTime(i));
            continue;
        }
        const float m = std::fmin(q(i - 1), q(i + 1));
        const double a = static_cast<double>(q(i - 1)) - static_cast<double>(m);
        const double b = static_cast<double>(qi) - static_cast<double>(m);
        const double c = static_cast<double>(q(i + 1)) - static_cast<double>(m);
        const double p = a - 2.0 * b + c;
        const double d = static_cast<double>(dt);
        const double k2 = p / (2.0 * d * d);
        // A hydrograph without a time increment (one computed before any INCREM record) has no
        // parabola through its ordinates: its peak stays at the ordinate, as a peak whose curvature
        // is not negative does, and is never NaN or infinite.
        bool refined = false;
        if (k2 < 0.0 && d > 0.0) {
            const double k1 = (b - a - p / 2.0) / d;
            const double vertex = -k1 / (2.0 * k2);
            const double height = k2 * vertex * vertex + k1 * vertex + a;
            e.value = height + static_cast<double>(m);
            e.time = static_cast<double>(t0 + static_cast<float>(i - 2) * dt) + vertex;
            refined = std::isfinite(e.value) && std::isfinite(e.time);
        }
        if (!refined) {
            e.value = static_cast<double>(qi);
            e.time = static_cast<double>(ordinateTime(i));
        }
        if (e.value > static_cast<double>(OWN_ORDINATE_LIMIT * qi) &&
            e.value > static_cast<double>(LARGEST_LIMIT * qmax)) {
            printer.request(3);
            printer.print(incrementWarning, static_cast<float>(e.value),
                          excessPercent(e.value, qi));
            overprintPlace(printer, op);
            op.outputFlags[FLAG_HYD] = 1;  // the hydrograph itself is printed
        }
    }

    // No confirmed peak: the last rise stands for it.
    if (table.count == 0) {
        PeakEntry e;
        e.index = runningIndex;
        e.value = static_cast<double>(running);
        e.time = static_cast<double>(ordinateTime(runningIndex));
        e.kind = 2;
        table.add(e);
        if (baseflow != running) {
            printer.request(2);
            printer.print(noPeakWarning, running);
        }
    }

    // The largest ordinate, when no entry reaches it.
    bool allBelow = true;
    for (int32_t k = 1; k <= table.count; ++k)
        if (!(table.entries[k].value < static_cast<double>(qmax))) allBelow = false;
    if (allBelow) {
        int32_t j = 1;
        while (j < n && q(j) != qmax) ++j;
        PeakEntry e;
        e.index = j;
        e.value = static_cast<double>(qmax);
        e.time = static_cast<double>(ordinateTime(j));
        table.add(e);
    }

    const bool withElevations = ratingPoints > 1 && op.operation != 1;
    if (withElevations) {
        for (int32_t k = 1; k <= table.count; ++k) {
            PeakEntry& e = table.entries[k];
            e.elevation = static_cast<float>(ratingElevation(work, ratingPoints, e.value));
        }
    }

    if (op.outputFlags[FLAG_PEAK] == 1) {
        printer.request(table.count + 2);
        printer.print(tableHeading);
        const char* note = op.operation == 1 ? "(RUNOFF)" : op.operation == 6 ? "(DIVERT)" : "(NULL)  ";
        for (int32_t k = 1; k <= table.count; ++k) {
            const PeakEntry& e = table.entries[k];
            const float time = static_cast<float>(e.time);
            const float value = static_cast<float>(e.value);
            if (withElevations) {
                printer.print(lineWithElevation, time, value, e.elevation);
            } else {
                layout::Values values;
                values.add(time).add(value).addWords(note, 2, 4);
                printer.print(lineWithNote, values);
            }
            if (e.kind == 1) printer.print(flatMark);
        }
    }

    // The main peak: the last of the largest entries; an entry below 0 never wins.
    double best = 0.0;
    for (int32_t k = 1; k <= table.count; ++k) {
        const PeakEntry& e = table.entries[k];
        if (e.value >= best) {
            best = e.value;
            main.rate = static_cast<float>(e.value);
            main.time = static_cast<float>(e.time);
            main.elevation = e.elevation;
            main.kind = static_cast<float>(e.kind);
        }
    }
    return main;
}

}  // namespace floodrun

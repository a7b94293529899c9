// Peak determination: confirmed peaks, parabolic refinement, flat peaks, the time-increment and
// no-peak warnings, the largest ordinate, peak elevations, the peak table and the main peak.
#include "floodrun/output/peak.h"

#include <cmath>
#include <span>

#include "floodrun/base/operation.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

inline constexpr float PEAK_FALL = 1.0f;            // the fall that confirms a peak
inline constexpr float RISE_FLOOR = 0.00005f;       // a rise below this is not a peak
inline constexpr float FLAT_TOLERANCE = 0.005f;     // ordinates this close make a flat peak
inline constexpr float OWN_ORDINATE_LIMIT = 1.05f;  // a refined peak above this times its ordinate
inline constexpr float LARGEST_LIMIT = 0.25f;       // and above this times the largest ordinate warns
// The peak table is asked for whole, so that it stays on one page: its heading's two lines and one
// line per entry (the flat-peak mark is overprinted).
inline constexpr int32_t PEAK_TABLE_HEADING_LINES = 2;

// One entry of the peak table. Values and times are held in double precision.
struct PeakEntry {
    int32_t index = 0;
    double value = 0.0;
    double time = 0.0;
    float elevation = 0.0f;
    PeakKind kind = PeakKind::Ordinary;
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
void overprintPlace(Printer& printer, const StandardControlRecord& op) {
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

// The messages and lines of peak determination.
constexpr const auto& incrementWarning = layout::compiled<
    "(/' *** WARNING-MAIN TIME INCREMENT MAY BE TOO LARGE.',/T10,' COMPUTED PEAK(',F10.2,') AT ',"
    "T53,'EXCEEDS MAX. ','ADJACENT HYDROGRAPH COORDINATE BY ',I3,' %.')">;
constexpr const auto& noPeakWarning =
    layout::compiled<"(/' *** WARNING-NO PEAK FOUND, MAXIMUM DISCHARGE =',F12.2,' CFS.')">;
constexpr const auto& tableHeading =
    layout::compiled<"(/T13,'PEAK TIME(HRS)',T41,'PEAK DISCHARGE(CFS)',T71,'PEAK ','ELEVATION(FEET)')">;
constexpr const auto& lineWithElevation = layout::compiled<"(10X, F10.2, 20X, F12.2, 19X, F10.2)">;
constexpr const auto& lineWithNote = layout::compiled<"(T11, F10.2, T41, F12.2, T76, 2A4)">;
constexpr const auto& flatMark = layout::compiled<"(1H+, T53, '*', T86, '* FIRST POINT OF FLAT PEAK')">;

// The hydrograph as peak determination reads it: ordinates 1..n of the work table on the time axis
// of the location.
struct Ordinates {
    const Table<float, RATING_WORK>& work;
    int32_t n;
    float t0;
    float dt;

    float q(int32_t i) const { return work[i]; }
    float time(int32_t i) const { return t0 + static_cast<float>(i - 1) * dt; }
};

// The last rise seen: it stands for the peak when none is confirmed.
struct Rise {
    float value = 0.0f;
    int32_t index = 1;
};

// Confirmed peaks: a rise is remembered until the next rise, and confirmed by a fall of 1 cfs. At
// most the largest MAX_CONFIRMED_PEAKS are kept, in their order.
Rise confirmedPeaks(const Ordinates& h, PeakTable& table) {
    Rise rise;
    if (h.q(1) >= h.q(2)) {
        rise.value = h.q(1);
        rise.index = 1;
    }
    for (int32_t i = 2; i <= h.n; ++i) {
        if (h.q(i) > h.q(i - 1)) {
            rise.value = h.q(i);
            rise.index = i;
        } else if (rise.value > RISE_FLOOR && rise.value - h.q(i) >= PEAK_FALL) {
            PeakEntry e;
            e.index = rise.index;
            e.value = static_cast<double>(h.q(rise.index));
            table.add(e);
            rise.value = 0.0f;
            if (table.count > MAX_CONFIRMED_PEAKS) table.dropSmallest();
        }
    }
    return rise;
}

// A confirmed peak refined by the parabola through its ordinate and the two beside it (at the ends
// of the hydrograph and on a flat peak it stays at the ordinate). A refined peak well above its
// ordinate and the largest one warns that the main time increment may be too large, and asks for
// the hydrograph itself to be printed.
void refinePeak(Printer& printer, StandardControlRecord& op, const Ordinates& h, float qmax, PeakEntry& e) {
    const int32_t i = e.index;
    const float qi = h.q(i);
    if (i == 1 || i == h.n) {
        e.value = static_cast<double>(qi);
        e.time = static_cast<double>(h.time(i));
        return;
    }
    // At ordinate n - 1 the second neighbour lies beyond the hydrograph and counts as not equal.
    const bool flat =
        std::fabs(qi - h.q(i + 1)) <= FLAT_TOLERANCE && i + 2 <= h.n && std::fabs(qi - h.q(i + 2)) <= FLAT_TOLERANCE;
    if (flat) {
        e.kind = PeakKind::FlatTop;
        e.value = static_cast<double>(qi);
        e.time = static_cast<double>(h.time(i));
        return;
    }
    const float m = std::fmin(h.q(i - 1), h.q(i + 1));
    const double a = static_cast<double>(h.q(i - 1)) - static_cast<double>(m);
    const double b = static_cast<double>(qi) - static_cast<double>(m);
    const double c = static_cast<double>(h.q(i + 1)) - static_cast<double>(m);
    const double p = a - 2.0 * b + c;
    const double d = static_cast<double>(h.dt);
    const double k2 = p / (2.0 * d * d);
    // A hydrograph without a time increment (one computed before any INCREM record) has no
    // parabola through its ordinates: its peak stays at the ordinate, as a peak whose curvature is
    // not negative does, and is never NaN or infinite.
    bool refined = false;
    if (k2 < 0.0 && d > 0.0) {
        const double k1 = (b - a - p / 2.0) / d;
        const double vertex = -k1 / (2.0 * k2);
        const double height = k2 * vertex * vertex + k1 * vertex + a;
        e.value = height + static_cast<double>(m);
        e.time = static_cast<double>(h.t0 + static_cast<float>(i - 2) * h.dt) + vertex;
        refined = std::isfinite(e.value) && std::isfinite(e.time);
    }
    if (!refined) {
        e.value = static_cast<double>(qi);
        e.time = static_cast<double>(h.time(i));
    }
    if (e.value > static_cast<double>(OWN_ORDINATE_LIMIT * qi) && e.value > static_cast<double>(LARGEST_LIMIT * qmax)) {
        printer.printBlock(incrementWarning, static_cast<float>(e.value), excessPercent(e.value, qi));
        overprintPlace(printer, op);
        op.output.set(OutputOption::Hyd);  // the hydrograph itself is printed
    }
}

// No confirmed peak: the last rise stands for it, with a warning unless it is the baseflow.
void riseStandsForThePeak(Printer& printer, const Ordinates& h, const Rise& rise, float baseflow, PeakTable& table) {
    PeakEntry e;
    e.index = rise.index;
    e.value = static_cast<double>(rise.value);
    e.time = static_cast<double>(h.time(rise.index));
    e.kind = PeakKind::LargestOrdinate;
    table.add(e);
    if (baseflow != rise.value) {
        printer.printBlock(noPeakWarning, rise.value);
    }
}

// The largest ordinate is added as an entry of its own when no entry reaches it.
void addLargestOrdinate(const Ordinates& h, float qmax, PeakTable& table) {
    for (int32_t k = 1; k <= table.count; ++k)
        if (!(table.entries[k].value < static_cast<double>(qmax))) return;
    int32_t j = 1;
    while (j < h.n && h.q(j) != qmax) ++j;
    PeakEntry e;
    e.index = j;
    e.value = static_cast<double>(qmax);
    e.time = static_cast<double>(h.time(j));
    table.add(e);
}

// The peak table: time, discharge and elevation (or the operation's note) of each entry, the first
// point of a flat peak marked.
void printPeakTable(Printer& printer, const StandardControlRecord& op, const PeakTable& table, bool withElevations) {
    printer.request(table.count + PEAK_TABLE_HEADING_LINES);
    printer.print(tableHeading);
    const char* note = op.operation == Operation::Runoff   ? "(RUNOFF)"
                       : op.operation == Operation::Divert ? "(DIVERT)"
                                                           : "(NULL)  ";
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
        if (e.kind == PeakKind::FlatTop) printer.print(flatMark);
    }
}

// The main peak: the last of the largest entries; an entry below 0 never wins.
MainPeak mainPeak(const PeakTable& table) {
    MainPeak main;
    double best = 0.0;
    for (int32_t k = 1; k <= table.count; ++k) {
        const PeakEntry& e = table.entries[k];
        main.table[k] = ReportedPeak{static_cast<float>(e.time), static_cast<float>(e.value), e.elevation, e.kind};
        main.tableCount = k;
        if (e.value >= best) {
            best = e.value;
            main.rate = static_cast<float>(e.value);
            main.time = static_cast<float>(e.time);
            main.elevation = e.elevation;
            main.kind = e.kind;
        }
    }
    return main;
}

}  // namespace

MainPeak peak(Printer& printer, Job& job, int32_t n, int32_t ratingPoints, float startTime, float timeIncrement,
              float baseflow, const Table<float, RATING_WORK>& work) {
    if (n < 3) return MainPeak{};
    StandardControlRecord& op = job.operation;
    const Ordinates h{work, n, startTime, timeIncrement};
    const float qmax = largestOrdinate(work, n);

    PeakTable table;
    const Rise rise = confirmedPeaks(h, table);
    for (int32_t k = 1; k <= table.count; ++k) refinePeak(printer, op, h, qmax, table.entries[k]);
    if (table.count == 0) riseStandsForThePeak(printer, h, rise, baseflow, table);
    addLargestOrdinate(h, qmax, table);

    const bool withElevations = ratingPoints > 1 && op.operation != Operation::Runoff;
    if (withElevations) {
        for (int32_t k = 1; k <= table.count; ++k) {
            PeakEntry& e = table.entries[k];
            e.elevation = static_cast<float>(ratingElevation(work, ratingPoints, e.value));
        }
    }
    if (op.output.has(OutputOption::Peak)) printPeakTable(printer, op, table, withElevations);
    return mainPeak(table);
}

}  // namespace floodrun

// The plot of a cross-section rating: end area against discharge on logarithmic scales, the points
// numbered, the bankfull relation marked, and the table of points with their rating exponents.
#include <algorithm>
#include <cmath>

#include "floodrun/deck/blkd.h"
#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_svg.h"
#include "floodrun/output/export_svg_text.h"

namespace floodrun {

namespace {

// Appends one cross-section rating to the caller's string as a 900 by 600 SVG drawing. A first
// pass over the points finds the range of plottable areas and discharges, and from it come two
// logarithmic axes. Grid, curve and bankfull mark place their values through these same two axes,
// which is what keeps them aligned. SVG paints in document order, so the background comes first,
// then the grid, then the curve, with the bankfull mark on top. The table takes its values
// straight from the export and doesn't depend on the axes.
constexpr float LEFT = 90.0f;  // the plot area
constexpr float RIGHT = 570.0f;
constexpr float TOP = 70.0f;
constexpr float BOTTOM = 530.0f;
constexpr float TABLE_LEFT = 600.0f;
constexpr float EXPONENT_TOLERANCE = 0.005f;  // as the printer plot stars an exponent
constexpr int32_t MOST_DECADES = 12;          // beyond this the decades are too crowded to label
constexpr const char* BANKFULL_COLOUR = "#c0392b";

// The decades of one logarithmic axis, widened to whole powers of ten as the printer plot does.
struct Decades {
    // Both bounds are exponents of ten, not values: 0 and 1 mean an axis from 1 to 10. These
    // defaults remain in use when no point can be plotted, so the grid can still be drawn.
    float low = 0.0f;
    float high = 1.0f;
    // Interpolates linearly in log10, so value must be above zero and high must differ from low.
    // On an axis from 1 to 100 (low 0, high 2) with from 90 and to 570, the value 10 lands at 90 +
    // 1/2 * 480 = 330. from may exceed to, which is how the discharge axis runs upwards.
    float at(float value, float from, float to) const {
        return from + (log10f(value) - low) / (high - low) * (to - from);
    }
};

Decades decadesOf(float lowest, float highest) {
    Decades d;
    d.low = floorf(log10f(lowest));
    d.high = ceilf(log10f(highest));
    // Needed when the values are one exact power of ten: 100 alone gives 2 and 2, and at() would
    // divide by zero. The axis becomes 100 to 1000.
    if (d.high <= d.low) d.high = d.low + 1.0f;
    // The low end gives way, so the largest values keep their place on the axis.
    if (d.high - d.low > static_cast<float>(MOST_DECADES)) d.low = d.high - static_cast<float>(MOST_DECADES);
    return d;
}

// The power of ten of decade k as plain text: 0.01, 1, 1000.
void appendPowerOfTen(std::string& out, int32_t k) {
    if (k >= 0) {
        out += '1';
        out.append(static_cast<size_t>(k), '0');
    } else {
        out += "0.";
        // The zeros between the point and the 1: none for k = -1 (0.1), two for k = -3 (0.001).
        out.append(static_cast<size_t>(-k - 1), '0');
        out += '1';
    }
}

// A logarithm needs a finite value above zero. The axis range, the curve and the numbered circles
// share this test, so a point that is drawn has also been counted in the range.
bool plotted(const CrossSectionExport& x, int32_t k) {
    return (*x.endArea)[k] > 0.0f && (*x.discharge)[k] > 0.0f && std::isfinite((*x.endArea)[k]) &&
           std::isfinite((*x.discharge)[k]);
}

// The tolerance is half a unit of the second decimal shown in the table, so an exponent a hair
// past a limit gets no star. NaN fails both comparisons and gets none either.
bool outsideLimits(float m) {
    return m < EXPONENT_LOWER_LIMIT - EXPONENT_TOLERANCE || m > EXPONENT_UPPER_LIMIT + EXPONENT_TOLERANCE;
}

void appendGrid(std::string& out, const Decades& area, const Decades& flow) {
    std::string label;
    for (int32_t k = static_cast<int32_t>(area.low); k <= static_cast<int32_t>(area.high); ++k) {
        const float decade = powf(10.0f, static_cast<float>(k));
        // The top decade gets its first line only, since 2 to 9 times it would lie beyond the
        // axis. An axis from 1 to 1000 has 3 * 9 + 1 = 28 lines.
        for (int32_t m = 1; m <= 9 && (m == 1 || k < static_cast<int32_t>(area.high)); ++m) {
            const float x = area.at(decade * static_cast<float>(m), LEFT, RIGHT);
            appendLine(out, x, TOP, x, BOTTOM, m == 1 ? "stroke=\"#c8c8c8\"" : "stroke=\"#ececec\"");
            appendLine(out, x, BOTTOM, x, BOTTOM + (m == 1 ? 7.0f : 3.0f), "stroke=\"black\"");
        }
        label.clear();
        appendPowerOfTen(label, k);
        appendText(out, area.at(decade, LEFT, RIGHT), BOTTOM + 22.0f, "middle", label);
    }
    for (int32_t k = static_cast<int32_t>(flow.low); k <= static_cast<int32_t>(flow.high); ++k) {
        const float decade = powf(10.0f, static_cast<float>(k));
        for (int32_t m = 1; m <= 9 && (m == 1 || k < static_cast<int32_t>(flow.high)); ++m) {
            // BOTTOM is passed as the start because SVG's y grows downwards; larger discharges
            // then sit higher.
            const float y = flow.at(decade * static_cast<float>(m), BOTTOM, TOP);
            appendLine(out, LEFT, y, RIGHT, y, m == 1 ? "stroke=\"#c8c8c8\"" : "stroke=\"#ececec\"");
            appendLine(out, LEFT - (m == 1 ? 7.0f : 3.0f), y, LEFT, y, "stroke=\"black\"");
        }
        label.clear();
        appendPowerOfTen(label, k);
        appendText(out, LEFT - 10.0f, flow.at(decade, BOTTOM, TOP) + 4.0f, "end", label);
    }
    // The frame repeats the plot constants as text (480 = 570 - 90, 460 = 530 - 70) and must
    // change along with them.
    out += "<rect x=\"90\" y=\"70\" width=\"480\" height=\"460\" fill=\"none\" stroke=\"black\"/>\n";
    appendText(out, (LEFT + RIGHT) / 2.0f, BOTTOM + 48.0f, "middle", "End area (sq ft), logarithmic scale");
    // The rotation centre 22, 300 is the label's own anchor, (70 + 530) / 2 = 300, so the text
    // turns in place.
    appendText(out, 22.0f, (TOP + BOTTOM) / 2.0f, "middle", "Discharge (cfs), logarithmic scale",
               "transform=\"rotate(-90 22 300)\"");
}

// The bankfull relation: "B" on each axis where its value is above zero, and the point itself.
void appendBankfull(std::string& out, const CrossSectionExport& x, const Decades& area, const Decades& flow) {
    const float qb = x.bankfullDischarge;
    const float ab = x.bankfullArea;
    const bool onArea = ab > 0.0f && std::isfinite(ab);
    const bool onFlow = qb > 0.0f && std::isfinite(qb);
    const char* style = "fill=\"#c0392b\" font-weight=\"bold\"";
    if (onArea) {
        // The bankfull values take no part in the axis range, so they can fall outside it. On an
        // axis from 1 to 1000 an area of 5000 maps to about 682 and is held at the right edge,
        // 570.
        const float bx = std::clamp(area.at(ab, LEFT, RIGHT), LEFT, RIGHT);
        appendText(out, bx, BOTTOM - 6.0f, "middle", "B", style);
    }
    if (onFlow) {
        // TOP is the smaller number, so it has to be the lower bound of the clamp.
        const float by = std::clamp(flow.at(qb, BOTTOM, TOP), TOP, BOTTOM);
        appendText(out, LEFT + 8.0f, by + 4.0f, "middle", "B", style);
    }
    // The point needs both coordinates; with one usable value only its axis letter is drawn.
    if (!onArea || !onFlow) return;
    const float bx = std::clamp(area.at(ab, LEFT, RIGHT), LEFT, RIGHT);
    const float by = std::clamp(flow.at(qb, BOTTOM, TOP), TOP, BOTTOM);
    appendLine(out, LEFT, by, bx, by, "stroke=\"#c0392b\" stroke-dasharray=\"5 4\"");
    appendLine(out, bx, by, bx, BOTTOM, "stroke=\"#c0392b\" stroke-dasharray=\"5 4\"");
    out += "<rect";
    appendAttribute(out, "x", bx - 5.0f);
    appendAttribute(out, "y", by - 5.0f);
    out += " width=\"10\" height=\"10\" fill=\"";
    out += BANKFULL_COLOUR;
    out += "\"";
    // Turning the square by 45 degrees about its own centre makes it a diamond.
    out += " transform=\"rotate(45 ";
    appendCoordinate(out, bx);
    out += ' ';
    appendCoordinate(out, by);
    out += ")\"/>\n";
}

void appendPoints(std::string& out, const CrossSectionExport& x, const Decades& area, const Decades& flow) {
    std::string points;
    for (int32_t k = 1; k <= x.pointCount; ++k) {
        // A skipped point leaves no gap in the line: its plotted neighbours are joined directly.
        if (!plotted(x, k)) continue;
        appendPoint(points, area.at((*x.endArea)[k], LEFT, RIGHT), flow.at((*x.discharge)[k], BOTTOM, TOP));
    }
    if (!points.empty()) {
        out += "<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\" points=\"";
        out += points;
        out += "\"/>\n";
    }
    std::string label;
    // A second pass, so that circles and numbers lie over the line. The label is the point's own
    // index, which matches the table even where points were skipped.
    for (int32_t k = 1; k <= x.pointCount; ++k) {
        if (!plotted(x, k)) continue;
        const float px = area.at((*x.endArea)[k], LEFT, RIGHT);
        const float py = flow.at((*x.discharge)[k], BOTTOM, TOP);
        out += "<circle";
        appendAttribute(out, "cx", px);
        appendAttribute(out, "cy", py);
        out += " r=\"4\" fill=\"#1f5fbf\"/>\n";
        label.clear();
        appendNumber(label, k);
        appendText(out, px - 7.0f, py - 6.0f, "end", label, "font-size=\"11\"");
    }
}

// The table beside the plot: the points, their exponents with a star outside the routing limits, and
// the bankfull relation.
void appendTable(std::string& out, const CrossSectionExport& x) {
    float y = TOP + 8.0f;
    appendText(out, TABLE_LEFT, y, "start", "No.", "font-weight=\"bold\"");
    appendText(out, TABLE_LEFT + 120.0f, y, "end", "Discharge", "font-weight=\"bold\"");
    appendText(out, TABLE_LEFT + 205.0f, y, "end", "End area", "font-weight=\"bold\"");
    appendText(out, TABLE_LEFT + 260.0f, y, "end", "M", "font-weight=\"bold\"");
    y += 15.0f;
    appendText(out, TABLE_LEFT + 120.0f, y, "end", "(cfs)");
    appendText(out, TABLE_LEFT + 205.0f, y, "end", "(sq ft)");
    bool anyStar = false;
    std::string cell;
    // Points that can't be plotted are listed too.
    for (int32_t k = 1; k <= x.pointCount; ++k) {
        y += 17.0f;
        cell.clear();
        appendNumber(cell, k);
        appendText(out, TABLE_LEFT + 18.0f, y, "end", cell);
        cell.clear();
        appendFixed(cell, (*x.discharge)[k], 2);
        appendText(out, TABLE_LEFT + 120.0f, y, "end", cell);
        cell.clear();
        appendFixed(cell, (*x.endArea)[k], 2);
        appendText(out, TABLE_LEFT + 205.0f, y, "end", cell);
        const float m = (*x.exponent)[k];
        cell.clear();
        appendFixed(cell, m, 2);
        appendText(out, TABLE_LEFT + 260.0f, y, "end", cell);
        if (outsideLimits(m)) {
            anyStar = true;
            // The star starts just right of the right-aligned column, so the digits stay in line.
            appendText(out, TABLE_LEFT + 264.0f, y, "start", "*", "fill=\"#c0392b\"");
        }
    }
    y += 28.0f;
    if (anyStar) {
        cell = "* M outside ";
        appendFixed(cell, EXPONENT_LOWER_LIMIT, 2);
        cell += " - ";
        appendFixed(cell, EXPONENT_UPPER_LIMIT, 2);
        cell += ": routing uses the closest limit";
        appendText(out, TABLE_LEFT, y, "start", cell, "font-size=\"11\"");
        y += 20.0f;
    }
    if (x.bankfullDischarge > 0.0f || x.bankfullArea > 0.0f) {
        cell = "B = bankfull: area ";
        appendFixed(cell, x.bankfullArea, 1);
        cell += " sq ft, discharge ";
        appendFixed(cell, x.bankfullDischarge, 1);
        cell += " cfs";
        appendText(out, TABLE_LEFT, y, "start", cell, "fill=\"#c0392b\" font-size=\"11\"");
    }
}

}  // namespace

void crossSectionSvg(const CrossSectionExport& x, std::string& out, bool inlined) {
    float aLow = 0.0f, aHigh = 0.0f, qLow = 0.0f, qHigh = 0.0f;
    bool any = false;
    for (int32_t k = 1; k <= x.pointCount; ++k) {
        if (!plotted(x, k)) continue;
        const float a = (*x.endArea)[k];
        const float q = (*x.discharge)[k];
        // The first plottable point sets both bounds; the initial zeros never enter the range.
        aLow = any ? std::min(aLow, a) : a;
        aHigh = any ? std::max(aHigh, a) : a;
        qLow = any ? std::min(qLow, q) : q;
        qHigh = any ? std::max(qHigh, q) : q;
        any = true;
    }
    Decades area;
    Decades flow;
    if (any) {
        area = decadesOf(aLow, aHigh);
        flow = decadesOf(qLow, qHigh);
    }

    // Made of fixed words and numbers only, so it goes into the attribute and the text node
    // without escaping.
    std::string heading = "Job ";
    appendNumber(heading, x.jobNumber);
    heading += ", cross section ";
    appendNumber(heading, x.section);
    heading += ": end area against discharge";
    if (inlined) {
        // Inside an HTML page: no declaration, the page's namespace, the heading as its text alternative.
        out += "<svg class=\"rating\" role=\"img\" aria-label=\"" + heading + "\" width=\"900\" height=\"600\" ";
    } else {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"600\" ";
    }
    out += "viewBox=\"0 0 900 600\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
    out += "<rect width=\"900\" height=\"600\" fill=\"white\"/>\n";
    appendText(out, 450.0f, 32.0f, "middle", heading, "font-size=\"17\" font-weight=\"bold\"");
    appendGrid(out, area, flow);
    if (any) {
        appendPoints(out, x, area, flow);
        appendBankfull(out, x, area, flow);
    } else {
        appendText(out, (LEFT + RIGHT) / 2.0f, (TOP + BOTTOM) / 2.0f, "middle",
                   "No point has both a discharge and an end area above zero");
    }
    appendTable(out, x);
    out += "</svg>\n";
}

}  // namespace floodrun

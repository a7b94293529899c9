// The plots of a reported hydrograph: discharge in cfs against time in hours, the main peak marked and
// labelled, for RESVOR and REACH the inflow beside the outflow; and where the print file reports
// elevations, the water-surface elevation against time. The legend stands where it covers no data.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_svg.h"
#include "floodrun/output/export_svg_text.h"
#include "floodrun/output/peak.h"

namespace floodrun {

namespace {

constexpr float WIDTH = 900.0f;
constexpr float LEFT = 90.0f;  // the plot area
constexpr float RIGHT = 870.0f;
constexpr float TOP = 80.0f;
constexpr float BOTTOM = 480.0f;
constexpr float HEADROOM = 1.08f;          // the discharge axis reaches a little above the peak
constexpr float ELEVATION_MARGIN = 0.08f;  // the elevation axis reaches this share of its range beyond it
constexpr float FAR = 1.0e6f;              // coordinates are kept within this, whatever the values
constexpr int32_t TIME_TICKS = 10;
constexpr int32_t VALUE_TICKS = 8;
constexpr const char* PEAK_COLOUR = "#c0392b";
constexpr const char* OUTFLOW_COLOUR = "#1f5fbf";
constexpr const char* OUTFLOW_STYLE = "stroke-width=\"2.5\"";
constexpr const char* INFLOW_COLOUR = "#8a8a8a";
constexpr const char* INFLOW_STYLE = "stroke-width=\"2\" stroke-dasharray=\"7 4\"";
constexpr float PEAK_RADIUS = 5.0f;

// The legend: a box of rows, each a sample of a line or the peak marker and its word.
constexpr float LEGEND_WIDTH = 150.0f;
constexpr float LEGEND_ROW = 20.0f;
constexpr float LEGEND_PADDING = 4.0f;
constexpr float LEGEND_MARGIN = 8.0f;  // from the frame of the plot area
constexpr int32_t LEGEND_SLIDES = 8;   // positions tried along the top and the bottom when no corner is free
// A share of the legend over the peak marker or its label costs more than any number of line pieces.
constexpr float COVERS_PEAK = 1.0e6f;
// Label text of 12 px in bold, for the room the peak label takes.
constexpr float LABEL_CHARACTER_WIDTH = 7.5f;
constexpr float LABEL_ASCENT = 12.0f;
constexpr float LABEL_DESCENT = 4.0f;

std::string_view operationWord(int32_t operation) {
    static constexpr std::string_view NAMES[] = {"RUNOFF", "RESVOR", "REACH", "ADDHYD", "SAVMOV", "DIVERT"};
    return (operation >= 1 && operation <= 6) ? NAMES[operation - 1] : std::string_view("OPERATION");
}

struct Frame {
    float t0 = 0.0f, t1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    float x(float t) const { return std::clamp(LEFT + (t - t0) / (t1 - t0) * (RIGHT - LEFT), -FAR, FAR); }
    float y(float v) const { return std::clamp(BOTTOM - (v - v0) / (v1 - v0) * (BOTTOM - TOP), -FAR, FAR); }
};

// A rectangle of the picture, in its coordinates.
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// Whether the segment from (ax, ay) to (bx, by) passes through the box (clipped against each side).
bool crosses(const Box& box, float ax, float ay, float bx, float by) {
    float from = 0.0f, to = 1.0f;
    const float dx = bx - ax, dy = by - ay;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
    for (int32_t k = 0; k < 4; ++k) {
        if (p[k] == 0.0f) {
            if (q[k] < 0.0f) return false;
            continue;
        }
        const float r = q[k] / p[k];
        if (p[k] < 0.0f) from = std::max(from, r);
        else to = std::min(to, r);
        if (from > to) return false;
    }
    return true;
}

bool finite(const Series& s, int32_t i) { return std::isfinite(s.at(i)) && std::isfinite(s.timeOf(i)); }

void finiteRange(float& low, float& high, float v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
}

// A series as a line in `colour`, broken where a value is not a number; a lone value as a dot.
void appendSeries(std::string& out, const Frame& f, const Series& s, std::string_view colour, std::string_view style) {
    int32_t i = 1;
    while (i <= s.count) {
        if (!finite(s, i)) {
            ++i;
            continue;
        }
        int32_t last = i;
        while (last < s.count && finite(s, last + 1)) ++last;
        if (last == i) {
            out += "<circle";
            appendAttribute(out, "cx", f.x(s.timeOf(i)));
            appendAttribute(out, "cy", f.y(s.at(i)));
            out += " r=\"3\" fill=\"";
            out += colour;
            out += "\"/>\n";
        } else {
            out += "<polyline fill=\"none\" stroke=\"";
            out += colour;
            out += "\" ";
            out += style;
            out += " points=\"";
            for (int32_t k = i; k <= last; ++k) appendPoint(out, f.x(s.timeOf(k)), f.y(s.at(k)));
            out += "\"/>\n";
        }
        i = last + 1;
    }
}

// How much of the series lies in the box: the pieces of its line that pass through it.
float dataUnder(const Box& box, const Frame& f, const Series& s) {
    float pieces = 0.0f;
    for (int32_t i = 1; i <= s.count; ++i) {
        if (!finite(s, i)) continue;
        const float x = f.x(s.timeOf(i)), y = f.y(s.at(i));
        if (i < s.count && finite(s, i + 1)) {
            if (crosses(box, x, y, f.x(s.timeOf(i + 1)), f.y(s.at(i + 1)))) pieces += 1.0f;
        } else if (box.holds(x, y)) {
            pieces += 1.0f;  // a point that ends a piece of line, or stands alone
        }
    }
    return pieces;
}

struct Peak {
    bool shown = false;
    float x = 0.0f, y = 0.0f;
    std::string label;
    bool labelLeft = false;
    float labelX = 0.0f, labelY = 0.0f;
    Box marker() const { return {x - PEAK_RADIUS, y - PEAK_RADIUS, x + PEAK_RADIUS, y + PEAK_RADIUS}; }
    Box labelBox() const {
        const float w = LABEL_CHARACTER_WIDTH * static_cast<float>(label.size());
        return {labelLeft ? labelX - w : labelX, labelY - LABEL_ASCENT, labelLeft ? labelX : labelX + w,
                labelY + LABEL_DESCENT};
    }
};

// The peak at (time, value) with its label beside it, towards the middle of the plot.
Peak peakAt(const Frame& f, float time, float value, std::string label) {
    Peak p;
    p.shown = true;
    p.x = f.x(time);
    p.y = f.y(value);
    p.label = std::move(label);
    p.labelLeft = p.x > (LEFT + RIGHT) / 2.0f;
    p.labelX = p.labelLeft ? p.x - 10.0f : p.x + 10.0f;
    p.labelY = std::max(p.y - 8.0f, TOP + 14.0f);
    return p;
}

struct Legend {
    std::string_view mainWord;
    bool withInflow = false;
    bool withPeak = false;
    float height() const {
        return 2.0f * LEGEND_PADDING + LEGEND_ROW * (1.0f + (withInflow ? 1.0f : 0.0f) + (withPeak ? 1.0f : 0.0f));
    }
};

// Where the legend goes: the corner of the plot area with the least data under it (the upper right
// first, then upper left, lower right, lower left, when they tie), and, when every corner covers some,
// any place along the top or the bottom edge that covers less. The peak and its label are never
// covered where there is any other place.
Box legendPlace(const Legend& legend, const Frame& f, const Series& main, const Series& inflow, const Peak& peak) {
    const float w = LEGEND_WIDTH, h = legend.height();
    const float left = LEFT + LEGEND_MARGIN, right = RIGHT - LEGEND_MARGIN - w;
    const float top = TOP + LEGEND_MARGIN, bottom = BOTTOM - LEGEND_MARGIN - h;
    auto cost = [&](const Box& b) {
        float c = dataUnder(b, f, main) + dataUnder(b, f, inflow);
        if (peak.shown && (b.meets(peak.marker()) || b.meets(peak.labelBox()))) c += COVERS_PEAK;
        return c;
    };
    Box best{right, top, right + w, top + h};
    float bestCost = cost(best);
    for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, bottom}, std::pair{left, bottom}}) {
        const Box b{x, y, x + w, y + h};
        const float c = cost(b);
        if (c < bestCost) {
            best = b;
            bestCost = c;
        }
    }
    for (int32_t k = 1; k < LEGEND_SLIDES && bestCost > 0.0f; ++k) {
        const float x = left + (right - left) * static_cast<float>(k) / static_cast<float>(LEGEND_SLIDES);
        for (float y : {top, bottom}) {
            const Box b{x, y, x + w, y + h};
            const float c = cost(b);
            if (c < bestCost) {
                best = b;
                bestCost = c;
            }
        }
    }
    return best;
}

void appendLegend(std::string& out, const Legend& legend, const Box& at) {
    out += "<g class=\"legend\">\n<rect";
    appendAttribute(out, "x", at.x0);
    appendAttribute(out, "y", at.y0);
    appendAttribute(out, "width", at.x1 - at.x0);
    appendAttribute(out, "height", at.y1 - at.y0);
    out += " fill=\"white\" stroke=\"#999\"/>\n";
    const float x = at.x0 + 10.0f;
    float y = at.y0 + LEGEND_PADDING + 14.0f;
    appendLine(out, x, y - 4.0f, x + 30.0f, y - 4.0f, "stroke=\"#1f5fbf\" stroke-width=\"2.5\"");
    appendText(out, x + 38.0f, y, "start", legend.mainWord);
    if (legend.withInflow) {
        y += LEGEND_ROW;
        appendLine(out, x, y - 4.0f, x + 30.0f, y - 4.0f,
                   "stroke=\"#8a8a8a\" stroke-width=\"2\" stroke-dasharray=\"7 4\"");
        appendText(out, x + 38.0f, y, "start", "Inflow");
    }
    if (legend.withPeak) {
        y += LEGEND_ROW;
        out += "<circle";
        appendAttribute(out, "cx", x + 15.0f);
        appendAttribute(out, "cy", y - 4.0f);
        out += " r=\"5\" fill=\"#c0392b\"/>\n";
        appendText(out, x + 38.0f, y, "start", "Peak");
    }
    out += "</g>\n";
}

void appendAxes(std::string& out, const Frame& f, std::string_view valueLabel) {
    const Ticks tt = linearTicks(f.t0, f.t1, TIME_TICKS);
    std::string label;
    for (int32_t k = 0; k < tt.count; ++k) {
        const float t = tt.first + static_cast<float>(k) * tt.step;
        const float x = f.x(t);
        appendLine(out, x, TOP, x, BOTTOM, "stroke=\"#e3e3e3\"");
        appendLine(out, x, BOTTOM, x, BOTTOM + 6.0f, "stroke=\"black\"");
        label.clear();
        appendFixed(label, t, tt.decimals);
        appendText(out, x, BOTTOM + 22.0f, "middle", label);
    }
    const Ticks vt = linearTicks(f.v0, f.v1, VALUE_TICKS);
    for (int32_t k = 0; k < vt.count; ++k) {
        const float v = vt.first + static_cast<float>(k) * vt.step;
        const float y = f.y(v);
        appendLine(out, LEFT, y, RIGHT, y, "stroke=\"#e3e3e3\"");
        appendLine(out, LEFT - 6.0f, y, LEFT, y, "stroke=\"black\"");
        label.clear();
        appendFixed(label, v, vt.decimals);
        appendText(out, LEFT - 10.0f, y + 4.0f, "end", label);
    }
    out += "<rect x=\"90\" y=\"80\" width=\"780\" height=\"400\" fill=\"none\" stroke=\"black\"/>\n";
    appendText(out, (LEFT + RIGHT) / 2.0f, BOTTOM + 48.0f, "middle", "Time (hours)");
    appendText(out, 24.0f, (TOP + BOTTOM) / 2.0f, "middle", valueLabel, "transform=\"rotate(-90 24 280)\"");
}

// Deck text for a title: made safe for XML, blanks at both ends dropped.
std::string titleText(std::string_view text) {
    std::string shown;
    appendEscaped(shown, text);
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

// The heading: job, pass, alternate, storm with the record ID of its COMPUT, operation and section or
// structure, what the plot shows after it; below it the job's first title line.
void appendHeading(std::string& out, const HydrographExport& h, std::string_view shows) {
    std::string heading = "Job ";
    appendNumber(heading, h.jobNumber);
    heading += ", pass ";
    appendNumber(heading, h.passNumber);
    heading += ", alternate ";
    appendNumber(heading, h.alternate);
    heading += ", storm ";
    appendNumber(heading, h.storm);
    const std::string storm = titleText(h.stormId);
    if (!storm.empty()) heading += " (" + storm + ")";
    heading += ": ";
    heading += operationWord(h.operation);
    if (h.crossSection > 0) {
        heading += ", cross section ";
        appendNumber(heading, h.crossSection);
    } else if (h.structure > 0) {
        heading += ", structure ";
        appendNumber(heading, h.structure);
    }
    if (h.diverted) heading += ", diverted hydrograph";
    heading += shows;
    appendText(out, WIDTH / 2.0f, 28.0f, "middle", heading, "font-size=\"17\" font-weight=\"bold\"");
    const std::string title = titleText(h.title);
    if (!title.empty()) appendText(out, WIDTH / 2.0f, 50.0f, "middle", title, "font-size=\"13\"");
}

void appendStart(std::string& out) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"560\" viewBox=\"0 0 900 560\" "
        "font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
    out += "<rect width=\"900\" height=\"560\" fill=\"white\"/>\n";
}

void appendPeak(std::string& out, const Peak& p) {
    out += "<circle";
    appendAttribute(out, "cx", p.x);
    appendAttribute(out, "cy", p.y);
    out += " r=\"5\" fill=\"";
    out += PEAK_COLOUR;
    out += "\"/>\n";
    appendText(out, p.labelX, p.labelY, p.labelLeft ? "end" : "start", p.label,
               "fill=\"#c0392b\" font-weight=\"bold\"");
}

// The time axis of the series shown, the outflow's and the inflow's.
void timeRange(Frame& f, const Series& main, const Series& inflow) {
    float tLow = main.startTime, tHigh = main.timeOf(std::max(main.count, 1));
    if (inflow.count > 0) {
        finiteRange(tLow, tHigh, inflow.startTime);
        finiteRange(tLow, tHigh, inflow.timeOf(inflow.count));
    }
    if (!std::isfinite(tLow) || !std::isfinite(tHigh)) tLow = tHigh = 0.0f;
    f.t0 = tLow;
    f.t1 = tHigh > tLow ? tHigh : tLow + 1.0f;
}

}  // namespace

void hydrographSvg(const HydrographExport& h, std::string& out) {
    const Series none;
    const Series& inflow = h.inflow.count > 0 ? h.inflow : none;
    Frame f;
    timeRange(f, h.outflow, inflow);
    float qLow = 0.0f, qHigh = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) finiteRange(qLow, qHigh, h.outflow.at(i));
    for (int32_t i = 1; i <= inflow.count; ++i) finiteRange(qLow, qHigh, inflow.at(i));
    finiteRange(qLow, qHigh, h.peakRate);
    f.v0 = qLow < 0.0f ? qLow * HEADROOM : 0.0f;
    f.v1 = qHigh > 0.0f ? qHigh * HEADROOM : 1.0f;

    appendStart(out);
    appendHeading(out, h, "");
    appendAxes(out, f, "Discharge (cfs)");
    if (f.v0 < 0.0f) appendLine(out, LEFT, f.y(0.0f), RIGHT, f.y(0.0f), "stroke=\"black\"");
    appendSeries(out, f, inflow, INFLOW_COLOUR, INFLOW_STYLE);
    appendSeries(out, f, h.outflow, OUTFLOW_COLOUR, OUTFLOW_STYLE);

    Legend legend{inflow.count > 0 ? "Outflow" : "Hydrograph", inflow.count > 0, true};
    // A hydrograph whose largest ordinate is 0 or its baseflow has no peak to mark: it says so, as the
    // print file does in place of its table.
    float qmax = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) qmax = std::max(qmax, h.outflow.at(i));
    Peak peak;
    if (qmax == 0.0f || qmax == h.baseflow) {
        std::string note = "The hydrograph contains no flow";
        if (h.baseflow > 0.0f) {
            note = "The hydrograph is all baseflow (";
            appendFixed(note, h.baseflow, 2);
            note += " cfs)";
        }
        appendText(out, (LEFT + RIGHT) / 2.0f, (TOP + BOTTOM) / 2.0f, "middle", note, "font-size=\"15\"");
        legend.withPeak = false;
    } else {
        // The main peak, with its rate and time as the peak table prints them.
        std::string label = "Peak ";
        appendFixed(label, h.peakRate, 2);
        label += " cfs at ";
        appendFixed(label, h.peakTime, 2);
        label += " h";
        peak = peakAt(f, h.peakTime, h.peakRate, std::move(label));
        appendPeak(out, peak);
    }
    appendLegend(out, legend, legendPlace(legend, f, h.outflow, inflow, peak));
    out += "</svg>\n";
}

void elevationSvg(const HydrographExport& h, std::string& out) {
    // The elevations of the reported ordinates on the rating, as the ELEV rows of the print file give them.
    std::array<float, MAX_POINTS> elevations{};
    Series stage = h.outflow;
    stage.count = std::clamp(stage.count, 0, MAX_POINTS);
    const bool rated = h.rating != nullptr && h.ratingPoints > 1;
    for (int32_t i = 1; i <= stage.count; ++i)
        elevations[static_cast<size_t>(i - 1)] =
            rated ? ratingElevation(*h.rating, h.ratingPoints, h.outflow.at(i)) : 0.0f;
    stage.values = elevations.data();

    Frame f;
    timeRange(f, stage, Series{});
    float low = 0.0f, high = 0.0f;
    bool any = false;
    for (int32_t i = 1; i <= stage.count; ++i) {
        if (!std::isfinite(stage.at(i))) continue;
        low = any ? std::min(low, stage.at(i)) : stage.at(i);
        high = any ? std::max(high, stage.at(i)) : stage.at(i);
        any = true;
    }
    const bool peakShown = std::isfinite(h.peakElevation) && any;
    if (peakShown) finiteRange(low, high, h.peakElevation);
    const float margin = high > low ? (high - low) * ELEVATION_MARGIN : 1.0f;
    f.v0 = low - margin;
    f.v1 = high + margin;
    if (!(f.v1 > f.v0) || !std::isfinite(f.v1 - f.v0)) {
        f.v0 = 0.0f;
        f.v1 = 1.0f;
    }

    appendStart(out);
    appendHeading(out, h, ", water-surface elevation");
    appendAxes(out, f, "Elevation (feet)");
    appendSeries(out, f, stage, OUTFLOW_COLOUR, OUTFLOW_STYLE);
    Legend legend{"Elevation", false, peakShown};
    Peak peak;
    if (peakShown) {
        std::string label = "Peak ";
        appendFixed(label, h.peakElevation, 2);
        label += " ft at ";
        appendFixed(label, h.peakTime, 2);
        label += " h";
        peak = peakAt(f, h.peakTime, h.peakElevation, std::move(label));
        appendPeak(out, peak);
    }
    appendLegend(out, legend, legendPlace(legend, f, stage, Series{}, peak));
    out += "</svg>\n";
}

}  // namespace floodrun

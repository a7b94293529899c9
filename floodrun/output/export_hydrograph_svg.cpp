// The plot of a reported hydrograph: discharge in cfs against time in hours, axes with ticks and
// labels, the main peak marked and labelled, and for RESVOR and REACH the inflow beside the outflow.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_svg.h"
#include "floodrun/output/export_svg_text.h"

namespace floodrun {

namespace {

constexpr float WIDTH = 900.0f;
constexpr float LEFT = 90.0f;    // the plot area
constexpr float RIGHT = 870.0f;
constexpr float TOP = 80.0f;
constexpr float BOTTOM = 480.0f;
constexpr float HEADROOM = 1.08f;  // the discharge axis reaches a little above the peak
constexpr float FAR = 1.0e6f;      // coordinates are kept within this, whatever the values
constexpr int32_t TIME_TICKS = 10;
constexpr int32_t DISCHARGE_TICKS = 8;
constexpr const char* PEAK_COLOUR = "#c0392b";

std::string_view operationWord(int32_t operation) {
    static constexpr std::string_view NAMES[] = {"RUNOFF", "RESVOR", "REACH", "ADDHYD", "SAVMOV", "DIVERT"};
    return (operation >= 1 && operation <= 6) ? NAMES[operation - 1] : std::string_view("OPERATION");
}

struct Frame {
    float t0 = 0.0f, t1 = 1.0f, q0 = 0.0f, q1 = 1.0f;
    float x(float t) const { return std::clamp(LEFT + (t - t0) / (t1 - t0) * (RIGHT - LEFT), -FAR, FAR); }
    float y(float q) const { return std::clamp(BOTTOM - (q - q0) / (q1 - q0) * (BOTTOM - TOP), -FAR, FAR); }
};

void finiteRange(float& low, float& high, float v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
}

// A series as a line in `colour`; a series of one value as a dot.
void appendSeries(std::string& out, const Frame& f, const Series& s, std::string_view colour,
                  std::string_view style) {
    if (s.count < 1) return;
    if (s.count == 1) {
        out += "<circle";
        appendAttribute(out, "cx", f.x(s.timeOf(1)));
        appendAttribute(out, "cy", f.y(s.at(1)));
        out += " r=\"3\" fill=\"";
        out += colour;
        out += "\"/>\n";
        return;
    }
    out += "<polyline fill=\"none\" stroke=\"";
    out += colour;
    out += "\" ";
    out += style;
    out += " points=\"";
    for (int32_t i = 1; i <= s.count; ++i) appendPoint(out, f.x(s.timeOf(i)), f.y(s.at(i)));
    out += "\"/>\n";
}

void appendAxes(std::string& out, const Frame& f) {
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
    const Ticks qt = linearTicks(f.q0, f.q1, DISCHARGE_TICKS);
    for (int32_t k = 0; k < qt.count; ++k) {
        const float q = qt.first + static_cast<float>(k) * qt.step;
        const float y = f.y(q);
        appendLine(out, LEFT, y, RIGHT, y, "stroke=\"#e3e3e3\"");
        appendLine(out, LEFT - 6.0f, y, LEFT, y, "stroke=\"black\"");
        label.clear();
        appendFixed(label, q, qt.decimals);
        appendText(out, LEFT - 10.0f, y + 4.0f, "end", label);
    }
    out += "<rect x=\"90\" y=\"80\" width=\"780\" height=\"400\" fill=\"none\" stroke=\"black\"/>\n";
    if (f.q0 < 0.0f) appendLine(out, LEFT, f.y(0.0f), RIGHT, f.y(0.0f), "stroke=\"black\"");
    appendText(out, (LEFT + RIGHT) / 2.0f, BOTTOM + 48.0f, "middle", "Time (hours)");
    appendText(out, 24.0f, (TOP + BOTTOM) / 2.0f, "middle", "Discharge (cfs)",
               "transform=\"rotate(-90 24 280)\"");
}

void appendHeading(std::string& out, const HydrographExport& h) {
    std::string heading = "Job ";
    appendNumber(heading, h.jobNumber);
    heading += ", pass ";
    appendNumber(heading, h.passNumber);
    heading += ", alternate ";
    appendNumber(heading, h.alternate);
    heading += ", storm ";
    appendNumber(heading, h.storm);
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
    appendText(out, WIDTH / 2.0f, 28.0f, "middle", heading, "font-size=\"17\" font-weight=\"bold\"");
    std::string title;
    appendEscaped(title, h.title);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    if (!title.empty()) appendText(out, WIDTH / 2.0f, 50.0f, "middle", title, "font-size=\"13\"");
}

void appendLegend(std::string& out, bool withInflow, bool withPeak) {
    float y = TOP + 18.0f;
    const float x = RIGHT - 150.0f;
    out += "<rect x=\"712\" y=\"88\" width=\"150\" fill=\"white\" stroke=\"#999\" height=\"";
    out += withInflow ? (withPeak ? "64" : "44") : (withPeak ? "44" : "24");
    out += "\"/>\n";
    appendLine(out, x, y - 4.0f, x + 30.0f, y - 4.0f, "stroke=\"#1f5fbf\" stroke-width=\"2.5\"");
    appendText(out, x + 38.0f, y, "start", withInflow ? "Outflow" : "Hydrograph");
    if (withInflow) {
        y += 20.0f;
        appendLine(out, x, y - 4.0f, x + 30.0f, y - 4.0f,
                   "stroke=\"#8a8a8a\" stroke-width=\"2\" stroke-dasharray=\"7 4\"");
        appendText(out, x + 38.0f, y, "start", "Inflow");
    }
    if (!withPeak) return;
    y += 20.0f;
    out += "<circle";
    appendAttribute(out, "cx", x + 15.0f);
    appendAttribute(out, "cy", y - 4.0f);
    out += " r=\"5\" fill=\"#c0392b\"/>\n";
    appendText(out, x + 38.0f, y, "start", "Peak");
}

}  // namespace

void hydrographSvg(const HydrographExport& h, std::string& out) {
    const bool withInflow = h.inflow.count > 0;
    Frame f;
    float tLow = h.outflow.startTime, tHigh = h.outflow.timeOf(std::max(h.outflow.count, 1));
    if (withInflow) {
        finiteRange(tLow, tHigh, h.inflow.startTime);
        finiteRange(tLow, tHigh, h.inflow.timeOf(h.inflow.count));
    }
    float qLow = 0.0f, qHigh = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) finiteRange(qLow, qHigh, h.outflow.at(i));
    for (int32_t i = 1; i <= h.inflow.count; ++i) finiteRange(qLow, qHigh, h.inflow.at(i));
    finiteRange(qLow, qHigh, h.peakRate);
    if (!std::isfinite(tLow) || !std::isfinite(tHigh)) tLow = tHigh = 0.0f;
    f.t0 = tLow;
    f.t1 = tHigh > tLow ? tHigh : tLow + 1.0f;
    f.q0 = qLow < 0.0f ? qLow * HEADROOM : 0.0f;
    f.q1 = qHigh > 0.0f ? qHigh * HEADROOM : 1.0f;

    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"560\" viewBox=\"0 0 900 560\" "
           "font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
    out += "<rect width=\"900\" height=\"560\" fill=\"white\"/>\n";
    appendHeading(out, h);
    appendAxes(out, f);
    appendSeries(out, f, h.inflow, "#8a8a8a", "stroke-width=\"2\" stroke-dasharray=\"7 4\"");
    appendSeries(out, f, h.outflow, "#1f5fbf", "stroke-width=\"2.5\"");

    // A hydrograph whose largest ordinate is 0 or its baseflow has no peak to mark: it says so, as the
    // print file does in place of its table.
    float qmax = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) qmax = std::max(qmax, h.outflow.at(i));
    if (qmax == 0.0f || qmax == h.baseflow) {
        std::string note = "The hydrograph contains no flow";
        if (h.baseflow > 0.0f) {
            note = "The hydrograph is all baseflow (";
            appendFixed(note, h.baseflow, 2);
            note += " cfs)";
        }
        appendText(out, (LEFT + RIGHT) / 2.0f, (TOP + BOTTOM) / 2.0f, "middle", note, "font-size=\"15\"");
        appendLegend(out, withInflow, false);
        out += "</svg>\n";
        return;
    }

    // The main peak, with its rate and time as the peak table prints them.
    const float px = f.x(h.peakTime);
    const float py = f.y(h.peakRate);
    out += "<circle";
    appendAttribute(out, "cx", px);
    appendAttribute(out, "cy", py);
    out += " r=\"5\" fill=\"";
    out += PEAK_COLOUR;
    out += "\"/>\n";
    std::string label = "Peak ";
    appendFixed(label, h.peakRate, 2);
    label += " cfs at ";
    appendFixed(label, h.peakTime, 2);
    label += " h";
    const bool leftOfPeak = px > (LEFT + RIGHT) / 2.0f;
    appendText(out, leftOfPeak ? px - 10.0f : px + 10.0f, std::max(py - 8.0f, TOP + 14.0f),
               leftOfPeak ? "end" : "start", label, "fill=\"#c0392b\" font-weight=\"bold\"");
    appendLegend(out, withInflow, true);
    out += "</svg>\n";
}

}  // namespace floodrun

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
#include "floodrun/output/plot_canvas.h"

namespace floodrun {

namespace {

constexpr float WIDTH = 900.0f;
constexpr float LEFT = 90.0f;  // the plot area
constexpr float RIGHT = 870.0f;
constexpr float TOP = 80.0f;
constexpr float BOTTOM = 480.0f;
constexpr float HEADROOM = 1.08f;          // the discharge axis reaches a little above the peak
constexpr float ELEVATION_MARGIN = 0.08f;  // the elevation axis reaches this share of its range beyond it
constexpr int32_t TIME_TICKS = 10;
constexpr int32_t VALUE_TICKS = 8;
constexpr const char* PEAK_COLOUR = "#c0392b";
constexpr const char* OUTFLOW_COLOUR = "#1f5fbf";
constexpr const char* OUTFLOW_STYLE = "stroke-width=\"2.5\"";
constexpr const char* INFLOW_COLOUR = "#8a8a8a";
constexpr const char* INFLOW_STYLE = "stroke-width=\"2\" stroke-dasharray=\"7 4\"";

// The legend: a box of rows, each a sample of a line or the peak marker and its word.
constexpr float LEGEND_WIDTH = 150.0f;
constexpr float LEGEND_ROW = 20.0f;
constexpr float LEGEND_PADDING = 4.0f;
constexpr float LEGEND_MARGIN = 8.0f;  // from the frame of the plot area
constexpr int32_t LEGEND_SLIDES = 8;   // positions tried along the top and the bottom when no corner is free
// A share of the legend over the peak marker or its label costs more than any number of line pieces.
constexpr float COVERS_PEAK = 1.0e6f;

std::string_view operationWord(int32_t operation) {
    static constexpr std::string_view NAMES[] = {"RUNOFF", "RESVOR", "REACH", "ADDHYD", "SAVMOV", "DIVERT"};
    return (operation >= 1 && operation <= 6) ? NAMES[operation - 1] : std::string_view("OPERATION");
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
Box legendPlace(const Legend& legend, const Frame& f, const Series& main, const Series& inflow, const PeakMark& peak) {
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

}  // namespace

void hydrographSvg(const HydrographExport& h, std::string& out) {
    const Series none;
    const Series& inflow = h.inflow.count > 0 ? h.inflow : none;
    Frame f;
    timeRange(f, h.outflow, inflow);
    float qLow = 0.0f, qHigh = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) widenRange(qLow, qHigh, h.outflow.at(i));
    for (int32_t i = 1; i <= inflow.count; ++i) widenRange(qLow, qHigh, inflow.at(i));
    widenRange(qLow, qHigh, h.peakRate);
    f.v0 = qLow < 0.0f ? qLow * HEADROOM : 0.0f;
    f.v1 = qHigh > 0.0f ? qHigh * HEADROOM : 1.0f;

    appendStart(out);
    appendHeading(out, h, "");
    appendAxes(out, f, "Discharge (cfs)", TIME_TICKS, VALUE_TICKS);
    if (f.v0 < 0.0f) appendLine(out, LEFT, f.y(0.0f), RIGHT, f.y(0.0f), "stroke=\"black\"");
    appendSeries(out, f, inflow, INFLOW_COLOUR, INFLOW_STYLE);
    appendSeries(out, f, h.outflow, OUTFLOW_COLOUR, OUTFLOW_STYLE);

    Legend legend{inflow.count > 0 ? "Outflow" : "Hydrograph", inflow.count > 0, true};
    // A hydrograph whose largest ordinate is 0 or its baseflow has no peak to mark: it says so, as the
    // print file does in place of its table.
    float qmax = 0.0f;
    for (int32_t i = 1; i <= h.outflow.count; ++i) qmax = std::max(qmax, h.outflow.at(i));
    PeakMark peak;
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
        appendPeakMark(out, peak, PEAK_COLOUR);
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
    if (peakShown) widenRange(low, high, h.peakElevation);
    const float margin = high > low ? (high - low) * ELEVATION_MARGIN : 1.0f;
    f.v0 = low - margin;
    f.v1 = high + margin;
    if (!(f.v1 > f.v0) || !std::isfinite(f.v1 - f.v0)) {
        f.v0 = 0.0f;
        f.v1 = 1.0f;
    }

    appendStart(out);
    appendHeading(out, h, ", water-surface elevation");
    appendAxes(out, f, "Elevation (feet)", TIME_TICKS, VALUE_TICKS);
    appendSeries(out, f, stage, OUTFLOW_COLOUR, OUTFLOW_STYLE);
    Legend legend{"Elevation", false, peakShown};
    PeakMark peak;
    if (peakShown) {
        std::string label = "Peak ";
        appendFixed(label, h.peakElevation, 2);
        label += " ft at ";
        appendFixed(label, h.peakTime, 2);
        label += " h";
        peak = peakAt(f, h.peakTime, h.peakElevation, std::move(label));
        appendPeakMark(out, peak, PEAK_COLOUR);
    }
    appendLegend(out, legend, legendPlace(legend, f, stage, Series{}, peak));
    out += "</svg>\n";
}

}  // namespace floodrun

// The plots of the HTML report: at each place every hydrograph overlaid (colour and peak marker by
// alternate, line pattern by storm, line width by operation), each peak marked and, where there is
// room, labelled with its value; the legend beside the plot area, so that it never hides a peak.
#include <algorithm>
#include <cmath>

#include "floodrun/output/export_svg.h"
#include "floodrun/output/export_svg_text.h"
#include "floodrun/output/plot_canvas.h"
#include "floodrun/output/report_parts.h"
#include "floodrun/output/report_text.h"
#include "platform/table.h"

namespace floodrun {

namespace {

constexpr float WIDTH = 900.0f;
constexpr PlotArea AREA{80.0f, 680.0f, 46.0f, 346.0f};
constexpr float HEIGHT = 410.0f;  // at least: a long legend makes the picture taller
constexpr float LEGEND_LEFT = 700.0f;
constexpr float LEGEND_ROW = 17.0f;
constexpr float HEADROOM = 1.08f;          // the discharge axis reaches a little above the highest peak
constexpr float ELEVATION_MARGIN = 0.08f;  // the elevation axis reaches this share of its range beyond it
constexpr int32_t TIME_TICKS = 10;
constexpr int32_t VALUE_TICKS = 6;
constexpr float THINNING = 0.35f;              // picture units: well below what a screen or a printer shows
constexpr float LABEL_CHARACTER_WIDTH = 6.2f;  // of an 11 px label
constexpr float LABEL_HEIGHT = 11.0f;
constexpr float MARKER = 4.5f;

// Colours that stay apart for readers with any common colour-vision deficiency, dark and light in
// turn so that neighbours differ in grey print too; the markers and line patterns tell them apart
// where the colours do not.
constexpr std::string_view COLOURS[] = {"#0072B2", "#E69F00", "#000000", "#56B4E9", "#D55E00", "#009E73", "#CC79A7"};
constexpr std::string_view DASHES[] = {"", "9 4", "2 3", "12 3 3 3", "5 5", "1 5", "16 4 2 4 2 4"};
constexpr float WIDTHS[] = {2.0f, 3.8f, 1.0f, 2.9f, 1.5f, 4.6f};
// The peak markers: circle, square, triangle, diamond, triangle down, centred on the peak.
constexpr std::string_view SHAPES[] = {"M-4.5 0a4.5 4.5 0 1 0 9 0a4.5 4.5 0 1 0 -9 0Z", "M-4.5 -4.5H4.5V4.5H-4.5Z",
                                       "M0 -5.5L5 4.5H-5Z", "M0 -5.5L5.5 0L0 5.5L-5.5 0Z", "M0 5.5L5 -4.5H-5Z"};

// Where a value stands among the distinct values of the place, in ascending order.
size_t rankOf(const std::vector<int32_t>& values, int32_t v) {
    return static_cast<size_t>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
}

void addDistinct(std::vector<int32_t>& values, int32_t v) {
    const auto at = std::lower_bound(values.begin(), values.end(), v);
    if (at == values.end() || *at != v) values.insert(at, v);
}

// The operation key of a curve: its operation, the diverted output of a DIVERT apart.
int32_t operationKey(const ReportCurve& c) { return c.operation * 2 + (c.diverted ? 1 : 0); }

std::string operationText(int32_t key) {
    std::string text(operationWord(key / 2));
    if (key % 2 == 1) text += " (diverted)";
    return text;
}

struct Styles {
    std::vector<int32_t> alternates, storms, operations;
    std::vector<std::string> stormIds;  // the COMPUT record ID of each storm, as first reported
    explicit Styles(const std::vector<const ReportCurve*>& curves) {
        for (const ReportCurve* c : curves) {
            addDistinct(alternates, c->alternate);
            addDistinct(storms, c->storm);
            addDistinct(operations, operationKey(*c));
        }
        stormIds.resize(storms.size());
        for (const ReportCurve* c : curves) {
            std::string& id = stormIds[rankOf(storms, c->storm)];
            if (id.empty()) id = c->stormId;
        }
    }
    size_t colour(const ReportCurve& c) const { return rankOf(alternates, c.alternate) % std::size(COLOURS); }
    size_t shape(const ReportCurve& c) const { return rankOf(alternates, c.alternate) % std::size(SHAPES); }
    size_t dash(const ReportCurve& c) const { return rankOf(storms, c.storm) % std::size(DASHES); }
    size_t width(const ReportCurve& c) const {
        return operations.size() > 1 ? rankOf(operations, operationKey(c)) % std::size(WIDTHS) : 0;
    }
    size_t legendRows() const {
        return 1 + alternates.size() + 1 + storms.size() + (operations.size() > 1 ? 1 + operations.size() : 0);
    }
};

// The classes of a line: colour, pattern and width, styled once by the page (appendPlotStyle), so that
// each of many thousand lines costs a few bytes.
// `kind` is "curve" for a hydrograph, "sample" for the legend's.
void appendLineClasses(std::string& out, std::string_view kind, std::string_view colour, size_t dash, size_t width) {
    out += "class=\"";
    out += kind;
    out += ' ';
    out += colour;
    out += " s" + std::to_string(dash) + " o" + std::to_string(width) + '"';
}

std::string colourClass(size_t k) { return "a" + std::to_string(k); }

// A peak marker: the page's symbol of the shape, at (x, y), in the colour of the alternate.
void appendMarker(std::string& out, size_t shape, float x, float y, size_t colour) {
    out += "<use class=\"peak a" + std::to_string(colour) + "\" href=\"#mk" + std::to_string(shape) + "\"";
    appendAttribute(out, "x", x);
    appendAttribute(out, "y", y);
    out += "/>\n";
}

// What a curve is: "alternate 1, storm 2 (100-YR), pass 1, RUNOFF".
std::string curveName(const ReportCurve& c) {
    std::string name = "alternate " + std::to_string(c.alternate) + ", storm " + std::to_string(c.storm);
    if (!c.stormId.empty()) name += " (" + c.stormId + ")";
    name += ", pass " + std::to_string(c.pass) + ", " + operationText(operationKey(c));
    return name;
}

// The labels of the peaks: the highest first, each beside its marker where it overlaps no label or
// marker already placed and stays inside the plot area; a peak without room keeps its marker only
// (the description and the table of peaks give every value).
struct Label {
    Box box;
    float x = 0.0f, y = 0.0f;
    std::string_view anchor;
    std::string text;
};

std::vector<Label> placeLabels(const std::vector<std::pair<float, float>>& markers,
                               const std::vector<std::string>& texts, const std::vector<size_t>& order) {
    std::vector<Box> taken;
    for (const auto& [x, y] : markers) taken.push_back({x - MARKER, y - MARKER, x + MARKER, y + MARKER});
    std::vector<Label> labels;
    std::vector<size_t> labelled;
    for (size_t k : order) {
        const float x = markers[k].first;
        const float y = markers[k].second;
        // Peaks of coinciding hydrographs are labelled once.
        if (std::any_of(labelled.begin(), labelled.end(), [&](size_t j) {
                return texts[j] == texts[k] && std::fabs(markers[j].first - x) < 2.0f &&
                       std::fabs(markers[j].second - y) < 2.0f;
            }))
            continue;
        const float w = LABEL_CHARACTER_WIDTH * static_cast<float>(texts[k].size());
        const Box candidates[] = {{x + 7.0f, y - 6.0f - LABEL_HEIGHT, x + 7.0f + w, y - 6.0f},
                                  {x - 7.0f - w, y - 6.0f - LABEL_HEIGHT, x - 7.0f, y - 6.0f},
                                  {x + 7.0f, y + 6.0f, x + 7.0f + w, y + 6.0f + LABEL_HEIGHT},
                                  {x - 7.0f - w, y + 6.0f, x - 7.0f, y + 6.0f + LABEL_HEIGHT},
                                  {x - w / 2.0f, y - 8.0f - LABEL_HEIGHT, x + w / 2.0f, y - 8.0f}};
        for (const Box& b : candidates) {
            if (b.x0 < AREA.left + 2.0f || b.x1 > AREA.right - 2.0f || b.y0 < AREA.top + 2.0f ||
                b.y1 > AREA.bottom - 2.0f)
                continue;
            bool free = true;
            for (const Box& t : taken)
                if (t.meets(b)) {
                    free = false;
                    break;
                }
            if (!free) continue;
            taken.push_back(b);
            labelled.push_back(k);
            labels.push_back({b, b.x0, b.y1 - 2.0f, "start", texts[k]});
            break;
        }
    }
    return labels;
}

// The legend of what the plot shows: the alternates, storms and operations of `plotted` only, in the
// styles of the place, so that the discharge and elevation plots of a place agree.
void appendLegend(std::string& out, const Styles& styles, const Styles& shown) {
    out += "<g class=\"legend\" font-size=\"11\">\n";
    float y = AREA.top + 4.0f;
    auto heading = [&](std::string_view text) {
        appendText(out, LEGEND_LEFT, y + 4.0f, "start", text, "font-weight=\"bold\"");
        y += LEGEND_ROW;
    };
    auto sample = [&](std::string_view colour, size_t dash, size_t width) {
        out += "<path ";
        appendLineClasses(out, "sample", colour, dash, width);
        out += " d=\"M";
        appendCoordinate(out, LEGEND_LEFT);
        out += ' ';
        appendCoordinate(out, y);
        out += "h34\"/>\n";
    };
    heading("Alternate (colour, marker)");
    for (size_t k = 0; k < styles.alternates.size(); ++k) {
        if (!std::binary_search(shown.alternates.begin(), shown.alternates.end(), styles.alternates[k])) continue;
        sample(colourClass(k % std::size(COLOURS)), 0, 0);
        appendMarker(out, k % std::size(SHAPES), LEGEND_LEFT + 17.0f, y, k % std::size(COLOURS));
        appendText(out, LEGEND_LEFT + 42.0f, y + 4.0f, "start", "Alternate " + std::to_string(styles.alternates[k]));
        y += LEGEND_ROW;
    }
    heading("Storm (line pattern)");
    for (size_t k = 0; k < styles.storms.size(); ++k) {
        if (!std::binary_search(shown.storms.begin(), shown.storms.end(), styles.storms[k])) continue;
        sample("grey", k % std::size(DASHES), 0);
        std::string text = "Storm " + std::to_string(styles.storms[k]);
        if (!styles.stormIds[k].empty()) {
            text += " (";
            appendEscaped(text, styles.stormIds[k]);
            text += ')';
        }
        appendText(out, LEGEND_LEFT + 42.0f, y + 4.0f, "start", text);
        y += LEGEND_ROW;
    }
    if (styles.operations.size() > 1) {
        heading("Operation (line width)");
        for (size_t k = 0; k < styles.operations.size(); ++k) {
            if (!std::binary_search(shown.operations.begin(), shown.operations.end(), styles.operations[k])) continue;
            sample("grey", 0, k % std::size(WIDTHS));
            appendText(out, LEGEND_LEFT + 42.0f, y + 4.0f, "start", operationText(styles.operations[k]));
            y += LEGEND_ROW;
        }
    }
    out += "</g>\n";
}

struct Plotted {
    const ReportCurve* curve = nullptr;
    Series series;
    float peakTime = 0.0f;
    float peakValue = 0.0f;
};

// One plot of the place: discharges or elevations of the curves given, with the peaks.
void appendPlot(std::string& out, const std::string& id, const std::string& title, std::string_view valueLabel,
                std::string_view unit, const std::vector<Plotted>& plotted, const Styles& styles, bool fromZero) {
    Frame f;
    f.area = AREA;
    bool anyTime = false;
    float low = 0.0f, high = 0.0f;
    bool anyValue = false;
    for (const Plotted& p : plotted) {
        if (p.series.count > 0) {
            const float start = p.series.startTime, end = p.series.timeOf(p.series.count);
            if (std::isfinite(start) && std::isfinite(end)) {
                f.t0 = anyTime ? std::min(f.t0, start) : start;
                f.t1 = anyTime ? std::max(f.t1, end) : end;
                anyTime = true;
            }
        }
        for (int32_t i = 1; i <= p.series.count; ++i) {
            const float v = p.series.at(i);
            if (!std::isfinite(v)) continue;
            low = anyValue ? std::min(low, v) : v;
            high = anyValue ? std::max(high, v) : v;
            anyValue = true;
        }
        if (std::isfinite(p.peakValue) && anyValue) {
            low = std::min(low, p.peakValue);
            high = std::max(high, p.peakValue);
        }
    }
    if (!anyTime) f.t0 = 0.0f, f.t1 = 1.0f;
    if (!(f.t1 > f.t0)) f.t1 = f.t0 + 1.0f;
    if (fromZero) {
        f.v0 = low < 0.0f ? low * HEADROOM : 0.0f;
        f.v1 = high > 0.0f ? high * HEADROOM : 1.0f;
    } else {
        const float margin = high > low ? (high - low) * ELEVATION_MARGIN : 1.0f;
        f.v0 = low - margin;
        f.v1 = high + margin;
    }
    if (!(f.v1 > f.v0) || !std::isfinite(f.v1 - f.v0)) f.v0 = 0.0f, f.v1 = 1.0f;

    const float height = std::max(HEIGHT, AREA.top + 8.0f + LEGEND_ROW * static_cast<float>(styles.legendRows()));
    out += "<svg role=\"img\" aria-labelledby=\"";
    out += id;
    out += "-t ";
    out += id;
    out += "-d\" width=\"900\" height=\"";
    appendFixed(out, height, 0);
    out += "\" viewBox=\"0 0 900 ";
    appendFixed(out, height, 0);
    out += "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n<title id=\"";
    out += id;
    out += "-t\">";
    appendHtml(out, title);
    out += "</title>\n<desc id=\"";
    out += id;
    out += "-d\">";
    for (const Plotted& p : plotted) {
        std::string line = curveName(*p.curve) + ": peak ";
        appendFixed(line, p.peakValue, 2);
        line += ' ';
        line += unit;
        line += " at ";
        appendFixed(line, p.peakTime, 2);
        line += " h. ";
        appendHtml(out, line);
    }
    out += "</desc>\n<rect width=\"900\" height=\"";
    appendFixed(out, height, 0);
    out += "\" fill=\"white\"/>\n";
    std::string shownTitle;
    appendEscaped(shownTitle, title);
    appendText(out, WIDTH / 2.0f, 24.0f, "middle", shownTitle, "font-size=\"15\" font-weight=\"bold\"");
    appendAxes(out, f, valueLabel, TIME_TICKS, VALUE_TICKS);
    if (f.v0 < 0.0f) appendLine(out, AREA.left, f.y(0.0f), AREA.right, f.y(0.0f), "stroke=\"black\"");

    std::string attributes;
    for (const Plotted& p : plotted) {
        attributes.clear();
        appendLineClasses(attributes, "curve", colourClass(styles.colour(*p.curve)), styles.dash(*p.curve),
                          styles.width(*p.curve));
        appendThinnedSeries(out, f, p.series, attributes, THINNING);
    }
    std::vector<std::pair<float, float>> markers;
    std::vector<std::string> texts;
    std::vector<size_t> order;
    for (const Plotted& p : plotted) {
        markers.push_back({f.x(p.peakTime), f.y(p.peakValue)});
        std::string text;
        appendFixed(text, p.peakValue, 2);
        texts.push_back(std::move(text));
        order.push_back(order.size());
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return plotted[a].peakValue > plotted[b].peakValue; });
    for (size_t k = 0; k < plotted.size(); ++k)
        appendMarker(out, styles.shape(*plotted[k].curve), markers[k].first, markers[k].second,
                     styles.colour(*plotted[k].curve));
    for (const Label& l : placeLabels(markers, texts, order))
        appendText(out, l.x, l.y, l.anchor, l.text, "class=\"value\" font-size=\"11\" fill=\"#222\"");
    std::vector<const ReportCurve*> curves;
    for (const Plotted& p : plotted) curves.push_back(p.curve);
    appendLegend(out, styles, Styles(curves));
    out += "</svg>\n";
}

}  // namespace

void appendPlotStyle(std::string& out) {
    out +=
        "path.curve,path.sample{fill:none;stroke-width:2px}.grey{stroke:#444}use.peak{stroke:white;stroke-width:1px}";
    for (size_t k = 0; k < std::size(COLOURS); ++k) {
        out += ".a" + std::to_string(k) + "{stroke:";
        out += COLOURS[k];
        out += ";fill:";
        out += COLOURS[k];
        out += '}';
    }
    for (size_t k = 1; k < std::size(DASHES); ++k) {
        out += ".s" + std::to_string(k) + "{stroke-dasharray:";
        out += DASHES[k];
        out += '}';
    }
    for (size_t k = 0; k < std::size(WIDTHS); ++k) {
        out += "path.o" + std::to_string(k) + "{stroke-width:";
        appendFixed(out, WIDTHS[k], 1);
        out += "px}";
    }
    out += '\n';
}

void appendPlotSymbols(std::string& out) {
    out += "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\"><defs>";
    for (size_t k = 0; k < std::size(SHAPES); ++k) {
        out += "<path id=\"mk" + std::to_string(k) + "\" d=\"";
        out += SHAPES[k];
        out += "\"/>";
    }
    out += "</defs></svg>\n";
}

void appendPlacePlots(std::string& out, const ReportJob& job, const ReportPlace& place, const std::string& id) {
    const Styles styles(place.curves);
    const std::string where =
        "Job " + std::to_string(job.number) + ", " + placeName(place.crossSection, place.structure);
    std::vector<Plotted> discharges, elevations;
    for (const ReportCurve* c : place.curves) {
        const Series flow{c->outflow.data(), static_cast<int32_t>(c->outflow.size()), c->startTime, c->timeIncrement};
        discharges.push_back({c, flow, c->peakTime, c->peakRate});
        if (!c->elevations.empty())
            elevations.push_back({c,
                                  Series{c->elevations.data(), static_cast<int32_t>(c->elevations.size()), c->startTime,
                                         c->timeIncrement},
                                  c->peakTime, c->peakElevation});
    }
    const std::string count =
        std::to_string(discharges.size()) + (discharges.size() == 1 ? " hydrograph" : " hydrographs");
    out += "<div class=\"plots\">\n<figure class=\"discharge\">\n";
    appendPlot(out, id + "-q", where + ": discharge, " + count, "Discharge (cfs)", "cfs", discharges, styles, true);
    out += "</figure>\n";
    if (!elevations.empty()) {
        out += "<figure class=\"elevation\">\n";
        appendPlot(out, id + "-e", where + ": water-surface elevation", "Elevation (feet)", "ft", elevations, styles,
                   false);
        out += "</figure>\n";
    }
    out += "</div>\n";
}

void appendRatingPlot(std::string& out, int32_t jobNumber, const ReportRating& rating) {
    platform::Table<float, MAX_RATING_POINTS> discharge{}, endArea{}, exponent{};
    const int32_t count = std::min(static_cast<int32_t>(rating.discharge.size()), MAX_RATING_POINTS);
    for (int32_t k = 1; k <= count; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        discharge[k] = rating.discharge[i];
        endArea[k] = rating.endArea[i];
        exponent[k] = rating.exponent[i];
    }
    CrossSectionPlot x;
    x.jobNumber = jobNumber;
    x.section = rating.section;
    x.pointCount = count;
    x.discharge = &discharge;
    x.endArea = &endArea;
    x.exponent = &exponent;
    x.bankfullDischarge = rating.bankfullDischarge;
    x.bankfullArea = rating.bankfullArea;
    crossSectionSvg(x, out, true);
}

}  // namespace floodrun

// Summary tables 1 to 4 of a job as HTML tables with the units in their headings and the numbers as
// the print file prints them (the same field widths and decimals, the same flags), and the table of
// peaks per alternate and storm beside the plots of a place.
#include <algorithm>
#include <map>

#include "floodrun/output/report_parts.h"
#include "floodrun/output/report_text.h"

namespace floodrun {

namespace {

constexpr float TRUNCATION_PERCENT = 10.0f;  // Pt above this: the REACH inflow volume is flagged
constexpr float LENGTH_FACTOR_LIMIT = 1.0f;  // K* above this is outside the acceptable limits
constexpr float COEFFICIENT_LIMIT = 0.667f;  // and so is C above this

using Field = layout::Layout;

// The flag goes inside the cell, directly after the trimmed number and without escaping, so
// callers may pass only text that is already fit for HTML, such as the literals "*" and "?".
void cell(std::string& out, const Field& field, float value, std::string_view flag = "") {
    out += "<td>";
    appendPrinted(out, field, value);
    out += flag;
    out += "</td>";
}

void cell(std::string& out, const Field& field, int32_t value) {
    out += "<td>";
    appendPrinted(out, field, value);
    out += "</td>";
}

// Unlike the number cells, the text goes through appendHtml, since a name from the deck may hold
// markup characters or letters above ASCII.
void textCell(std::string& out, std::string_view text) {
    out += "<td class=\"t\">";
    appendHtml(out, text);
    out += "</td>";
}

// The heading row: each entry a name and, after '|', its unit.
void headings(std::string& out, std::initializer_list<std::string_view> names) {
    // Opens the tbody that the rows go into; tableEnd closes it. The calls must therefore run
    // tableStart, headings, rows, tableEnd.
    out += "<thead><tr>";
    for (std::string_view n : names) {
        const size_t bar = n.find('|');
        out += "<th>";
        // Without a '|', bar is npos and substr returns the whole entry; "Peak time|hr" gives
        // "Peak time" with "(hr)" on a second line.
        appendHtml(out, n.substr(0, bar));
        if (bar != std::string_view::npos) {
            out += "<br><span class=\"unit\">(";
            appendHtml(out, n.substr(bar + 1));
            out += ")</span>";
        }
        out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
}

// Caption and note are appended as they are because they carry entities such as &ndash;; escaping
// them would show the entity's letters on the page. The id is not escaped either.
void tableStart(std::string& out, const std::string& id, std::string_view caption, std::string_view note) {
    out += "<section class=\"summary\" id=\"";
    out += id;
    out += "\">\n<h4>";
    out += caption;
    out += "</h4>\n";
    if (!note.empty()) {
        out += "<p class=\"note\">";
        out += note;
        out += "</p>\n";
    }
    out += "<div class=\"scroll\"><table class=\"sortable\">\n";
}

void tableEnd(std::string& out) { out += "</tbody></table></div>\n</section>\n"; }

// The sign tells the two kinds of place apart: 20 gives "XSECTION 20" and -5 gives "STRUCTURE 5".
// appendPlacePeaks builds its search key by the same rule.
std::string identifierText(int32_t identifier) {
    return identifier >= 0 ? "XSECTION " + std::to_string(identifier) : "STRUCTURE " + std::to_string(-identifier);
}

// Writes one row per operation in the order of job.table1, and nothing at all, not even the
// section, when that is empty. The cells of a row must follow the order of the headings, since
// only position ties a value to its column.
void table1(std::string& out, const ReportJob& job, const std::string& id) {
    // The field width does not show as padding, because appendPrinted drops the blanks. It still
    // decides when a value becomes asterisks: F9.2 has room for 999999.99 but not for 1000000.00.
    static constexpr const auto& area = layout::compiled<"(F9.2)">;
    static constexpr const auto& number = layout::compiled<"(I7)">;
    static constexpr const auto& increment = layout::compiled<"(F8.2)">;
    static constexpr const auto& begin = layout::compiled<"(F8.1)">;
    static constexpr const auto& amount = layout::compiled<"(F9.2)">;
    static constexpr const auto& elevation = layout::compiled<"(F11.2)">;
    static constexpr const auto& time = layout::compiled<"(F10.2)">;
    static constexpr const auto& rate = layout::compiled<"(F11.2)">;
    static constexpr const auto& csm = layout::compiled<"(F10.1)">;
    if (job.table1.empty()) return;
    tableStart(out, id + "-table1", "Summary table 1 &ndash; selected results in the order performed",
               "A star (*) after the peak time and rate marks a flat-top hydrograph, a question mark (?) a "
               "hydrograph whose peak is its last point.");
    headings(out, {"Alternate", "Storm", "Section / structure", "Operation", "Drainage area|sq mi", "Rain table",
                   "Antec. moist. cond.", "Main time increment|hr", "Precipitation begin|hr", "Precipitation amount|in",
                   "Precipitation duration|hr", "Runoff amount|in", "Peak elevation|ft", "Peak time|hr",
                   "Peak rate|cfs", "Peak rate|csm"});
    for (const ReportOperationRow& row : job.table1) {
        const OperationSummaryRecord& r = row.record;
        // Any peak kind other than these two leaves the flag empty. The same flag is put after
        // both the peak time and the peak rate in cfs, but not after the rate in csm.
        const std::string_view flag = r.mainPeakKind == PeakKind::FlatTop           ? "*"
                                      : r.mainPeakKind == PeakKind::LargestOrdinate ? "?"
                                                                                    : "";
        out += "<tr>";
        cell(out, number.view(), r.alternate);
        cell(out, number.view(), r.storm);
        textCell(out, identifierText(r.identifier));
        textCell(out, operationWord(r.operation));
        cell(out, area.view(), r.drainageArea);
        cell(out, number.view(), r.rainTable);
        cell(out, number.view(), r.antecedentMoisture);
        cell(out, increment.view(), r.mainTimeIncrement);
        cell(out, begin.view(), r.startTime);
        cell(out, amount.view(), r.totalRainfall);
        cell(out, amount.view(), r.stormDuration);
        cell(out, amount.view(), r.runoffVolume);
        // No rating elevation: the print file shows dashes.
        if (r.mainPeakElevation == 0.0f) out += "<td>---</td>";
        else cell(out, elevation.view(), r.mainPeakElevation);
        cell(out, time.view(), r.mainPeakTime, flag);
        cell(out, rate.view(), r.mainPeakRate, flag);
        // The rate per square mile is taken from the row, not from the record that supplies the
        // other cells.
        cell(out, csm.view(), row.csm);
        out += "</tr>\n";
    }
    tableEnd(out);
}

void table2(std::string& out, const ReportJob& job, const std::string& id) {
    static constexpr const auto& number = layout::compiled<"(I7)">;
    static constexpr const auto& rate = layout::compiled<"(I8)">;
    static constexpr const auto& time = layout::compiled<"(F6.1)">;
    static constexpr const auto& base = layout::compiled<"(I4)">;
    static constexpr const auto& volume = layout::compiled<"(F5.2)">;
    static constexpr const auto& increment = layout::compiled<"(F6.2)">;
    static constexpr const auto& passes = layout::compiled<"(I5)">;
    static constexpr const auto& coefficientX = layout::compiled<"(G10.3)">;
    static constexpr const auto& smallOrLargeX = layout::compiled<"(F5.3)">;
    static constexpr const auto& ratio = layout::compiled<"(F7.3)">;
    if (job.table2.empty()) return;
    tableStart(out, id + "-table2", "Summary table 2 &ndash; modified att-kin reach routings",
               "A star (*) after the volume marks an inflow hydrograph truncated above base + 10% of its peak; "
               "a question mark (?) after C marks parameters outside the acceptable limits.");
    headings(out, {"Alternate",
                   "Storm",
                   "Cross section",
                   "Reach length|ft",
                   "Inflow peak|cfs",
                   "Inflow time|hr",
                   "Outflow peak|cfs",
                   "Outflow time|hr",
                   "Outflow + interv. area peak|cfs",
                   "Outflow + interv. area time|hr",
                   "Baseflow|cfs",
                   "Volume above base|in",
                   "Main time increment|hr",
                   "Iterations",
                   "Coefficient X",
                   "Power M",
                   "Length factor K*",
                   "Peak ratio Q*",
                   "S/Q at peak|sec",
                   "Att-kin coeff. C",
                   "Storage travel time|hr",
                   "Kinematic travel time|hr"});
    for (const ReachSummaryRecord& r : job.table2) {
        out += "<tr>";
        cell(out, number.view(), r.alternate);
        cell(out, number.view(), r.storm);
        cell(out, number.view(), r.crossSection);
        cell(out, number.view(), wholeNumber(r.reachLength));
        cell(out, rate.view(), wholeNumber(r.inflowPeak));
        cell(out, time.view(), r.inflowPeakTime);
        cell(out, rate.view(), wholeNumber(r.outflowPeak));
        cell(out, time.view(), r.outflowPeakTime);
        // The test is on the rounded peak: 0.4 becomes 0 and gives dashes, while 0.5 becomes 1 and
        // is printed. Both branches write two cells, which keeps the later columns under their
        // headings.
        if (wholeNumber(r.combinedPeak) > 0) {
            cell(out, rate.view(), wholeNumber(r.combinedPeak));
            cell(out, time.view(), r.combinedPeakTime);
        } else {
            out += "<td>---</td><td>---</td>";
        }
        // A negative baseflow marks a triangular baseflow hydrograph with zero baseflow.
        if (r.baseflow < 0.0f) out += "<td>TRIANGLE</td>";
        else cell(out, base.view(), wholeNumber(r.baseflow));
        // The percentage itself has no column; it shows only through the star. The comparison is
        // strict, so exactly 10 percent is not flagged.
        cell(out, volume.view(), r.inflowVolume, r.endFlowPercent > TRUNCATION_PERCENT ? "*" : "");
        cell(out, increment.view(), r.mainTimeIncrement);
        cell(out, passes.view(), r.routingPasses);
        // From 0.1 up to 1000, G10.3 prints three significant digits in plain notation, and the
        // blanks it leaves behind the number are trimmed. Below that it would change to exponent
        // form, so 0.05 is printed by F5.3 as 0.050.
        if (r.coefficientX >= 0.1f && r.coefficientX < 1000.0f) cell(out, coefficientX.view(), r.coefficientX);
        else cell(out, smallOrLargeX.view(), r.coefficientX);
        cell(out, increment.view(), r.exponentM);
        cell(out, ratio.view(), r.lengthFactor);
        cell(out, ratio.view(), r.peakRatio);
        cell(out, number.view(), wholeNumber(r.travelParameter));
        // Either limit alone sets the mark, which stands after C even when K* is the cause: K* 1.2
        // with C 0.50 prints "0.50?". The test uses the unrounded C, so 0.667 prints as "0.67" and
        // 0.668 as "0.67?".
        const bool outside = r.lengthFactor > LENGTH_FACTOR_LIMIT || r.attKinCoefficient > COEFFICIENT_LIMIT;
        cell(out, volume.view(), r.attKinCoefficient, outside ? "?" : "");
        cell(out, increment.view(), r.storagePeakTravel);
        cell(out, increment.view(), r.kinematicPeakTravel);
        out += "</tr>\n";
    }
    tableEnd(out);
}

// Table 3 or 4: one row per place (or point) and alternate, one column per storm of the job.
void peakTable(std::string& out, const std::vector<ReportPeakRow>& rows, const std::string& id, bool points,
               std::string_view caption) {
    static constexpr const auto& number = layout::compiled<"(I7)">;
    static constexpr const auto& sectionArea = layout::compiled<"(F13.2)">;
    static constexpr const auto& pointArea = layout::compiled<"(F9.2)">;
    static constexpr const auto& peak = layout::compiled<"(F10.2)">;
    if (rows.empty()) return;
    tableStart(out, id, caption, "");
    out += "<thead><tr><th>";
    out += points ? "Intermediate point" : "Section / structure";
    out += "</th><th>Drainage area<br><span class=\"unit\">(sq mi)</span></th><th>Alternate</th>";
    // The storm columns are taken from the first row only, and the cells below are written by
    // position. Each row must therefore hold its peaks for the same storms in the same order as
    // the first.
    for (int32_t storm : rows.front().storms) {
        out += "<th>Storm ";
        out += std::to_string(storm);
        out += "<br><span class=\"unit\">(cfs)</span></th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const ReportPeakRow& r : rows) {
        out += "<tr>";
        // Points are known by name and the places of table 3 by signed identifier; the points
        // argument also selects the heading and the width of the area field.
        textCell(out, points ? r.name : identifierText(r.identifier));
        cell(out, points ? pointArea.view() : sectionArea.view(), r.drainageArea);
        cell(out, number.view(), r.alternate);
        for (float p : r.peaks) cell(out, peak.view(), p);
        out += "</tr>\n";
    }
    tableEnd(out);
}

}  // namespace

// Table 3 is written apart from the other summaries. The suffix added to id keeps the section ids
// distinct when both functions get the same id.
void appendPeakSummary(std::string& out, const ReportJob& job, const std::string& id) {
    peakTable(out, job.table3, id + "-table3", false,
              "Summary table 3 &ndash; discharge at cross sections and structures for all storms and alternates");
}

void appendOtherSummaries(std::string& out, const ReportJob& job, const std::string& id) {
    table1(out, job, id);
    table2(out, job, id);
    peakTable(out, job.table4, id + "-table4", true,
              "Summary table 4 &ndash; discharges at intermediate points for all storms and alternates");
}

// Gathers the peaks of one place into a map by alternate and storm, then writes a row per
// alternate and a row of differences for each alternate after the first. The ordered map puts the
// alternates in ascending number, and a place without peaks gets no table.
void appendPlacePeaks(std::string& out, const ReportJob& job, const ReportPlace& place) {
    static constexpr const auto& peak = layout::compiled<"(F10.2)">;
    static constexpr const auto& percent = layout::compiled<"(F8.1)">;
    // alternate -> storm -> peak: from summary table 3 where the job has it, else the last hydrograph
    // of each alternate and storm at the place, as table 3 would keep it.
    std::map<int32_t, std::map<int32_t, float>> peaks;
    // Table 3 holds structures under negative numbers, so structure 5 is looked up as -5.
    const int32_t identifier = place.crossSection > 0 ? place.crossSection : -place.structure;
    bool fromTable = false;
    for (const ReportPeakRow& r : job.table3) {
        if (r.identifier != identifier) continue;
        fromTable = true;
        // Stops at the shorter of the two lists. A later row for the same alternate and storm
        // replaces the earlier value.
        for (size_t k = 0; k < r.storms.size() && k < r.peaks.size(); ++k) peaks[r.alternate][r.storms[k]] = r.peaks[k];
    }
    // Diverted curves are left out, and each later curve overwrites an earlier one of the same
    // alternate and storm, so the order of place.curves decides which peak remains.
    if (!fromTable)
        for (const ReportCurve* c : place.curves)
            if (!c->diverted) peaks[c->alternate][c->storm] = c->peakRate;
    if (peaks.empty()) return;
    // The columns are the union over all alternates, as they need not have run the same storms:
    // storms 1 and 3 in one and 2 in the next are collected as 1, 3, 2, hence the sort.
    std::vector<int32_t> storms;
    for (const auto& [alternate, row] : peaks)
        for (const auto& [storm, value] : row)
            if (std::find(storms.begin(), storms.end(), storm) == storms.end()) storms.push_back(storm);
    std::sort(storms.begin(), storms.end());

    out += "<table class=\"peaks\"><caption>Peak discharge (cfs)";
    out += fromTable ? ", as summary table 3" : ", of the last hydrograph of each alternate and storm";
    out += "</caption>\n<thead><tr><th></th>";
    for (int32_t s : storms) {
        out += "<th>Storm ";
        out += std::to_string(s);
        out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    // The lowest alternate number is the base of all the differences below.
    const auto& first = peaks.begin()->second;
    for (const auto& [alternate, row] : peaks) {
        out += "<tr><th>Alternate ";
        out += std::to_string(alternate);
        out += "</th>";
        for (int32_t s : storms) {
            const auto at = row.find(s);
            out += "<td>";
            // A storm that this alternate lacks leaves an empty cell, so that the following peaks
            // stay in their columns.
            if (at != row.end()) appendPrinted(out, peak.view(), at->second);
            out += "</td>";
        }
        out += "</tr>\n";
    }
    // The difference of each further alternate from the first, in cfs and in percent of the first.
    for (auto it = std::next(peaks.begin()); it != peaks.end(); ++it) {
        out += "<tr class=\"difference\"><th>Alt. ";
        out += std::to_string(it->first);
        out += " &minus; alt. ";
        out += std::to_string(peaks.begin()->first);
        out += "</th>";
        for (int32_t s : storms) {
            const auto at = it->second.find(s);
            const auto base = first.find(s);
            out += "<td>";
            if (at != it->second.end() && base != first.end()) {
                // Taken from the unrounded peaks, so it can differ in the last decimal from the
                // printed ones: 20.006 less 10.004 prints 10.00, though the peaks show as 20.01
                // and 10.00.
                const float change = at->second - base->second;
                if (change > 0.0f) out += '+';
                appendPrinted(out, peak.view(), change);
                // A base peak of zero has no percentage; the difference in cfs is still shown.
                // With peaks of 200 and 250 the cell reads +50.00 and +25.0 %.
                if (base->second != 0.0f) {
                    out += "<br><span class=\"unit\">";
                    if (change > 0.0f) out += '+';
                    appendPrinted(out, percent.view(), 100.0f * change / base->second);
                    out += " %</span>";
                }
            }
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

}  // namespace floodrun

// Telling the user on standard error what changed a job's results or cancelled it: the RESVOR
// without a structure table, hydrographs cut at the store's capacity, truncated REACH inflows, the cancel.
#include "floodrun/control/notices.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "floodrun/control/setu.h"

namespace floodrun {

namespace {

constexpr float LEVEL_TOLERANCE = 0.005f;  // cfs: an ordinate this close to the baseflow is the baseflow
constexpr float CUT_FRACTION = 0.1f;       // of the peak above baseflow, still running at the end
// It also bounds how far tellUnrouted reads unroutedPlaces, so that array must hold at least slots
// 1 to 5 whatever the count says.
constexpr int32_t PLACES_NAMED = 5;        // places named in the RESVOR line; the rest are counted

std::string number(int32_t value) { return std::to_string(value); }

// Two decimals for any quantity, not just percentages: hours, cfs, square miles and rain depths go
// through it too. snprintf limits the write to the buffer and terminates it, so a value longer
// than 31 characters is cut short rather than written past the end.
std::string percent(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
    return text.data();
}

// "XSECTION 20, ALTERNATE 1, STORM 3": the place as the print file names it.
std::string placeText(const NoticePlace& p) {
    // A positive cross section wins; the structure number is looked at only when the cross section
    // is zero or less. Cross section 0 with structure 3 gives "STRUCTURE 3, ALTERNATE ...".
    std::string text = p.crossSection > 0 ? "XSECTION " + number(p.crossSection) : "STRUCTURE " + number(p.structure);
    return text + ", ALTERNATE " + number(p.alternate) + ", STORM " + number(p.storm);
}

// "structure 3", or "XSECTION 10" for a RESVOR that names no structure.
std::string unroutedPlace(int32_t place) {
    // The sign carries the kind of place: a positive value is a structure number, anything else a
    // negated cross section, so 3 gives "structure 3" and -10 gives "XSECTION 10". ReplacedPass
    // uses the opposite sign convention.
    return place > 0 ? "structure " + number(place) : "XSECTION " + number(-place);
}

// One place gets a sentence that tells a missing table from a missing structure number. Several
// places share one line that lists them.
void tellUnrouted(Run& run, const std::string& job, const JobNotices& n) {
    if (n.unroutedCount == 0) return;
    if (n.unroutedCount == 1) {
        // The places are stored from index 1, as the loop below also assumes.
        const int32_t place = n.unroutedPlaces[1];
        const std::string what = place > 0 ? " has no structure table" : " names no structure";
        // The last two arguments are the cross section and the structure, with 0 for the one that
        // does not apply: place 3 passes (0, 3) and place -10 passes (10, 0).
        run.warn(job + ": RESVOR at " + unroutedPlace(place) + what + "; the hydrograph passes unrouted",
                 place > 0 ? 0 : -place, place > 0 ? place : 0);
        return;
    }
    std::string list;
    // The count can exceed the number of places named, so the loop runs to the smaller of the two.
    const int32_t named = std::min(n.unroutedCount, PLACES_NAMED);
    for (int32_t k = 1; k <= named; ++k) {
        // " and " goes before the last name only when every place is named. Three places read "A,
        // B and C"; with seven, k stops at 5 and never equals the count, so five names are joined
        // by commas and the line below adds " and 2 more".
        if (k > 1) list += k == n.unroutedCount ? " and " : ", ";
        list += unroutedPlace(n.unroutedPlaces[k]);
    }
    if (n.unroutedCount > named) list += " and " + number(n.unroutedCount - named) + " more";
    run.warn(job + ": RESVOR at " + list + " have no structure table; the hydrographs pass unrouted");
}

void tellCut(Run& run, const std::string& job, const JobNotices& n) {
    if (n.cutCount == 0) return;
    const std::string where = n.cutCount == 1 ? "at " : "the first at ";
    const std::string what = n.cutCount == 1 ? " hydrograph" : " hydrographs";
    // The count covers the whole job, but the place in the text and in the last two arguments is
    // that of the first cut alone. The structure is passed as 0 when a cross section is given,
    // matching the choice placeText makes.
    run.warn(job + ": " + number(n.cutCount) + what + " cut at " + number(MAX_POINTS) +
                 " ordinates, the store's capacity (" + where + placeText(n.firstCut) +
                 "): the flow after the last ordinate is lost; a larger main time increment (INCREM) makes room "
                 "for it",
             n.firstCut.crossSection, n.firstCut.crossSection > 0 ? 0 : n.firstCut.structure);
}

// The singular and plural wordings differ only up to the place; the consequence and the advice
// after them are shared. The percentage shown belongs to the first truncated REACH, not to the
// worst one.
void tellTruncated(Run& run, const std::string& job, const JobNotices& n) {
    if (n.truncatedCount == 0) return;
    const std::string first =
        "REACH " + number(n.firstTruncatedReach) + ", " + percent(n.firstTruncatedPercent) + " % of peak";
    const std::string what = n.truncatedCount == 1
                                 ? ": REACH inflow hydrograph volume truncated above baseflow (at " + first + ")"
                                 : ": " + number(n.truncatedCount) +
                                       " REACH inflow hydrograph volumes truncated above baseflow (the first at " +
                                       first + ")";
    // Only a cross section is passed, since the first truncated place is kept as a REACH number.
    run.warn(
        job + what +
            ": the inflow ends before it recedes and the routing misses the rest of its volume (starred in summary "
            "table 2); give the inflow its whole recession, with a larger main time increment where it was cut at " +
            number(MAX_POINTS) + " ordinates",
        n.firstTruncatedReach);
}

// "record 12, columns 25-36: '3 .00' read as 30"
std::string fieldText(const FieldNote& n) {
    // An integer field is shown without decimals. A real one gets up to seven significant digits,
    // about what a float holds, and %g drops trailing zeros, so 30.0 appears as 30.
    std::array<char, 32> value{};
    if (n.integer) std::snprintf(value.data(), value.size(), "%d", static_cast<int>(n.value));
    else std::snprintf(value.data(), value.size(), "%.7g", static_cast<double>(n.value));
    // The characters are copied by count, not up to a terminator, so blanks inside the field stay
    // visible between the quotes. The length must lie between 0 and the size of the text; a
    // negative one would become a huge size_t.
    const std::string chars(n.text.data(), static_cast<size_t>(n.length));
    return "record " + std::to_string(n.record) + ", columns " + number(n.first) + "-" + number(n.last) + ": '" +
           chars + "' read as " + value.data();
}

// "record 7, columns 19-21: ','"
std::string commaText(const FieldNote& n) {
    // Laid out as fieldText does it, but without the value read, because the notice is about the
    // comma itself.
    return "record " + std::to_string(n.record) + ", columns " + number(n.first) + "-" + number(n.last) + ": '" +
           std::string(n.text.data(), static_cast<size_t>(n.length)) + "'";
}

// "record 41: rain table 2, moisture condition 1, alternate 0, storm 0"
std::string oldStyleText(const OldStyleComput& c) {
    return "record " + std::to_string(c.record) + ": rain table " + number(c.rainTable) + ", moisture condition " +
           number(c.moisture) + ", alternate " + number(c.alternate) + ", storm " + number(c.storm);
}

// "XSECTION 1, ALTERNATE 1, STORM 1: rain table 2 at duration 24.00 falls over 576.00 hours, the
// hydrograph ends at 30.50 hours"
std::string rainOutsideText(const RainOutside& r) {
    return placeText(r.place) + ": rain table " + number(r.rainTable) + " at duration " + percent(r.duration) +
           " falls over " + percent(r.stormHours) + " hours, the hydrograph ends at " + percent(r.endHours) +
           " hours, " + percent(r.percentInside) + " % of the depth fell before";
}

// "XSECTION 20, ALTERNATE 1, STORM 1: pass 1 replaced by pass 2"
std::string replacedText(const ReplacedPass& r) {
    // Here zero and above is a cross section and a negative identifier a structure, so 20 gives
    // "XSECTION 20" and -3 gives "STRUCTURE 3". Passing such an identifier to unroutedPlace would
    // swap the two kinds.
    const std::string place =
        r.identifier >= 0 ? "XSECTION " + number(r.identifier) : "STRUCTURE " + number(-r.identifier);
    return place + ", ALTERNATE " + number(r.alternate) + ", STORM " + number(r.storm) + ": pass " +
           number(r.earlierPass) + " replaced by pass " + number(r.laterPass);
}

// "XSECTION 1, ALTERNATE 1, STORM 1: 588.21 cfs at the main time increment of 1.50 hours, 1301.00 cfs
// at the internal one; 0.20 hours or less holds it"
std::string missedPeakText(const MissedPeak& m) {
    return placeText(m.place) + ": " + percent(m.mainPeak) + " cfs at the main time increment of " +
           percent(m.mainIncrement) + " hours, " + percent(m.internalPeak) + " cfs at the internal one; " +
           percent(m.suggestedIncrement) + " hours or less holds it";
}

// "REACH at XSECTION 5, ALTERNATE 1, STORM 1: location 2"
std::string emptyInputText(const EmptyInput& e) {
    std::string name(operationName(e.operation));
    // Takes off trailing blanks so that " at " follows the name directly. For a name of blanks
    // only, find_last_not_of returns npos, npos + 1 wraps to 0 and the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name + " at " + placeText(e.place) + ": location " + number(e.location);
}

// "STRUCTURE 3: discharge 12.00 at point 1", "rain table 7: value 6 is 0.60 after 0.80"
std::string tableText(const TableNote& t) {
    // One note type serves three notices, and a positive rain table number selects this form. It
    // is the only one that uses the previous value, which shows the size of the fall.
    if (t.rainTable > 0)
        return "rain table " + number(t.rainTable) + ": value " + number(t.point) + " is " + percent(t.value) +
               " after " + percent(t.previous);
    const std::string place = t.section > 0 ? "XSECTION " + number(t.section) : "STRUCTURE " + number(t.structure);
    // The area flag chooses which quantity the value is: section 4 with the flag set and a value
    // of 1.5 gives "XSECTION 4: end area 1.50 at its first point".
    return place + ": " + (t.area ? "end area " : "discharge ") + percent(t.value) + " at its first point";
}

std::string executiveTakenText(const RecordTaken& r) {
    return "record " + std::to_string(r.record) + ", data code " + number(r.dataCode) + ", operation " +
           number(r.operation);
}

// Names the record and nothing else, which is why the notice about a pass ended by a record
// without a data code can use it too.
std::string titleTakenText(const RecordTaken& r) { return "record " + std::to_string(r.record); }

// "record 8: rain depth -5.00"
std::string executiveValueText(const ExecutiveValue& v) {
    // Indexed directly by v.which, with no check, so which must stay within 0 to 4. Entry 0 is a
    // filler that lets the kinds count from 1; a new kind needs an entry here and, if its value is
    // replaced, a case below.
    static constexpr std::string_view WHAT[] = {"", "starting time ", "rain depth ", "moisture condition ",
                                                "main time increment "};
    // Kinds 3 and 4 also tell the value used instead: a moisture condition of 5 reads "moisture
    // condition 5 (taken as 2)". The substitutes are only text here, so they must be kept in step
    // with the code that applies them.
    const std::string value = v.which == 3   ? number(static_cast<int32_t>(v.value)) + " (taken as 2)"
                              : v.which == 4 ? percent(v.value) + " (taken as 0.50)"
                                             : percent(v.value);
    return "record " + std::to_string(v.record) + ": " + std::string(WHAT[v.which]) + value;
}

std::string structureText(const TableNote& t) {
    return "STRUCTURE " + number(t.structure) + ", point " + number(t.point);
}

// One line for a condition met `count` times: "a thing ... (at PLACE)" or "N things ... (the first at PLACE)".
template <typename Place, typename Describe>
void tellCounted(Run& run, const std::string& job, const Counted<Place>& c, std::string_view one, std::string_view many,
                 Describe describe, std::string_view advice = {}) {
    // Leaving here also keeps describe from being called on a first entry that was never filled
    // in.
    if (c.count == 0) return;
    std::string line = job + ": ";
    // The singular phrase opens with its own article, while the plural follows the number, so
    // callers pass "a ..." for one and a bare plural for many. With job 2 and three notes the line
    // starts "job 2: 3 ... (the first at ".
    line += c.count == 1 ? std::string(one) + " (at " : number(c.count) + " " + std::string(many) + " (the first at ";
    line += describe(c.first) + ")";
    if (!advice.empty()) line += "; " + std::string(advice);
    run.warn(line);
}

// The match is case-sensitive and may fall anywhere in the text, so a mark is also found inside a
// longer word.
bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A line of a fatal message: marked as an error or an exit, and neither a warning, a note, a record
// shown between >>> and <<<, nor the closing lines every cancelling message ends with.
bool isMessageLine(std::string_view line) {
    // These marks are deliberately broad, since "***" or "ERROR" can also stand in lines that do
    // not give the cause. The tests after this one take such lines out again, so a mark added here
    // may need an exclusion there.
    const bool marked = holds(line, "ERROR") || holds(line, "***") || holds(line, "CALLING EXIT") ||
                        holds(line, "CANCELLED") || holds(line, "TERMINATED") || holds(line, "EXCEEDS");
    if (!marked) return false;
    if (holds(line, "WARNING") || holds(line, "NOTE")) return false;
    // A record shown may hold one of the marks in its own columns. Both brackets are required, so
    // a message that merely contains one of them still counts.
    if (holds(line, ">>>") && holds(line, "<<<")) return false;
    // "UNRECOVERABLE ERROR" contains "ERROR" and would pass as marked; without this test a closing
    // line could be told in place of the cause.
    if (holds(line, "UNRECOVERABLE ERROR") || holds(line, "LAST RECORD READ IS")) return false;
    return true;
}

}  // namespace

// Must run after the operation has stored its output and while job.operation and job.lastExecutive
// still describe it, because the place and the locations to check are taken from them.
void noteCutHydrographs(Job& job) {
    const StandardControlRecord& op = job.operation;
    const NoticePlace place{op.crossSection, op.structure, job.lastExecutive.alternate, job.lastExecutive.storm};
    const auto check = [&](int32_t l) {
        // Locations count from 1, so an unused location number of 0 is passed over here instead of
        // being looked up.
        if (l < 1 || l > LOCATIONS) return;
        const HydrographLocation& h = job.hydrographs.locations[l];
        // A hydrograph that did not fill the store ended by itself. Past this line, all ordinates
        // from 1 to MAX_POINTS can be read.
        if (h.pointCount < MAX_POINTS) return;
        // Starting from the baseflow keeps the peak from falling below it, so the height above
        // baseflow used in the test is never negative.
        float peak = h.baseflow;
        for (int32_t i = 1; i <= MAX_POINTS; ++i) peak = std::max(peak, h.ordinates[i]);
        // With a baseflow of 10 and a peak of 110 the limit is 0.1 * 100 = 10: a last ordinate of
        // 25 leaves 15 and is noted, one of 18 leaves 8 and is not. The tolerance covers nearly
        // level hydrographs: a rise of 0.004 that lasts to the end exceeds a tenth of itself but
        // not 0.005.
        const float still = h.ordinates[MAX_POINTS] - h.baseflow;
        // Cut where the flow still running at the last ordinate is more than a tenth of the peak
        // above baseflow: the measure by which summary table 2 stars a truncated REACH inflow. A
        // recession that has nearly ended by then loses nothing a user would see.
        if (still > LEVEL_TOLERANCE && still > CUT_FRACTION * (peak - h.baseflow)) job.notices.cut(place);
    };
    // DIVERT puts its two outputs in locations 2 and 3; every other operation in location 3.
    if (op.operation == Operation::Divert) check(op.location2);
    // Both checks use the same place, so a DIVERT with two cut outputs is reported twice for it.
    check(op.location3);
}

namespace {

// The columns of a print line without the carriage control, blanks run together, stars taken off
// both ends; empty when nothing else is left.
std::string messageText(std::string_view line) {
    std::string text;
    // The line must have at least one character, since substr(1) throws on an empty view. The
    // caller makes sure of this by testing for a size of 2 or more.
    for (const char c : line.substr(1)) {
        if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
        text += c;
    }
    // Stars and blanks are stripped together because they can alternate at the ends: "*** BAD
    // VALUE ***" becomes "BAD VALUE". Stars between words stay.
    const size_t first = text.find_first_not_of("* ");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of("* ");
    return text.substr(first, last - first + 1);
}

// A line that goes on the message before it: written on the next line (blank carriage control) and
// neither empty nor one of the closing lines, a record shown or another warning.
bool continuesMessage(std::string_view line) {
    // Any carriage control other than a blank, such as a new page or a skipped line, starts
    // something new and so ends the message.
    if (line.size() < 2 || line[0] != ' ') return false;
    if (holds(line, "WARNING") || holds(line, "NOTE")) return false;
    // Stricter than isMessageLine: an opening ">>>" alone is enough to stop, so that a record
    // shown is never joined to the message.
    if (holds(line, ">>>") || holds(line, "UNRECOVERABLE ERROR") || holds(line, "LAST RECORD READ IS")) return false;
    if (holds(line, "FOLLOWS")) return false;  // the line that introduces the record shown
    return line.find_first_not_of(' ', 1) != std::string_view::npos;
}

}  // namespace

// Searches the remembered print lines from number 1 upwards and returns the first one that
// qualifies, together with its continuation lines.
std::string cancellingMessage(const PrintMemory& memory) {
    for (int32_t k = 1; k <= memory.count(); ++k) {
        const std::string_view line = memory.line(k);
        // The marks are looked for after the carriage control character, which is not part of the
        // message.
        if (line.size() < 2 || !isMessageLine(line.substr(1))) continue;
        std::string text = messageText(line);
        // A line of stars alone carries the "***" mark but has no text left once stripped, so the
        // search goes on to the next line.
        if (text.empty()) continue;
        // A message of several lines (the values that were refused on the second) is told whole.
        for (int32_t next = k + 1; next <= memory.count() && continuesMessage(memory.line(next)); ++next) {
            // A continuation line needs no mark of its own. One made only of stars adds nothing,
            // but does not end the message either.
            const std::string more = messageText(memory.line(next));
            if (!more.empty()) text += " " + more;
        }
        return text;
    }
    // An empty result makes cancelledJobLine leave out the colon and the reason.
    return "";
}

// The order of the calls is the order in which the user reads the lines. The job is const, so the
// counts are left standing and a second call for the same job would repeat every line. Replaced
// passes and PEAKS notes are not told here; tellSummaryNotices and tellPeaksNotices do that.
void tellJobNotices(Run& run, const Job& job) {
    const std::string name = "job " + number(run.jobNumber);
    tellUnrouted(run, name, job.notices);
    tellCut(run, name, job.notices);
    tellTruncated(run, name, job.notices);
    tellCounted(run, name, job.notices.blanksAsZeros, "a numeric field read with blanks as zeros",
                "numeric fields read with blanks as zeros", fieldText,
                "a blank inside a number, or after the digits of an integer, is a zero");
    tellCounted(run, name, job.notices.impliedDecimalFields,
                "a real field without a decimal point read with implied decimals",
                "real fields without a decimal point read with implied decimals", fieldText, "write the decimal point");
    // Uses tableText without a rain table number, which selects its discharge or end area form;
    // the falling rain notice below uses the other form.
    tellCounted(run, name, job.notices.ratingStarts, "a rating table whose first point is not at zero flow",
                "rating tables whose first points are not at zero flow", tableText,
                "a rating starts at 0 cfs (and a cross section at 0 end area): nothing below the first point can "
                "be looked up");
    tellCounted(run, name, job.notices.structureNotRising, "a structure table that does not rise",
                "structure tables that do not rise", structureText,
                "elevation, discharge and storage rise from point to point (0 cfs may repeat at the bottom); it "
                "was routed by its points as given");
    tellCounted(run, name, job.notices.fallingRain, "a cumulative rain table that decreases",
                "cumulative rain tables that decrease", tableText,
                "the fall gives no runoff and the rise after it counts again");
    tellCounted(run, name, job.notices.titleTaken, "the record after JOB taken as the TITLE record",
                "records after JOB taken as TITLE records", titleTakenText,
                "it does not start with TITLE in columns 1-5; its columns 7-80 were read as the file number and "
                "the title");
    tellCounted(run, name, job.notices.executiveTaken,
                "a record among the executive records carried out by its operation number",
                "records among the executive records carried out by their operation numbers", executiveTakenText,
                "its data code is not 7; columns 10-11 chose the operation (blank: LIST)");
    // The limit appears in these texts as a plain 200, so they must be edited by hand if the limit
    // changes.
    tellCounted(
        run, name, job.notices.sectionsBeyondLimit, "a standard control record past the cross-section limit of 200",
        "standard control records past the cross-section limit of 200",
        [](const SectionBeyondLimit& b) {
            return "record " + std::to_string(b.record) + ": XSECTION " + number(b.section);
        },
        "no COMPUT runs it: a stretch that reaches it cancels the job, and the results leave it out");
    tellCounted(run, name, job.notices.executiveValues, "an executive record value outside its range",
                "executive record values outside their ranges", executiveValueText,
                "a starting time and a rain depth are 0 or more, a moisture condition 1, 2 or 3, a main time "
                "increment above 0");
    tellCounted(run, name, job.notices.passEnded,
                "a record without a data code among the executive records ended the pass",
                "records without a data code among the executive records ended the pass", titleTakenText,
                "as an ENDCMP does, the hydrograph locations were emptied and the next COMPUT searches the list "
                "from its start");
    tellCounted(run, name, job.notices.emptyInputs, "an operation read a hydrograph location that holds nothing",
                "operations read hydrograph locations that hold nothing", emptyInputText,
                "no RUNOFF or READHD filled it before in the pass: the operation computed from no flow");
    // By the rule in the advice, a Tc of 1.2 hours gives a Tp of 0.80 hours, and a quarter of that
    // is a suggested increment of 0.20 hours.
    tellCounted(run, name, job.notices.missedPeaks, "a RUNOFF peak missed by the main time increment (INCREM)",
                "RUNOFF peaks missed by the main time increment (INCREM)", missedPeakText,
                "every hydrograph downstream is computed from the lower peak (the increment suggested is a quarter "
                "of the unit hydrograph's time to peak, Tp = 0.667 Tc)");
    // The duration acts as a multiplier: a table that already spans 24 hours, run with a duration
    // of 24.00, is stretched to 24 * 24 = 576 hours.
    tellCounted(run, name, job.notices.rainOutside, "a RUNOFF hydrograph ends before its storm has fallen",
                "RUNOFF hydrographs end before their storms have fallen", rainOutsideText,
                "the rain after the end is lost to the runoff; a COMPUT rain duration other than 1.0 multiplies "
                "the rain table's time step (1.0 keeps a table in hours as it stands)");
    tellCounted(run, name, job.notices.signExponents, "a real field with a sign after its digits read as an exponent",
                "real fields with a sign after their digits read as exponents", fieldText,
                "'2+5' is 2E+5; a sign goes before the digits");
    tellCounted(run, name, job.notices.commaFields, "a numeric field holding a comma", "numeric fields holding a comma",
                commaText,
                "a comma ends the field there, and the fields after it are read from the columns after the comma");
    tellCounted(run, name, job.notices.oldStyleComputs,
                "a COMPUT record read as an old-style one, its rain table and moisture condition from columns "
                "64-65 and 68-69",
                "COMPUT records read as old-style ones, their rain tables and moisture conditions from columns "
                "64-65 and 68-69",
                oldStyleText,
                "column 61 (rain table) or columns 62-63 (moisture condition) were blank or zero; check that "
                "the fields before them keep their columns");
    // The cancel line comes last, after the notices that may explain it. The reason is searched
    // for in run.printMemory, which must therefore still hold this job's lines.
    if (job.status.jobErrorFlag != 1) return;
    run.warn(cancelledJobLine(run, cancellingMessage(run.printMemory)));
}

// Kept apart from tellJobNotices, which does not mention replaced passes: a caller that wants them
// told has to call this as well.
void tellSummaryNotices(Run& run, const Job& job) {
    tellCounted(run, "job " + number(run.jobNumber), job.notices.replacedPasses,
                "a peak of summary table 3 replaced by a later pass with the same alternate and storm",
                "peaks of summary table 3 replaced by later passes with the same alternate and storm", replacedText,
                "give each pass its own alternate or storm number to keep both");
}

namespace {

// "record 83", "HWY-9 of record 83: 33.10 sq mi, its end points 32.40 and 34.25"
std::string peaksRecordText(const PeaksNote& n) { return "record " + std::to_string(n.record); }

std::string peaksPointText(const PeaksNote& n) {
    // Built from pointer and size because the identifier is a fixed-width field without a
    // terminator. Its padding is then trimmed, and an all-blank one ends up empty and is called
    // "the point".
    std::string identifier(n.identifier.data(), n.identifier.size());
    identifier.erase(identifier.find_last_not_of(' ') + 1);
    if (identifier.empty()) identifier = "the point";
    return identifier + " of record " + std::to_string(n.record) + ": " + percent(n.area) + " sq mi, its end points " +
           percent(n.fromArea) + " and " + percent(n.thruArea);
}

std::string peaksSlotText(const PeaksNote& n) {
    // A slot is twelve columns wide, both ends included: one that starts in column 25 is shown as
    // 25-36.
    return "record " + std::to_string(n.record) + ", columns " + number(n.column) + "-" + number(n.column + 11);
}

}  // namespace

// Takes the job as non-const because it empties the four PEAKS counters once they are told. The
// telling has to come first, since tellCounted prints nothing for an emptied counter.
void tellPeaksNotices(Run& run, Job& job) {
    const std::string name = "job " + number(run.jobNumber);
    JobNotices& n = job.notices;
    tellCounted(run, name, n.peaksNotFound, "a PEAKS record ignored", "PEAKS records ignored", peaksRecordText,
                "its end points are not among the cross sections and structures of the summary tables");
    tellCounted(run, name, n.peaksUnexpected, "a record among the PEAKS records ignored",
                "records among the PEAKS records ignored", peaksRecordText,
                "only PEAKS records are read after a summary, up to ENDJOB in columns 4-9");
    tellCounted(run, name, n.peaksUnpaired, "a PEAKS point left out", "PEAKS points left out", peaksSlotText,
                "a point is read only with both its identifier and its drainage area");
    tellCounted(run, name, n.peaksNotBetween,
                "an intermediate point whose drainage area is not between those of its end points",
                "intermediate points whose drainage areas are not between those of their end points", peaksPointText,
                "summary table 4 shows asterisks where its peaks would be");
    // A later PEAKS group of the job tells only what it met itself.
    n.peaksNotFound = {};
    n.peaksUnexpected = {};
    n.peaksUnpaired = {};
    n.peaksNotBetween = {};
}

// Only builds the text and leaves the writing to the caller. run.deck must be set, since the
// record number is that of the last record read from it. Job 2 stopped at record 41 without a
// message gives "job 2 cancelled at record 41".
std::string cancelledJobLine(const Run& run, const std::string& message) {
    std::string line =
        "job " + number(run.jobNumber) + " cancelled at record " + std::to_string(run.deck->lastRecord().number);
    if (!message.empty()) line += ": " + message;
    return line;
}

}  // namespace floodrun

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
constexpr int32_t PLACES_NAMED = 5;        // places named in the RESVOR line; the rest are counted

std::string number(int32_t value) { return std::to_string(value); }

std::string percent(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
    return text.data();
}

// "XSECTION 20, ALTERNATE 1, STORM 3": the place as the print file names it.
std::string placeText(const NoticePlace& p) {
    std::string text = p.crossSection > 0 ? "XSECTION " + number(p.crossSection) : "STRUCTURE " + number(p.structure);
    return text + ", ALTERNATE " + number(p.alternate) + ", STORM " + number(p.storm);
}

// "structure 3", or "XSECTION 10" for a RESVOR that names no structure.
std::string unroutedPlace(int32_t place) {
    return place > 0 ? "structure " + number(place) : "XSECTION " + number(-place);
}

void tellUnrouted(Run& run, const std::string& job, const JobNotices& n) {
    if (n.unroutedCount == 0) return;
    if (n.unroutedCount == 1) {
        const int32_t place = n.unroutedPlaces[1];
        const std::string what = place > 0 ? " has no structure table" : " names no structure";
        run.warn(job + ": RESVOR at " + unroutedPlace(place) + what + "; the hydrograph passes unrouted",
                 place > 0 ? 0 : -place, place > 0 ? place : 0);
        return;
    }
    std::string list;
    const int32_t named = std::min(n.unroutedCount, PLACES_NAMED);
    for (int32_t k = 1; k <= named; ++k) {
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
    run.warn(job + ": " + number(n.cutCount) + what + " cut at " + number(MAX_POINTS) +
                 " ordinates, the store's capacity (" + where + placeText(n.firstCut) +
                 "): the flow after the last ordinate is lost; a larger main time increment (INCREM) makes room "
                 "for it",
             n.firstCut.crossSection, n.firstCut.crossSection > 0 ? 0 : n.firstCut.structure);
}

void tellTruncated(Run& run, const std::string& job, const JobNotices& n) {
    if (n.truncatedCount == 0) return;
    const std::string first =
        "REACH " + number(n.firstTruncatedReach) + ", " + percent(n.firstTruncatedPercent) + " % of peak";
    const std::string what = n.truncatedCount == 1
                                 ? ": REACH inflow hydrograph volume truncated above baseflow (at " + first + ")"
                                 : ": " + number(n.truncatedCount) +
                                       " REACH inflow hydrograph volumes truncated above baseflow (the first at " +
                                       first + ")";
    run.warn(
        job + what +
            ": the inflow ends before it recedes and the routing misses the rest of its volume (starred in summary "
            "table 2); give the inflow its whole recession, with a larger main time increment where it was cut at " +
            number(MAX_POINTS) + " ordinates",
        n.firstTruncatedReach);
}

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A line of a fatal message: marked as an error or an exit, and neither a warning, a note, a record
// shown between >>> and <<<, nor the closing lines every cancelling message ends with.
bool isMessageLine(std::string_view line) {
    const bool marked = holds(line, "ERROR") || holds(line, "***") || holds(line, "CALLING EXIT") ||
                        holds(line, "CANCELLED") || holds(line, "TERMINATED") || holds(line, "EXCEEDS");
    if (!marked) return false;
    if (holds(line, "WARNING") || holds(line, "NOTE")) return false;
    if (holds(line, ">>>") && holds(line, "<<<")) return false;
    if (holds(line, "UNRECOVERABLE ERROR") || holds(line, "LAST RECORD READ IS")) return false;
    return true;
}

}  // namespace

void noteCutHydrographs(Job& job) {
    const CurrentOperation& op = job.operation;
    const NoticePlace place{op.crossSection, op.structure, job.lastExecutive.alternate, job.lastExecutive.storm};
    const auto check = [&](int32_t l) {
        if (l < 1 || l > LOCATIONS) return;
        const HydrographLocation& h = job.hydrographs.locations[l];
        if (h.pointCount < MAX_POINTS) return;
        float peak = h.baseflow;
        for (int32_t i = 1; i <= MAX_POINTS; ++i) peak = std::max(peak, h.ordinates[i]);
        const float still = h.ordinates[MAX_POINTS] - h.baseflow;
        // Cut where the flow still running at the last ordinate is more than a tenth of the peak
        // above baseflow: the measure by which summary table 2 stars a truncated REACH inflow. A
        // recession that has nearly ended by then loses nothing a user would see.
        if (still > LEVEL_TOLERANCE && still > CUT_FRACTION * (peak - h.baseflow)) job.notices.cut(place);
    };
    // DIVERT puts its two outputs in locations 2 and 3; every other operation in location 3.
    if (op.operation == OPERATION_DIVERT) check(op.location2);
    check(op.location3);
}

std::string cancellingMessage(const PrintMemory& memory) {
    for (int32_t k = 1; k <= memory.count(); ++k) {
        const std::string_view line = memory.line(k);
        if (line.size() < 2 || !isMessageLine(line.substr(1))) continue;
        // The columns without the carriage control, blanks run together, stars taken off both ends.
        std::string text;
        for (const char c : line.substr(1)) {
            if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
            text += c;
        }
        const size_t first = text.find_first_not_of("* ");
        if (first == std::string::npos) continue;
        const size_t last = text.find_last_not_of("* ");
        return text.substr(first, last - first + 1);
    }
    return "";
}

void tellJobNotices(Run& run, const Job& job) {
    const std::string name = "job " + number(run.jobNumber);
    tellUnrouted(run, name, job.notices);
    tellCut(run, name, job.notices);
    tellTruncated(run, name, job.notices);
    if (job.status.jobErrorFlag != 1) return;
    run.warn(cancelledJobLine(run, cancellingMessage(run.printMemory)));
}

std::string cancelledJobLine(const Run& run, const std::string& message) {
    std::string line =
        "job " + number(run.jobNumber) + " cancelled at record " + std::to_string(run.deck->lastRecord().number);
    if (!message.empty()) line += ": " + message;
    return line;
}

}  // namespace floodrun

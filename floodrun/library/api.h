// The library of floodrun and deckcheck: runs or checks a deck held in memory and gives back the print
// text, the punch text and every result as data. Reentrant: any number of threads may call it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "floodrun/base/cancel_token.h"
#include "floodrun/output/report_html.h"

namespace floodrun::api {

// A request to stop a run from outside it (another thread, a deadline, a pending signal): looked at
// between the operations of a COMPUT and between the records of the job driver. A stopped run ends
// with status 2 and the failure "deck.dat: run stopped at record 41, inside job 1, REASON".
using floodrun::CancelToken;

// Called with each progress line the console would show ("COMPUTATIONS COMPLETED, ALT  1, ..."), one
// per operation computed, as soon as it is computed, on the thread that runs the deck.
using ProgressCallback = std::function<void(std::string_view line)>;

struct RunOptions {
    bool listInput = true;   // the 80-80 listing of the deck before the jobs
    bool notesRead = false;  // false: the user notes are printed at the start of every job
    bool punch = true;       // false: the punch records are discarded (punchText stays empty)
    // The run's date ("MM-DD-YY") and time ("HH:MM:SS") in the page headers; both empty: the
    // machine's clock, read once when the run starts.
    std::string date;
    std::string time;
    // The deck's name in the failure line ("deck.dat: record 12, columns 7-9: ..."): a label only, never
    // opened; a deck called "con" or "nul" is the text given, as any other.
    std::string deckName = "deck.dat";
    ProgressCallback progress;
    // Keep what the HTML report shows (reportPage below); with reportListing the deck is also checked,
    // and the page lists every record with the check program's diagnostics beside it.
    bool report = false;
    bool reportListing = false;
    // When given, the run stops at its next check once the token asks it to.
    CancelToken* cancel = nullptr;
    // What the result keeps. Without the print text the run still prints (a sink still receives it);
    // without the hydrographs only the summary tables and the job outcomes are kept; without the
    // ordinates each hydrograph keeps its peaks and volumes but not its discharges and elevations.
    bool keepPrintText = true;
    bool keepHydrographs = true;
    bool keepOrdinates = true;
    // The exports of the floodrun program's --csv and --plots, written on the disk into these folders
    // (created when missing; empty: not wanted) from the results as they are reported.
    std::string csvFolder;
    std::string plotFolder;
    // When given, the print text (or the punch text) is written to this stream as the run prints it,
    // and printText (punchText) stays empty: memory does not follow the size of the print. The stream
    // is flushed when the run ends; a write that fails ends the run with status 2.
    std::ostream* printSink = nullptr;
    std::ostream* punchSink = nullptr;
};

// One entry of a hydrograph's peak table.
struct Peak {
    float time = 0.0f;       // hours
    float rate = 0.0f;       // cfs
    float elevation = 0.0f;  // feet; 0 when the hydrograph has no rating elevations
    int32_t kind = 0;        // 0 ordinary, 1 first point of a flat peak, 2 no peak found (largest ordinate)

    bool operator==(const Peak&) const = default;
};

// A hydrograph as the print file reports it after an operation of a COMPUT.
struct Hydrograph {
    int32_t job = 0;
    int32_t pass = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t operation = 0;          // 1 RUNOFF, 2 RESVOR, 3 REACH, 4 ADDHYD, 5 SAVMOV, 6 DIVERT
    std::string operationName;      // "RUNOFF" ... "DIVERT"
    int32_t crossSection = 0;       // 0 when the location is a structure's
    int32_t structure = 0;          // 0 when the location is a cross section's
    bool diverted = false;          // the diverted output of a DIVERT
    float startTime = 0.0f;         // hours, of the first discharge
    float timeIncrement = 0.0f;     // hours between discharges
    float drainageArea = 0.0f;      // square miles
    float baseflow = 0.0f;          // cfs
    std::vector<float> discharges;  // cfs, as reported (up to one after the last above baseflow)
    std::vector<float> elevations;  // feet, one per discharge, when the ELEV option printed them
    std::vector<Peak> peaks;        // the peak table, when the peaks were determined (PEAK or SUM)
    // The main peak, as summary table 1 shows it, when the peaks were determined; else the largest
    // discharge and its time, elevation 0 and kind 2.
    float peakRate = 0.0f;
    float peakTime = 0.0f;
    float peakElevation = 0.0f;
    int32_t peakKind = 0;
    bool volumeComputed = false;  // VOL or SUM: the runoff volume above baseflow
    float volumeInches = 0.0f;    // watershed inches (0 when the drainage area is 0)
    float volumeCfsHours = 0.0f;
    float volumeAcreFeet = 0.0f;

    // The time of discharge i (0-based), as the print file computes the time of a row.
    float timeOf(size_t i) const { return startTime + static_cast<float>(i) * timeIncrement; }

    bool operator==(const Hydrograph&) const = default;
};

// A row of summary table 1.
struct OperationSummary {
    int32_t job = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t crossSection = 0;  // 0 for a structure
    int32_t structure = 0;     // 0 for a cross section
    int32_t operation = 0;
    std::string operationName;
    float drainageArea = 0.0f;
    int32_t rainTable = 0;
    int32_t antecedentMoisture = 0;
    float mainTimeIncrement = 0.0f;
    float startTime = 0.0f;
    float rainfall = 0.0f;       // inches, of the last RUNOFF
    float stormDuration = 0.0f;  // hours, of the last RUNOFF
    float runoffVolume = 0.0f;   // watershed inches
    float peakElevation = 0.0f;  // 0 when there is no rating ("---" in the table)
    float peakTime = 0.0f;
    float peakRate = 0.0f;
    float peakRatePerSquareMile = 0.0f;  // csm; very large when the drainage area is 0
    int32_t peakKind = 0;                // 0 ordinary, 1 flat top ("*"), 2 peak at the last point ("?")

    bool operator==(const OperationSummary&) const = default;
};

// A row of summary table 2: one REACH routing.
struct ReachSummary {
    int32_t job = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t crossSection = 0;
    float reachLength = 0.0f;     // feet
    float inflowPeak = 0.0f;      // cfs
    float inflowPeakTime = 0.0f;  // hours
    float outflowPeak = 0.0f;
    float outflowPeakTime = 0.0f;
    float combinedPeak = 0.0f;  // with the interval area (a following ADDHYD); 0 when none
    float combinedPeakTime = 0.0f;
    float baseflow = 0.0f;      // -1 marks a triangular baseflow with zero baseflow
    float inflowVolume = 0.0f;  // inches above baseflow
    float endFlowPercent = 0.0f;
    float mainTimeIncrement = 0.0f;
    int32_t routingPasses = 0;
    float coefficientX = 0.0f;
    float exponentM = 0.0f;
    float lengthFactor = 0.0f;       // K*
    float peakRatio = 0.0f;          // Q*
    float travelParameter = 0.0f;    // seconds
    float attKinCoefficient = 0.0f;  // C
    float storagePeakTravel = 0.0f;  // hours
    float kinematicPeakTravel = 0.0f;

    bool operator==(const ReachSummary&) const = default;
};

// A row of summary table 3 (a cross section or structure) or table 4 (an intermediate point): the
// peak discharge of one alternate for each storm.
struct PeakSummary {
    int32_t job = 0;
    int32_t crossSection = 0;  // table 3; 0 for a structure and in table 4
    int32_t structure = 0;     // table 3; 0 for a cross section and in table 4
    std::string name;          // table 4: the point's name as the PEAKS record gives it; else empty
    float drainageArea = 0.0f;
    int32_t alternate = 0;
    std::vector<int32_t> storms;
    std::vector<float> peaks;  // cfs, one per storm
    // Table 3: false where no pass computed the alternate and storm here (its peak is 0, printed as
    // 0.00); empty in table 4.
    std::vector<bool> computed;

    bool operator==(const PeakSummary&) const = default;
};

struct Summary {
    std::vector<OperationSummary> table1;
    std::vector<ReachSummary> table2;
    std::vector<PeakSummary> table3;
    std::vector<PeakSummary> table4;

    bool operator==(const Summary&) const = default;
};

// How one job ended.
struct JobResult {
    int32_t job = 0;
    bool cancelled = false;  // ended by a fatal data error (or by the end of the run inside it)
    // The message that cancelled it, its lines joined, as standard error names it (blanks run
    // together, the stars around it dropped); for a run that failed inside the job, the failure line.
    std::string message;
    int64_t recordNumber = 0;  // the deck's record read last when the job was cancelled; else 0

    bool operator==(const JobResult&) const = default;
};

struct RunResult {
    int status = 0;         // 0 normal end, 1 a job cancelled by fatal data errors, 2 a failure
    std::string printText;  // the print file, as floodrun writes it (empty when given to a sink)
    std::string punchText;  // the punch file (empty when punch is off or given to a sink)
    std::string errorText;  // what floodrun writes on standard error, one line per condition
    std::string failure;    // status 2: the one line naming the failure; else empty
    // The same line without the program's name ("deck.dat: record 12, columns 7-9: ..."), for a
    // caller that names its own program.
    std::string failureMessage;
    std::vector<JobResult> jobs;
    std::vector<Hydrograph> hydrographs;
    Summary summary;
    // What the HTML report shows, when RunOptions::report asked for it (else null). Shared, so that
    // copies of a result do not copy it; two results are equal when what they show is.
    struct KeptReport {
        std::shared_ptr<const ReportRun> run;
        bool operator==(const KeptReport& other) const {
            return run == other.run || (run && other.run && *run == *other.run);
        }
    };
    KeptReport report;

    bool operator==(const RunResult&) const = default;
};

// Runs every job of the deck `deck` (the text of a card-image deck, as a file would hold it). Data
// errors come back in the result, as the program reports them; nothing is thrown for them, and
// nothing is written to the process's console or files.
RunResult run(std::string_view deck, const RunOptions& options = {});

struct CheckOptions {
    std::string date;  // as RunOptions
    std::string time;
    std::string deckName = "deck.dat";
};

// One diagnostic line of the check listing.
struct Diagnostic {
    int64_t recordNumber = 0;  // the deck's record read last when it was written
    std::string marker;        // "***" error, "???" warning, ">>>" information
    std::string text;          // the text after the marker, trailing blanks dropped

    bool operator==(const Diagnostic&) const = default;
};

struct CheckResult {
    int status = 0;       // 0 no error line, 1 error lines, 2 a failure
    std::string listing;  // the check listing, as deckcheck writes it
    std::string errorText;
    std::string failure;  // status 2: the one line naming the failure; else empty
    std::vector<Diagnostic> diagnostics;
    int32_t errors = 0;
    int32_t warnings = 0;
    int32_t information = 0;

    bool operator==(const CheckResult&) const = default;
};

// Checks the deck `deck` as deckcheck does.
CheckResult check(std::string_view deck, const CheckOptions& options = {});

// How a deck ended, as a table of decks holds it (floodrun-batch's batch.csv and batch page, the Dask
// recipe's tables): a job the run failed inside is the run's failure, not a cancelled job; the failure
// field is the failure line for status 2 and the line of the first cancelled job for status 1 (as
// standard error writes them, without the program's name), empty for a normal end, so that one field
// finds every deck that did not end normally. `deckName` names the deck in the cancelled job's line.
struct DeckOutcome {
    int32_t jobs = 0;
    int32_t cancelledJobs = 0;
    std::string failure;

    bool operator==(const DeckOutcome&) const = default;
};
DeckOutcome deckOutcome(const RunResult& result, std::string_view deckName);

// The HTML report page of a run made with RunOptions::report, as floodrun --report writes it; empty
// when the run kept no report.
std::string reportPage(const RunResult& result);
// The row of a run on the batch page: `deck` names it, `report` is the file name of its own page.
ReportBatchRow reportBatchRow(const RunResult& result, std::string deck, std::string report);
// The batch page of many runs, each row linking to its deck's page.
std::string reportBatchPage(const std::vector<ReportBatchRow>& rows);

}  // namespace floodrun::api

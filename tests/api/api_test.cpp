// The library: a run from memory gives the program's own print and punch files, results as data that
// agree with what the print file shows, the outcome of each job, the check's diagnostics, and the same
// bytes whether decks run one after another or in many threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "floodrun/library/api.h"
#include "platform/host.h"
#include "tests/support/program_run.h"

namespace {

namespace api = floodrun::api;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string example(const std::string& name) { return readFile(std::string(EXAMPLES_DIR) + "/" + name + ".dat"); }
std::string fixture(const std::string& name) { return readFile(std::string(TESTS_DIR) + "/decks/" + name); }
std::string golden(const std::string& name) { return readFile(std::string(TESTS_DIR) + "/golden/" + name); }

// The options of the program runs the golden files were made with: the clock of the test runs.
api::RunOptions fixedClock() {
    api::RunOptions o;
    o.date = "12-23-26";
    o.time = "10:30:00";
    return o;
}

api::CheckOptions fixedCheckClock() {
    api::CheckOptions o;
    o.date = "12-23-26";
    o.time = "10:30:00";
    return o;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string fixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

TEST(Library, RunGivesTheProgramsPrintAndPunchFiles) {
    for (const std::string deck : {"watershed", "edits"}) {
        SCOPED_TRACE(deck);
        const api::RunResult r = api::run(example(deck), fixedClock());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.printText, golden(deck + ".out"));
        EXPECT_EQ(r.punchText, golden(deck + ".pun"));
        EXPECT_TRUE(r.failure.empty());
    }
}

TEST(Library, CheckGivesTheListingAndItsDiagnostics) {
    const api::CheckResult c = api::check(example("mistakes"), fixedCheckClock());
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.listing, golden("mistakes.chk"));
    ASSERT_FALSE(c.diagnostics.empty());
    EXPECT_EQ(c.diagnostics[0], (api::Diagnostic{1, "***", "CHECK SPELLING FOR \"KELPO\""}));
    // Every diagnostic line of the listing is one diagnostic, with its marker counted.
    int32_t errors = 0, warnings = 0, information = 0;
    for (const std::string& line : linesOf(c.listing)) {
        if (line.size() < 83) continue;
        const std::string marker = line.substr(80, 3);
        errors += marker == "***";
        warnings += marker == "???";
        information += marker == ">>>";
    }
    EXPECT_EQ(c.errors, errors);
    EXPECT_EQ(c.warnings, warnings);
    EXPECT_EQ(c.information, information);
    EXPECT_EQ(static_cast<int32_t>(c.diagnostics.size()), errors + warnings + information);
    // The decimal point missing in the fourth record of the first table (record 7 of the deck).
    const auto missing = std::find_if(c.diagnostics.begin(), c.diagnostics.end(), [](const api::Diagnostic& d) {
        return d.text.starts_with("DECIMAL MISSING IN FIELD FROM   37 - 48");
    });
    ASSERT_NE(missing, c.diagnostics.end());
    EXPECT_EQ(missing->recordNumber, 7);
    EXPECT_EQ(missing->marker, "***");
}

// A diagnostic that the listing holds back until the lines that overprint the echo have been written
// is numbered by its own record all the same.
TEST(Library, HeldDiagnosticsKeepTheirRecordNumbers) {
    const api::CheckResult c = api::check("JOB KELPO\nTITLE\tA TAB\n   ENDATA\n   ENDJOB 2\n", fixedCheckClock());
    const auto tab = std::find_if(c.diagnostics.begin(), c.diagnostics.end(),
                                  [](const api::Diagnostic& d) { return d.text.starts_with("TAB IN COLUMN"); });
    ASSERT_NE(tab, c.diagnostics.end());
    EXPECT_EQ(tab->recordNumber, 2);
    EXPECT_EQ(tab->marker, "***");
}

// A storm that no pass ran at a place is marked not computed in its table 3 row (its peak is the 0
// the print shows as 0.00); table 4 rows have no marks.
TEST(Library, Table3MarksTheCombinationsNoPassComputed) {
    const api::RunResult r = api::run(fixture("warnings/uncomputed_storm.dat"), fixedClock());
    ASSERT_EQ(r.summary.table3.size(), 2u);
    const api::PeakSummary& one = r.summary.table3[0];
    const api::PeakSummary& two = r.summary.table3[1];
    EXPECT_EQ(one.crossSection, 1);
    EXPECT_EQ(one.computed, (std::vector<bool>{true, true}));
    EXPECT_EQ(two.crossSection, 2);
    EXPECT_EQ(two.computed, (std::vector<bool>{true, false}));
    EXPECT_EQ(two.peaks[1], 0.0f);
}

// Each row of summary tables 1 to 4 as data is the row the print file shows, in the order shown.
TEST(Library, SummaryRowsAreThoseOfThePrintFile) {
    const api::RunResult r = api::run(example("watershed"), fixedClock());
    ASSERT_FALSE(r.summary.table1.empty());
    ASSERT_FALSE(r.summary.table3.empty());
    const std::vector<std::string> lines = linesOf(r.printText);

    size_t at = 0;
    for (const api::OperationSummary& row : r.summary.table1) {
        const std::string name = row.crossSection > 0 ? " XSECTION " : " STRUCTURE";
        const std::string id = std::to_string(row.crossSection > 0 ? row.crossSection : row.structure);
        while (at < lines.size() &&
               !(lines[at].starts_with(name.substr(1)) && lines[at].find(fixed2(row.peakRate)) != std::string::npos &&
                 lines[at].find(fixed2(row.drainageArea)) != std::string::npos))
            ++at;
        ASSERT_LT(at, lines.size()) << "table 1 row of " << name << id << " peak " << row.peakRate;
        EXPECT_NE(lines[at].find(id), std::string::npos);
        ++at;
    }

    // Table 2: cross section, length, inflow and outflow peaks and times as the row prints them.
    ASSERT_FALSE(r.summary.table2.empty());
    at = 0;
    for (const api::ReachSummary& row : r.summary.table2) {
        char shown[80];
        std::snprintf(shown, sizeof shown, "%3d%7d%8d%6.1f%8d%6.1f", row.crossSection,
                      static_cast<int>(row.reachLength + 0.5f), static_cast<int>(row.inflowPeak + 0.5f),
                      static_cast<double>(row.inflowPeakTime), static_cast<int>(row.outflowPeak + 0.5f),
                      static_cast<double>(row.outflowPeakTime));
        while (at < lines.size() && lines[at].find(shown) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size()) << "table 2 row " << shown;
        ++at;
    }

    // Tables 3 and 4: "ALTERNATE", the alternate and a 10.2 field per storm.
    std::vector<api::PeakSummary> peakRows = r.summary.table3;
    ASSERT_FALSE(r.summary.table4.empty());
    peakRows.insert(peakRows.end(), r.summary.table4.begin(), r.summary.table4.end());
    at = 0;
    for (const api::PeakSummary& row : peakRows) {
        std::string values;
        for (float q : row.peaks) {
            char field[16];
            std::snprintf(field, sizeof field, "%10.2f", static_cast<double>(q));
            values += field;
        }
        while (at < lines.size() && lines[at].find(values) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size()) << "table 3 or 4 row of alternate " << row.alternate << ":" << values;
        EXPECT_NE(lines[at].find("ALTERNATE"), std::string::npos);
        ++at;
    }
}

// Every discharge row the print file shows stands, value for value, in the discharges of a reported
// hydrograph at the row's time; and each row of table 1 is the main peak of a reported hydrograph.
TEST(Library, HydrographsAreThoseOfThePrintFile) {
    for (const std::string deck : {"watershed", "edits"}) {
        SCOPED_TRACE(deck);
        const api::RunResult r = api::run(example(deck), fixedClock());
        ASSERT_FALSE(r.hydrographs.empty());
        int32_t rows = 0;
        size_t from = 0;  // rows are printed in the order the hydrographs are reported
        for (const std::string& line : linesOf(r.printText)) {
            const size_t word = line.find("DISCHG");
            if (word == std::string::npos || word > 20) continue;
            std::istringstream in(line.substr(0, word) + line.substr(word + 6));
            std::vector<std::string> values;
            for (std::string v; in >> v;) values.push_back(v);
            ASSERT_GE(values.size(), 2u);
            bool found = false;
            for (size_t k = from; k < r.hydrographs.size() && !found; ++k) {
                const api::Hydrograph& h = r.hydrographs[k];
                for (size_t i = 0; i + values.size() - 1 <= h.discharges.size() && !found; i += 10) {
                    if (fixed2(h.timeOf(i)) != values[0]) continue;
                    found = true;
                    for (size_t j = 1; j < values.size(); ++j)
                        if (fixed2(h.discharges[i + j - 1]) != values[j]) found = false;
                    if (found) from = k;
                }
            }
            EXPECT_TRUE(found) << line;
            ++rows;
        }
        if (deck == "watershed") {
            EXPECT_GT(rows, 100);  // edits prints no discharge rows
        }

        size_t k = 0;
        for (const api::OperationSummary& row : r.summary.table1) {
            // A hydrograph reported with SUM has its peaks determined and its volume computed.
            while (k < r.hydrographs.size() &&
                   !(r.hydrographs[k].volumeComputed && r.hydrographs[k].peakRate == row.peakRate &&
                     r.hydrographs[k].alternate == row.alternate && r.hydrographs[k].storm == row.storm &&
                     r.hydrographs[k].crossSection == row.crossSection && r.hydrographs[k].structure == row.structure))
                ++k;
            ASSERT_LT(k, r.hydrographs.size()) << "no hydrograph for the table 1 row with peak " << row.peakRate;
            const api::Hydrograph& h = r.hydrographs[k];
            EXPECT_EQ(h.volumeInches, row.runoffVolume);
            EXPECT_EQ(h.peakTime, row.peakTime);
            EXPECT_EQ(h.peakElevation, row.peakElevation);
            EXPECT_EQ(h.peakKind, row.peakKind);
            // The main peak is an entry of the hydrograph's peak table.
            if (row.peakRate > 0.0f) {
                EXPECT_TRUE(
                    std::any_of(h.peaks.begin(), h.peaks.end(),
                                [&](const api::Peak& p) { return p.rate == row.peakRate && p.time == row.peakTime; }))
                    << "peak " << row.peakRate;
            }
            ++k;
        }
    }
}

// A volume line of the print file gives the three volumes of the hydrograph reported with it.
TEST(Library, VolumesAreThoseOfThePrintFile) {
    const api::RunResult r = api::run(example("edits"), fixedClock());
    std::vector<std::string> printed;
    for (const std::string& line : linesOf(r.printText))
        if (line.find("RUNOFF VOLUME ABOVE BASEFLOW =") != std::string::npos) printed.push_back(line);
    ASSERT_FALSE(printed.empty());
    size_t matched = 0;
    for (const api::Hydrograph& h : r.hydrographs) {
        if (!h.volumeComputed || matched == printed.size()) continue;
        const std::string& line = printed[matched];
        if (line.find(fixed2(h.volumeCfsHours) + " CFS-HRS") == std::string::npos) continue;
        EXPECT_NE(line.find(fixed2(h.volumeAcreFeet) + " ACRE-FEET"), std::string::npos) << line;
        ++matched;
    }
    EXPECT_EQ(matched, printed.size());
}

TEST(Library, CancelledJobsAndFailuresComeBackAsData) {
    {
        const api::RunResult r = api::run(fixture("frame/endata_missing.dat"), fixedClock());
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.jobs.size(), 2u);
        EXPECT_TRUE(r.jobs[0].cancelled);
        // The message standard error names, the stars around it dropped.
        EXPECT_EQ(r.jobs[0].message, "ERROR - \"ENDATA\" MISSING OR MISPELLED.");
        EXPECT_NE(r.errorText.find("job 1 cancelled at record 4: " + r.jobs[0].message), std::string::npos)
            << r.errorText;
        EXPECT_EQ(r.jobs[0].recordNumber, 4);  // the COMPUT record, read where ENDATA belongs
        EXPECT_EQ(r.jobs[1], (api::JobResult{2, false, "", 0}));
        EXPECT_TRUE(r.failure.empty());
    }
    {
        const api::RunResult r = api::run(fixture("frame/section_limit.dat"), fixedClock());
        ASSERT_FALSE(r.jobs.empty());
        EXPECT_TRUE(r.jobs.back().cancelled);
        EXPECT_EQ(r.jobs.back().message, "CROSS-SECTION NUMBER 201 EXCEEDS LIMIT OF 200. CALLING EXIT.");
        EXPECT_GT(r.jobs.back().recordNumber, 0);
    }
    {
        const api::RunResult r = api::run(fixture("frame/two_jobs.dat"), fixedClock());
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.jobs.size(), 2u);
        EXPECT_EQ(r.jobs[0], (api::JobResult{1, false, "", 0}));
        EXPECT_TRUE(r.jobs[1].cancelled);
        // ENDATA cancels the job for the errors found in its RUNOFF records.
        EXPECT_EQ(r.jobs[1].message, "JOB NO. 2 TERMINATED DUE TO ERRORS IN RUNOFF RECORD.");
        EXPECT_NE(r.errorText.find("job 2 cancelled at record 30: " + r.jobs[1].message), std::string::npos)
            << r.errorText;
        EXPECT_EQ(r.jobs[1].recordNumber, 30);  // ENDATA, where errors of RUNOFF records cancel the job
    }
    {
        // An unreadable number ends the run: status 2 and the one line, with the deck's name.
        api::RunOptions o = fixedClock();
        o.deckName = "sandy.dat";
        const api::RunResult r = api::run(example("mistakes"), o);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.failure, "floodrun: sandy.dat: record 33, columns 7-9: unreadable number 'CTN'");
        ASSERT_EQ(r.jobs.size(), 2u);
        EXPECT_TRUE(r.jobs[0].cancelled);
        EXPECT_EQ(r.jobs[1], (api::JobResult{2, true, r.failure, 0}));
    }
}

// A table of decks counts a job the run failed inside as the deck's failure, not as a cancelled job,
// and gives a deck with cancelled jobs the line of its first: the failure field is empty exactly for
// the decks that ended normally.
TEST(Library, DeckOutcomeIsWhatATableOfDecksHolds) {
    const struct {
        std::string deck;
        api::DeckOutcome expected;
    } cases[] = {
        {example("watershed"), {1, 0, ""}},
        {fixture("frame/two_jobs.dat"),
         {2, 1, "d\\x01.dat: job 2 cancelled at record 30: JOB NO. 2 TERMINATED DUE TO ERRORS IN RUNOFF RECORD."}},
        {example("mistakes"), {2, 1, "d\\x01.dat: record 33, columns 7-9: unreadable number 'CTN'"}},
    };
    for (const auto& c : cases) {
        api::RunOptions o = fixedClock();
        o.deckName = "d\x01.dat";  // a non-printing byte, shown as \x01 in the lines
        const api::RunResult r = api::run(c.deck, o);
        EXPECT_EQ(api::deckOutcome(r, o.deckName), c.expected) << c.expected.failure;
    }
}

TEST(Library, OptionsListingNotesPunchAndProgress) {
    api::RunOptions o = fixedClock();
    o.listInput = false;
    o.notesRead = true;
    o.punch = false;
    std::vector<std::string> progress;
    o.progress = [&](std::string_view line) { progress.emplace_back(line); };
    const api::RunResult quiet = api::run(example("watershed"), o);
    const api::RunResult full = api::run(example("watershed"), fixedClock());
    EXPECT_EQ(quiet.printText.find("80-80 LIST OF INPUT DATA"), std::string::npos);
    EXPECT_NE(full.printText.find("80-80 LIST OF INPUT DATA"), std::string::npos);
    EXPECT_LT(quiet.printText.size(), full.printText.size());
    EXPECT_TRUE(quiet.punchText.empty());
    EXPECT_FALSE(full.punchText.empty());
    EXPECT_EQ(quiet.hydrographs, full.hydrographs);
    // The lines the console overprints: one per operation computed.
    EXPECT_EQ(progress.size(), full.hydrographs.size());
    EXPECT_EQ(progress.front(), "COMPUTATIONS COMPLETED, ALT  1, STORM  1, XSEC  10");
    for (const std::string& line : progress) EXPECT_TRUE(line.starts_with("COMPUTATIONS COMPLETED, ALT")) << line;
}

TEST(Library, NothingGoesToTheProcesssConsole) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    (void)api::run(example("watershed"), fixedClock());
    (void)api::run(example("mistakes"), fixedClock());
    (void)api::check(example("mistakes"), fixedCheckClock());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The deck's name is a label: a deck called like a device gives, through the library, the result it
// gives as deck.dat; only its name in the messages differs.
TEST(Library, ADeckNamedLikeADeviceIsTheDeckItHolds) {
    const std::string deck = example("watershed");
    api::RunOptions plain = fixedClock();
    const api::RunResult expected = api::run(deck, plain);
    const api::CheckResult checked = api::check(deck, fixedCheckClock());
    ASSERT_EQ(expected.status, 0);
    for (const char* name : {"con", "CON:", "nul", "prn", "lpt1", "aux"}) {
        SCOPED_TRACE(name);
        api::RunOptions o = fixedClock();
        o.deckName = name;
        EXPECT_EQ(api::run(deck, o), expected);
        api::CheckOptions c = fixedCheckClock();
        c.deckName = name;
        EXPECT_EQ(api::check(deck, c), checked);
    }
    // A failure names the deck by its label.
    api::RunOptions o = fixedClock();
    o.deckName = "nul";
    EXPECT_EQ(api::run(example("mistakes"), o).failure,
              "floodrun: nul: record 33, columns 7-9: unreadable number 'CTN'");
}

// What a result keeps: without the print text, the hydrographs or their ordinates, the rest is the
// same; only the summaries is every option off.
TEST(Library, ResultOptionsLeaveOutWhatIsNotWanted) {
    const std::string deck = example("watershed");
    const api::RunResult whole = api::run(deck, fixedClock());
    ASSERT_FALSE(whole.hydrographs.empty());
    api::RunOptions o = fixedClock();
    o.keepPrintText = false;
    o.keepOrdinates = false;
    const api::RunResult lean = api::run(deck, o);
    EXPECT_TRUE(lean.printText.empty());
    EXPECT_EQ(lean.punchText, whole.punchText);
    EXPECT_EQ(lean.summary, whole.summary);
    ASSERT_EQ(lean.hydrographs.size(), whole.hydrographs.size());
    for (size_t k = 0; k < lean.hydrographs.size(); ++k) {
        api::Hydrograph h = whole.hydrographs[k];
        h.discharges.clear();
        h.elevations.clear();
        EXPECT_EQ(lean.hydrographs[k], h);
    }
    o.keepHydrographs = false;
    o.punch = false;
    const api::RunResult summaries = api::run(deck, o);
    EXPECT_TRUE(summaries.hydrographs.empty());
    EXPECT_TRUE(summaries.punchText.empty());
    EXPECT_EQ(summaries.summary, whole.summary);
    EXPECT_EQ(summaries.jobs, whole.jobs);
}

// A run stopped by its caller ends as a failure: status 2, one line naming the record reached and the
// caller's reason, the job in hand cancelled by it, and the print text so far kept whole.
TEST(Library, ACancelledRunStopsAtTheNextStepWithWhatItPrinted) {
    const std::string deck = example("watershed");
    const api::RunResult whole = api::run(deck, fixedClock());
    struct Case {
        const char* what;
        int32_t stopAtProgressLine;  // 0: cancelled before the run starts
        const char* reason;
        const char* failure;
        size_t hydrographs;
    };
    const Case cases[] = {
        // The COMPUT record (99) is the deck's last record read while its operations run.
        {"after the first operation", 1, "after 0.5 seconds",
         "floodrun: deck.dat: run stopped at record 99, inside job 1, after 0.5 seconds", 1},
        {"after the third operation", 3, "",
         "floodrun: deck.dat: run stopped at record 99, inside job 1, at the caller's request", 3},
        {"before the first job", 0, "", "floodrun: deck.dat: run stopped at record 1, at the caller's request", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api::CancelToken token;
        if (c.stopAtProgressLine == 0) token.cancel(c.reason);
        api::RunOptions o = fixedClock();
        o.cancel = &token;
        int32_t lines = 0;
        o.progress = [&](std::string_view) {
            if (++lines == c.stopAtProgressLine) token.cancel(c.reason);
        };
        const api::RunResult r = api::run(deck, o);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.hydrographs.size(), c.hydrographs);
        EXPECT_TRUE(whole.printText.starts_with(r.printText));
        EXPECT_LT(r.printText.size(), whole.printText.size());
        if (c.stopAtProgressLine > 0) {
            ASSERT_EQ(r.jobs.size(), 1u);
            EXPECT_EQ(r.jobs[0], (api::JobResult{1, true, r.failure, 0}));
            EXPECT_NE(r.printText.find("80-80 LIST OF INPUT DATA"), std::string::npos);
        } else {
            EXPECT_TRUE(r.jobs.empty());
        }
    }
}

// A caller's poll is asked at every check; the run stops at the first true, with the poll's reason.
TEST(Library, ARunStopsWhenTheCallersPollSaysSo) {
    int32_t asked = 0;
    int32_t stopAt = 0;
    api::CancelToken token([&] { return ++asked == stopAt; }, "interrupted");
    api::RunOptions o = fixedClock();
    o.cancel = &token;
    stopAt = -1;  // never: every check asks, and the run ends normally
    const api::RunResult whole = api::run(example("watershed"), o);
    EXPECT_EQ(whole.status, 0);
    const int32_t checks = asked;
    EXPECT_GT(checks, 40);  // the job driver's records and the operations of every COMPUT

    api::CancelToken late([&] { return ++asked == stopAt; }, "interrupted");
    o.cancel = &late;
    asked = 0;
    stopAt = checks;  // the last check of the run
    const api::RunResult r = api::run(example("watershed"), o);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.failure.starts_with("floodrun: deck.dat: run stopped at record ")) << r.failure;
    EXPECT_TRUE(r.failure.ends_with(", interrupted")) << r.failure;
    EXPECT_EQ(r.hydrographs, whole.hydrographs);
    EXPECT_TRUE(whole.printText.starts_with(r.printText));
}

// A stream buffer that takes nothing: every write to it fails.
class RefusingBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// The print and punch texts streamed to the caller's streams are the texts the result would hold; a
// stream that cannot be written ends the run with status 2, the results reported so far kept.
TEST(Library, PrintAndPunchStreamToTheCallersSinks) {
    const std::string deck = example("watershed");
    const api::RunResult kept = api::run(deck, fixedClock());
    std::ostringstream print;
    std::ostringstream punch;
    api::RunOptions o = fixedClock();
    o.printSink = &print;
    o.punchSink = &punch;
    const api::RunResult streamed = api::run(deck, o);
    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(print.str(), kept.printText);
    EXPECT_EQ(punch.str(), kept.punchText);
    EXPECT_TRUE(streamed.printText.empty());
    EXPECT_TRUE(streamed.punchText.empty());
    EXPECT_EQ(streamed.hydrographs, kept.hydrographs);
    EXPECT_EQ(streamed.summary, kept.summary);

    RefusingBuffer refusing;
    std::ostream full(&refusing);
    o.printSink = &full;
    const api::RunResult failed = api::run(deck, o);
    EXPECT_EQ(failed.status, 2);
    EXPECT_TRUE(failed.failure.starts_with("floodrun: cannot write to ")) << failed.failure;
    EXPECT_TRUE(full.good());  // the caller's stream is left as it was
}

std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    for (std::string line : linesOf(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        records.push_back(fields);
    }
    return records;
}

// The CSV export and the library read the same records: every reported hydrograph's file holds the
// library's times and discharges, and table1.csv and table3.csv its rows of tables 1 and 3.
TEST(Library, TheCsvExportHoldsTheLibrarysRecords) {
    const api::RunResult r = api::run(example("watershed"), fixedClock());
    platform::MemoryFileSystem files;
    files.add("watershed.dat", example("watershed"));
    const program_run::ProgramRun p = program_run::runProgram(
        floodrun::runFloodrun, {"--csv", "csv", "watershed.dat", "watershed.out", "watershed.pun"}, files);
    ASSERT_EQ(p.status, 0) << p.error;
    EXPECT_EQ(files.contents("watershed.out"), r.printText);

    int32_t sequence = 0;  // cross-section plots take numbers of the sequence too
    for (const api::Hydrograph& h : r.hydrographs) {
        std::string path;
        for (int32_t tried = 0; tried < 20 && path.empty(); ++tried) {
            char number[16];
            std::snprintf(number, sizeof number, "%03d", ++sequence);
            std::string name = "csv/job1/" + std::string(number) + "-pass" + std::to_string(h.pass) + "-alt" +
                               std::to_string(h.alternate) + "-storm" + std::to_string(h.storm) + "-";
            std::string word = h.operationName;
            std::transform(word.begin(), word.end(), word.begin(),
                           [](char c) { return static_cast<char>(std::tolower(c)); });
            name += word + (h.crossSection > 0 ? "-xsec" + std::to_string(h.crossSection)
                                               : "-str" + std::to_string(h.structure));
            if (h.diverted) name += "-diverted";
            if (files.exists(name + ".csv")) path = name + ".csv";
        }
        ASSERT_FALSE(path.empty()) << "no CSV file for " << h.operationName << " " << h.crossSection;
        const auto records = csvRecords(files.contents(path));
        ASSERT_EQ(records.size(), h.discharges.size() + 1) << path;
        for (size_t i = 0; i < h.discharges.size(); ++i) {
            // Times are written to the nearest 1e-4 hour; discharges exactly.
            EXPECT_NEAR(std::stof(records[i + 1][0]), h.timeOf(i), 0.00005f) << path;
            EXPECT_EQ(std::stof(records[i + 1][1]), h.discharges[i]) << path;
            if (!h.elevations.empty() && records[i + 1].size() > 2 && !records[i + 1][2].empty()) {
                EXPECT_EQ(std::stof(records[i + 1][2]), h.elevations[i]) << path;
            }
        }
    }

    const auto summary = csvRecords(files.contents("csv/job1/table1.csv"));
    ASSERT_EQ(summary.size(), r.summary.table1.size() + 1);
    const auto heading = summary[0];
    const size_t rate =
        static_cast<size_t>(std::find(heading.begin(), heading.end(), "peak_rate_cfs") - heading.begin());
    ASSERT_LT(rate, heading.size());
    for (size_t k = 0; k < r.summary.table1.size(); ++k)
        EXPECT_EQ(std::stof(summary[k + 1][rate]), r.summary.table1[k].peakRate);

    const auto peaks = csvRecords(files.contents("csv/job1/table3.csv"));
    ASSERT_EQ(peaks.size(), r.summary.table3.size() + 1);
    for (size_t k = 0; k < r.summary.table3.size(); ++k) {
        const api::PeakSummary& row = r.summary.table3[k];
        ASSERT_EQ(peaks[k + 1].size(), 4 + row.peaks.size());
        EXPECT_EQ(std::stoi(peaks[k + 1][3]), row.alternate);
        for (size_t j = 0; j < row.peaks.size(); ++j) EXPECT_EQ(std::stof(peaks[k + 1][4 + j]), row.peaks[j]);
    }
}

// The example decks and every fixture deck of the tests.
std::vector<std::string> allDecks() {
    std::vector<std::string> decks;
    for (const char* name : {"watershed", "edits", "mistakes"}) decks.push_back(example(name));
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TESTS_DIR) + "/decks"))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) decks.push_back(readFile(p));
    return decks;
}

// Sixteen threads each run every deck, each starting at a different deck; every result equals the
// result of the same deck run alone, byte for byte and record for record.
TEST(Threads, SixteenThreadsGiveTheResultsOfRunsOneAfterAnother) {
    constexpr size_t THREADS = 16;
    const std::vector<std::string> decks = allDecks();
    ASSERT_GT(decks.size(), 20u);
    std::vector<api::RunResult> runs;
    std::vector<api::CheckResult> checks;
    for (const std::string& deck : decks) {
        runs.push_back(api::run(deck, fixedClock()));
        checks.push_back(api::check(deck, fixedCheckClock()));
    }

    std::atomic<int32_t> mismatches{0};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (size_t k = 0; k < decks.size(); ++k) {
                const size_t d = (k + t) % decks.size();
                if (!(api::run(decks[d], fixedClock()) == runs[d])) ++mismatches;
                if (!(api::check(decks[d], fixedCheckClock()) == checks[d])) ++mismatches;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// A token cancelled from another thread while the run waits for it stops the run at its next check.
TEST(Threads, ACancelFromAnotherThreadStopsTheRun) {
    api::CancelToken token;
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false;
    bool cancelled = false;
    std::thread canceller([&] {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return asked; });
        token.cancel("after 2 seconds");
        cancelled = true;
        changed.notify_all();
    });
    api::RunOptions o = fixedClock();
    o.cancel = &token;
    o.progress = [&](std::string_view) {
        std::unique_lock<std::mutex> lock(mutex);
        asked = true;
        changed.notify_all();
        changed.wait(lock, [&] { return cancelled; });
    };
    const api::RunResult r = api::run(example("watershed"), o);
    canceller.join();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.failure, "floodrun: deck.dat: run stopped at record 99, inside job 1, after 2 seconds");
    EXPECT_EQ(r.hydrographs.size(), 1u);
}

}  // namespace

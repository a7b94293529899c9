// The report page written from records: numbers as the print file's columns print them (rounding,
// flags, dashes, asterisks), deck text made safe, each standard-error line beside the place it names,
// the outcome of every job, the run's failure; and the report file written whole or not at all.
#include <gtest/gtest.h>

#include <string>

#include "floodrun/output/report_html.h"
#include "floodrun/output/report_sink.h"
#include "platform/failure.h"
#include "platform/host.h"

namespace floodrun {
namespace {

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The markup of the element whose tag holds id="id", up to the first `end` after it.
std::string elementOf(const std::string& page, const std::string& id, const std::string& end = "</section>") {
    const size_t at = page.find("id=\"" + id + "\"");
    if (at == std::string::npos) return "";
    return page.substr(at, page.find(end, at) - at);
}

ReportCurve curve(int32_t crossSection, int32_t structure, int32_t alternate, int32_t storm, float peak) {
    ReportCurve c;
    c.pass = 1;
    c.alternate = alternate;
    c.storm = storm;
    c.operation = 1;
    c.crossSection = crossSection;
    c.structure = structure;
    c.startTime = 0.0f;
    c.timeIncrement = 0.5f;
    c.outflow = {0.0f, peak / 2.0f, peak, peak / 3.0f, 0.0f};
    c.drainageArea = 2.5f;
    c.peakRate = peak;
    c.peakTime = 1.0f;
    return c;
}

ReportRun oneJob() {
    ReportRun run;
    run.deckName = "deck.dat";
    run.date = "01-02-27";
    run.time = "10:30:00";
    ReportJob job;
    job.number = 1;
    job.ended = true;
    job.title1 = "MILL CREEK <DAM> & CHANNEL \xe9";
    job.curves = {curve(20, 0, 1, 1, 100.0f), curve(20, 0, 2, 1, 80.0f), curve(0, 5, 1, 1, 40.0f)};
    run.jobs.push_back(job);
    return run;
}

TEST(ReportPage, NumbersAsThePrintFilePrintsThem) {
    ReportRun run = oneJob();
    ReportJob& job = run.jobs[0];
    OperationSummaryRecord r;
    r.alternate = 1;
    r.storm = 2;
    r.identifier = -5;
    r.operation = 2;
    r.drainageArea = 1234567.0f;  // wider than F9.2: asterisks, as the print file shows them
    r.mainPeakRate = 1245.675f;
    r.mainPeakTime = 12.345f;
    r.mainPeakKind = PeakKind::FlatTop;
    r.mainPeakElevation = 0.0f;
    job.table1.push_back({r, 498.27f});
    ReachSummaryRecord reach;
    reach.crossSection = 30;
    reach.reachLength = 2500.4f;
    reach.inflowPeak = 1244.5f;
    reach.baseflow = -1.0f;
    reach.coefficientX = 0.05f;
    reach.endFlowPercent = 12.0f;
    reach.attKinCoefficient = 0.7f;
    job.table2.push_back(reach);
    job.table3.push_back({-5, "", 2.4f, 1, {1, 2}, {93.494f, 0.0f}});
    std::string page;
    reportPage(run, page);

    const std::string table1 = elementOf(page, "job1-table1");
    EXPECT_NE(table1.find("<td>*********</td>"), std::string::npos);  // F9.2 overflow
    EXPECT_NE(table1.find("<td>---</td>"), std::string::npos);        // no rating elevation
    EXPECT_NE(table1.find("<td>12.35*</td>"), std::string::npos);     // flat top: time and rate starred
    EXPECT_NE(table1.find("<td>1245.68*</td>"), std::string::npos);
    EXPECT_NE(table1.find("<td>498.3</td>"), std::string::npos);  // csm, F10.1
    EXPECT_NE(table1.find("STRUCTURE 5"), std::string::npos);
    const std::string table2 = elementOf(page, "job1-table2");
    EXPECT_NE(table2.find("<td>2500</td>"), std::string::npos);  // whole numbers
    EXPECT_NE(table2.find("<td>1245</td>"), std::string::npos);
    EXPECT_NE(table2.find("<td>TRIANGLE</td>"), std::string::npos);
    EXPECT_NE(table2.find("<td>0.00*</td>"), std::string::npos);            // truncated inflow volume
    EXPECT_NE(table2.find("<td>0.050</td>"), std::string::npos);            // X below 0.1: F5.3
    EXPECT_NE(table2.find("<td>0.70?</td>"), std::string::npos);            // C outside the limits
    EXPECT_NE(table2.find("<td>---</td><td>---</td>"), std::string::npos);  // no combined peak
    const std::string table3 = elementOf(page, "job1-table3");
    EXPECT_NE(table3.find("<td>93.49</td><td>0.00</td>"), std::string::npos);
    // Table 3 is the source of the peaks beside the plots of its place.
    const std::string structure = elementOf(page, "job1-st5");
    EXPECT_NE(structure.find("as summary table 3"), std::string::npos);
    EXPECT_NE(structure.find("<td>93.49</td>"), std::string::npos);
}

TEST(ReportPage, DeckTextIsEscapedAndLatin1BecomesUtf8) {
    std::string page;
    reportPage(oneJob(), page);
    EXPECT_NE(page.find("MILL CREEK &lt;DAM&gt; &amp; CHANNEL \xc3\xa9"), std::string::npos);
    EXPECT_EQ(page.find("<DAM>"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);
}

TEST(ReportPage, EachLineBesideThePlaceItNames) {
    ReportRun run = oneJob();
    ReportJob& job = run.jobs[0];
    job.notices = {{"floodrun: deck.dat: job 1: hydrograph cut at XSECTION 20", 20, 0},
                   {"floodrun: deck.dat: job 1: RESVOR at structure 5 has no structure table", 0, 5},
                   {"floodrun: deck.dat: job 1: RESVOR at structure 9 has no structure table", 0, 9},
                   {"floodrun: deck.dat: job 1: something of the whole job", 0, 0}};
    std::string page;
    reportPage(run, page);
    const std::string section20 = elementOf(page, "job1-xs20");
    const std::string structure5 = elementOf(page, "job1-st5");
    EXPECT_NE(section20.find("cut at XSECTION 20"), std::string::npos);
    EXPECT_EQ(section20.find("structure 5"), std::string::npos);
    EXPECT_NE(structure5.find("RESVOR at structure 5"), std::string::npos);
    // Every line is also with the job, before its places, linked to its place where it has a section.
    const std::string head =
        page.substr(page.find("id=\"job1\""), page.find("id=\"job1-xs20\"") - page.find("id=\"job1\""));
    EXPECT_NE(head.find("structure 9 has no structure table</li>"), std::string::npos);
    EXPECT_NE(head.find("something of the whole job</li>"), std::string::npos);
    EXPECT_NE(head.find("XSECTION 20 <a class=\"noprint\" href=\"#job1-xs20\">(at cross section 20)</a>"),
              std::string::npos);
    EXPECT_NE(head.find("href=\"#job1-st5\">(at structure 5)</a>"), std::string::npos);
    EXPECT_EQ(count(page, "<li>floodrun: deck.dat"), 4u + 2u);
}

TEST(ReportPage, OutcomesOfEveryKind) {
    ReportRun run = oneJob();
    ReportJob cancelled;
    cancelled.number = 2;
    cancelled.ended = true;
    cancelled.cancelled = true;
    cancelled.recordNumber = 41;
    cancelled.message = "ERROR - \"ENDATA\" MISSING";
    ReportJob failed;
    failed.number = 3;  // the run failed inside it: no outcome was reported
    run.jobs.push_back(cancelled);
    run.jobs.push_back(failed);
    run.failure = "floodrun: deck.dat: record 50, columns 7-9: unreadable number 'X'";
    std::string page;
    reportPage(run, page);
    EXPECT_NE(elementOf(page, "job1", "id=\"job1-xs20\"").find("Normal end"), std::string::npos);
    EXPECT_NE(page.find("Cancelled at record 41: ERROR - &quot;ENDATA&quot; MISSING"), std::string::npos);
    EXPECT_NE(page.find("The run failed inside this job: floodrun: deck.dat: record 50"), std::string::npos);
    EXPECT_NE(page.find("The run failed: floodrun: deck.dat: record 50"), std::string::npos);
    EXPECT_NE(page.find("3 jobs, 2 cancelled"), std::string::npos);
}

TEST(ReportPage, PlotsOverlayEveryHydrographOfAPlaceWithTheirPeaks) {
    ReportRun run = oneJob();
    run.jobs[0].curves[1].elevations = {100.0f, 101.0f, 102.5f, 101.2f, 100.0f};
    run.jobs[0].curves[1].peakElevation = 102.5f;
    std::string page;
    reportPage(run, page);
    const std::string section20 = elementOf(page, "job1-xs20");
    EXPECT_EQ(count(section20, "<figure class=\"discharge\""), 1u);
    EXPECT_EQ(count(section20, "<figure class=\"elevation\""), 1u);
    const std::string discharge = section20.substr(0, section20.find("<figure class=\"elevation\""));
    EXPECT_EQ(count(discharge, "class=\"curve "), 2u);
    EXPECT_EQ(count(discharge, "class=\"peak "), 2u + 2u);  // each peak, and the legend's two alternates
    // The text alternative names every peak.
    EXPECT_NE(discharge.find("alternate 1, storm 1, pass 1, RUNOFF: peak 100.00 cfs at 1.00 h"), std::string::npos);
    EXPECT_NE(discharge.find("alternate 2, storm 1, pass 1, RUNOFF: peak 80.00 cfs at 1.00 h"), std::string::npos);
    // The difference between the alternates beside the plots.
    EXPECT_NE(section20.find("-20.00"), std::string::npos);
    EXPECT_NE(section20.find("-20.0 %"), std::string::npos);
}

TEST(ReportSinkFile, WrittenWholeUnderATemporaryNameThenRenamed) {
    platform::MemoryFileSystem files;
    files.add("run.html", "the page of an earlier run");
    ReportSink sink(files, "run.html");
    sink.runStarted("deck.dat", "01-02-27", "10:30:00");
    sink.jobStarted(1);
    sink.close();
    EXPECT_NE(files.contents("run.html").find("floodrun report: deck.dat"), std::string::npos);
    EXPECT_FALSE(files.exists("run.html.part"));
}

// A file system on which the temporary file is written but cannot be renamed.
class NoRename final : public platform::FileSystem {
public:
    std::unique_ptr<std::istream> openForReading(const std::string&) override { return nullptr; }
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override {
        return memory.openForWriting(path);
    }
    bool removeFile(const std::string& path) override { return memory.removeFile(path); }
    std::string lastFailure() const override { return "permission denied"; }
    platform::MemoryFileSystem memory;
};

TEST(ReportSinkFile, APageThatCannotTakeItsNameIsAFailureAndLeavesNothing) {
    NoRename files;
    ReportSink sink(files, "run.html");
    try {
        sink.close();
        FAIL() << "no failure";
    } catch (const platform::SystemFailure& e) {
        EXPECT_EQ(std::string(e.what()), "cannot replace report file 'run.html': permission denied");
    }
    EXPECT_FALSE(files.memory.exists("run.html.part"));
    EXPECT_FALSE(files.memory.exists("run.html"));
}

}  // namespace
}  // namespace floodrun

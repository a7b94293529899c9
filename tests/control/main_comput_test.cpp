// Tests of the COMPUT step: the FROM search from where the pass stopped, the THRU check, the walk
// with its end test, the FULLPRINT headings, the progress line and the errors of the stretch.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "executive_fixture.h"
#include "floodrun/control/main_comput.h"
#include "floodrun/control/setu.h"
#include "floodrun/input/read.h"

namespace floodrun::exectest {
namespace {

using readtest::printLine;

// A standard control record of the working list that reports nothing.
StandardControlRecord at(Operation operation, int32_t section, int32_t structure = 0) {
    StandardControlRecord r;
    r.operation = operation;
    r.crossSection = section;
    r.structure = structure;
    r.location1 = 1;
    r.location2 = 2;
    r.location3 = operation == Operation::Savmov ? 1 : 3;
    return r;
}

// The progress reports of the run's observers, each its console record on a line of its own.
class ProgressRecorder final : public ResultObserver {
public:
    void operationDone(const OperationProgress& p) override {
        text += std::string(p.consoleRecord) + "\n";
        reports.push_back(p);
        reports.back().consoleRecord = {};
    }
    std::string text;
    std::vector<OperationProgress> reports;
};

class Comput : public ExecutiveTest {
protected:
    void SetUp() override {
        ExecutiveTest::SetUp();
        run.results.add(&recorder);
    }
    void workingList(std::initializer_list<StandardControlRecord> records) {
        int32_t n = 0;
        for (const StandardControlRecord& r : records) job->list.records[++n] = r;
        job->list.recordCount = n;
    }
    // COMPUT FROM/THRU as in columns 13-17 and 19-23, alternate 2, storm 3.
    void comput(int32_t fromSection, int32_t fromStructure, int32_t thruSection, int32_t thruStructure) {
        ExecutiveRecord& e = job->lastExecutive;
        e.dataCode = 7;
        e.operationNumber = 7;
        e.fromSection = fromSection;
        e.fromStructure = fromStructure;
        e.thruSection = thruSection;
        e.thruStructure = thruStructure;
        e.dataField2 = 5.0f;
        e.dataField3 = 24.0f;
        e.rainTable = 2;
        e.antecedentMoisture = 2;
        e.alternate = 2;
        e.storm = 3;
        recorder.text.clear();
        recorder.reports.clear();
        print->lines.clear();
        computStep(printer(), run, *job, driver);
    }
    // The places the progress line showed, in order ("XSEC 1", "STRUC 7").
    Lines progress() const {
        Lines out;
        const std::string& text = recorder.text;
        static const std::regex line("COMPUTATIONS COMPLETED, ALT  2, STORM  3,(?: XSEC +([0-9]+)| +STRUC +([0-9]+))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1].matched ? "XSEC " + (*it)[1].str() : "STRUC " + (*it)[2].str());
        return out;
    }
    ProgressRecorder recorder;
};

// RUNOFF 1, REACH 2, RUNOFF 2, ADDHYD 2, REACH 3, RUNOFF 3, ADDHYD 3, REACH 4 (as moves): FROM
// XSECTION 1 THRU XSECTION 3 runs the first seven and stops after the last record of section 3.
TEST_F(Comput, TheWalkStopsAfterTheLastRecordOfTheThruSection) {
    workingList({at(Operation::Savmov, 1), at(Operation::Savmov, 2), at(Operation::Savmov, 2), at(Operation::Savmov, 2),
                 at(Operation::Savmov, 3), at(Operation::Savmov, 3), at(Operation::Savmov, 3),
                 at(Operation::Savmov, 4)});
    comput(1, 0, 3, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(progress(), (Lines{"XSEC 1", "XSEC 2", "XSEC 2", "XSEC 2", "XSEC 3", "XSEC 3", "XSEC 3"}));
    EXPECT_EQ(driver.searchStart, 8);
    EXPECT_TRUE(print->lines.empty());
    // The storm values of the COMPUT are the operations'.
    EXPECT_EQ(job->storm.rainDepth, 5.0f);
    EXPECT_EQ(job->storm.rainDuration, 24.0f);
}

TEST_F(Comput, FromAndThruTheSameSectionRunItsConsecutiveRecords) {
    workingList({at(Operation::Savmov, 4), at(Operation::Savmov, 5), at(Operation::Savmov, 5), at(Operation::Savmov, 5),
                 at(Operation::Savmov, 6), at(Operation::Savmov, 5)});
    comput(5, 0, 5, 0);
    EXPECT_EQ(progress(), (Lines{"XSEC 5", "XSEC 5", "XSEC 5"}));
    EXPECT_EQ(driver.searchStart, 5);
}

TEST_F(Comput, ASecondComputOfThePassSearchesAfterTheFirst) {
    workingList({at(Operation::Savmov, 1), at(Operation::Savmov, 2), at(Operation::Savmov, 3)});
    comput(1, 0, 2, 0);
    ASSERT_EQ(driver.searchStart, 3);
    comput(1, 0, 3, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_EQ(pagesStarted(), 1);
    EXPECT_EQ(body(), (Lines{"", " ***ERROR-FROM XSECTION/STRUCTURE NOT FOUND", "0LAST RECORD READ IS:",
                             " >>>" + std::string(80, ' ') + "<<<", " UNRECOVERABLE ERROR. CALLING EXIT"}));
    // After ENDCMP the search starts at the first record again.
    job->status.jobErrorFlag = 0;
    driver.searchStart = 1;
    comput(1, 0, 3, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(progress(), (Lines{"XSEC 1", "XSEC 2", "XSEC 3"}));
}

// A record with both numbers is a cross-section record: both progress lines, the structure's last.
TEST_F(Comput, ARecordWithBothNumbersRunsAsACrossSection) {
    workingList(
        {at(Operation::Savmov, 2, 7), at(Operation::Savmov, 2), at(Operation::Savmov, 0, 7), at(Operation::Savmov, 3)});
    comput(0, 7, 0, 7);
    // Found by its structure; its kind is the cross section, whose run goes on to record 2; there
    // the THRU structure is not the record's, so the walk goes on to structure 7 and ends there.
    EXPECT_EQ(progress(), (Lines{"XSEC 2", "STRUC 7", "XSEC 2", "STRUC 7"}));
    EXPECT_EQ(driver.searchStart, 4);
}

TEST_F(Comput, MixedKindsFromAStructureThruASection) {
    workingList(
        {at(Operation::Savmov, 0, 4), at(Operation::Savmov, 0, 4), at(Operation::Savmov, 8), at(Operation::Savmov, 9)});
    comput(0, 4, 8, 0);
    EXPECT_EQ(progress(), (Lines{"STRUC 4", "STRUC 4", "XSEC 8"}));
}

// Each operation's progress is reported with its values and its console line, and nothing goes to
// the console from the walk itself: the front end shows the line, or does not.
TEST_F(Comput, ProgressIsReportedWithItsValues) {
    workingList({at(Operation::Savmov, 1), at(Operation::Savmov, 0, 7)});
    comput(1, 0, 0, 7);
    ASSERT_EQ(recorder.reports.size(), 2u);
    const OperationProgress& section = recorder.reports[0];
    EXPECT_EQ(section.alternate, 2);
    EXPECT_EQ(section.storm, 3);
    EXPECT_EQ(section.crossSection, 1);
    EXPECT_EQ(section.structure, 0);
    EXPECT_EQ(recorder.reports[1].crossSection, 0);
    EXPECT_EQ(recorder.reports[1].structure, 7);
    EXPECT_EQ(recorder.text,
              "+COMPUTATIONS COMPLETED, ALT  2, STORM  3, XSEC   1         \n"
              "+COMPUTATIONS COMPLETED, ALT  2, STORM  3,          STRUC  7\n");
    EXPECT_EQ(consoleText.str(), "");
}

TEST_F(Comput, Errors) {
    struct Case {
        std::string name;
        int32_t fromSection, fromStructure, thruSection, thruStructure;
        std::string message;
        Lines progress;
    };
    const Case cases[] = {
        {"no FROM", 0, 0, 2, 0, " ***ERROR-NO FROM XSECTION/STRUCTURE NUMBER GIVEN", {}},
        {"FROM not in the list", 9, 0, 2, 0, " ***ERROR-FROM XSECTION/STRUCTURE NOT FOUND", {}},
        {"no THRU", 1, 0, 0, 0, " ***ERROR-NO THRU XSECTION/STRUCTURE NUMBER GIVEN", {}},
        {"THRU only before FROM", 2, 0, 1, 0, " ***ERROR-THRU XSECTION/STRUCTURE NOT FOUND", {}},
        {"THRU structure is searched by structure", 1, 0, 0, 2, " ***ERROR-THRU XSECTION/STRUCTURE NOT FOUND", {}},
        {"record with neither number in the stretch",
         1,
         0,
         3,
         0,
         " ***ERROR-STANDARD CONTROL WITH NO XSECTION/STRUCTURE NUMBER ENCOUNTERED WHILE PROCESSING A COMPUTE",
         {"XSEC 1", "XSEC 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job->status.jobErrorFlag = 0;
        driver.searchStart = 1;
        workingList(
            {at(Operation::Savmov, 1), at(Operation::Savmov, 2), at(Operation::Savmov, 0), at(Operation::Savmov, 3)});
        comput(c.fromSection, c.fromStructure, c.thruSection, c.thruStructure);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        const Lines b = body();
        ASSERT_EQ(b.size(), 5u);
        EXPECT_EQ(b[1], c.message);
        EXPECT_EQ(b[2], "0LAST RECORD READ IS:");
        EXPECT_EQ(progress(), c.progress);
    }
}

TEST_F(Comput, FullprintHeadsEachOperation) {
    job->status.fullPrint = 1;
    StandardControlRecord resvor = at(Operation::Resvor, 0, 5);  // no structure table: a copy
    resvor.dataField1 = 101.5f;
    StandardControlRecord add = at(Operation::Addhyd, 6);
    StandardControlRecord move = at(Operation::Savmov, 6);
    move.location1 = 3;
    move.location3 = 4;
    workingList({resvor, add, move});
    job->hydrographs.locations[1].pointCount = 3;
    job->hydrographs.locations[1].timeIncrement = 0.5f;
    job->hydrographs.locations[2] = job->hydrographs.locations[1];
    comput(0, 5, 6, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const Lines expected = {"",
                            "",
                            " OPERATION RESVOR   STRUCTURE  5",
                            "            INPUT HYDROGRAPH= 1     OUTPUT HYDROGRAPH= 3",
                            "            SURFACE ELEVATION=  101.50",
                            "",
                            "",
                            " OPERATION ADDHYD   CROSS SECTION   6",
                            "            INPUT HYDROGRAPHS= 1,2     OUTPUT HYDROGRAPH= 3",
                            "",
                            "",
                            " OPERATION SAVMOV   CROSS SECTION   6",
                            "            INPUT HYDROGRAPH= 3     OUTPUT HYDROGRAPH= 4"};
    EXPECT_EQ(body(), expected);
}

TEST_F(Comput, AnEditInProgressIsCompletedFirst) {
    savedList({moveAt("1"), moveAt("2")});
    // An edit began: the working list holds only what has been read of the saved list so far.
    job->list.recordCount = 0;
    driver.editPending = true;
    run.temp2.rewind();
    driver.tableChangesHeaded = true;
    comput(1, 0, 2, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_FALSE(driver.editPending);
    EXPECT_FALSE(driver.tableChangesHeaded);
    EXPECT_EQ(progress(), (Lines{"XSEC 1", "XSEC 2"}));
}

TEST_F(Comput, FullprintHeadsRunoffReachAndDivert) {
    job->status.fullPrint = 1;
    CrossSection& s = job->sections[3];
    s.pointCount = 3;
    s.drainageArea = 1.0f;
    const float e[] = {100.0f, 102.0f, 105.0f}, q[] = {0.0f, 500.0f, 3000.0f}, a[] = {0.0f, 200.0f, 800.0f};
    for (int32_t k = 1; k <= 3; ++k) {
        s.elevation[k] = e[k - 1];
        s.discharge[k] = q[k - 1];
        s.endArea[k] = a[k - 1];
    }
    weig(*job, 3);
    StandardControlRecord runoff = at(Operation::Runoff, 1);
    runoff.location3 = 1;
    runoff.dataField1 = 1.0f;
    runoff.dataField2 = 75.0f;
    runoff.dataField3 = 1.0f;
    StandardControlRecord given = at(Operation::Reach, 2);
    given.location1 = 1;
    given.location3 = 2;
    given.dataField1 = 1000.0f;
    given.dataField2 = 1.5f;
    given.dataField3 = 1.2f;
    StandardControlRecord rated = at(Operation::Reach, 3);
    rated.location1 = 2;
    rated.location3 = 3;
    rated.dataField1 = 2500.0f;
    StandardControlRecord divert = at(Operation::Divert, 3);
    divert.location1 = 3;
    divert.location2 = 4;
    divert.location3 = 5;
    divert.dataField1 = 10.0f;
    divert.dataField3 = 20.0f;
    workingList({runoff, given, rated, divert});
    comput(1, 0, 3, 0);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const Lines b = body();
    for (const std::string& line : {
             std::string(" OPERATION RUNOFF   CROSS SECTION   1"),
             printLine({{13, "OUTPUT HYDROGRAPH=  1"}}),
             printLine({{13, "AREA=   1.00 SQ MI"},
                        {34, "INPUT RUNOFF CURVE= 75."},
                        {61, "TIME OF CONCENTRATION=  1.00 HOURS"}}),
             std::string(" OPERATION REACH    CROSS SECTION   2"),
             std::string("            INPUT HYDROGRAPH= 1     OUTPUT HYDROGRAPH= 2"),
             printLine({{13, "LENGTH =   1000.00 FEET"},
                        {42, "INPUT = COEFFICIENTS RELATED TO CROSS SECTIONAL AREA,  X=  1.50,   M= 1.20"}}),
             std::string(" OPERATION REACH    CROSS SECTION   3"),
             printLine({{13, "LENGTH =   2500.00 FEET"}, {42, "INPUT = RATING CURVE REPRESENTATIVE OF REACH"}}),
             std::string(" OPERATION DIVERT   CROSS SECTION   3"),
             printLine({{13, "INPUT HYDROGRAPH =   3"},
                        {42, "OUTPUT #1 HYDROGRAPH =   4"},
                        {77, "OUTPUT #2 HYDROGRAPH =   5"}}),
         }) {
        EXPECT_NE(std::find(b.begin(), b.end(), line), b.end()) << line;
    }
}

}  // namespace
}  // namespace floodrun::exectest

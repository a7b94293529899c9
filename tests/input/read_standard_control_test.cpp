// Tests of the standard control record reader: location rules, the listing, option packing, the
// RUNOFF field checks, REACH and DIVERT field pairs, DELETE mode, the list limit and ENDATA.
#include <gtest/gtest.h>

#include "floodrun/input/read.h"
#include "read_fixture.h"

namespace floodrun::readtest {
namespace {

// Feeds control records to read() and checks what is stored in the job, what is printed and which
// error flags are raised. The builders make a record by its fields, and its conversion to a string
// lays them out in card columns. readOne() replaces the deck and clears the recorded print lines,
// but the job lives on, so counts, flags and the after-ENDATA state carry from one read to the
// next until freshJob() is called. A valid record prints its listing only once the after-ENDATA
// state is set, which is why many tests expect no lines at all.
General standard(std::string keyword, std::string number) {
    return General{.code = "6", .keyword = keyword, .number = number};
}

// Cross section 1 and output location 1 are valid, so a complaint about such a record can come
// only from the three data fields unless a test changes the rest.
General runoff(std::string f1, std::string f2, std::string f3) {
    General g = standard("RUNOFF", "1");
    g.section = "1";
    g.loc3 = "1";
    g.f1 = f1;
    g.f2 = f2;
    g.f3 = f3;
    return g;
}

class StandardControlRead : public ReaderTest {
protected:
    // Reads one record; returns the print lines it produced.
    Lines readOne(const std::string& record) {
        // Without this the result would also hold the lines of earlier reads, as the recording
        // print file keeps them for the whole test.
        print->lines.clear();
        deck(record);
        read(printer(), run, *job, ReadUnit::Deck);
        return print->lines;
    }
    // Sets the state directly, so a test of the listing does not depend on an ENDATA record being
    // read correctly.
    void afterEndata() { job->status.afterEndata = true; }
};

TEST_F(StandardControlRead, RecordsAreStoredInOrder) {
    General reach = standard("REACH", "3");
    reach.section = "12";
    reach.loc1 = "1";
    reach.loc3 = "2";
    reach.f1 = "5000.";
    readOne(runoff("1.5", "75.", "2.0"));
    readOne(reach);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    ASSERT_EQ(job->list.recordCount, 2);
    // The list counts from 1: after two reads the REACH record is records[2] and the RUNOFF record
    // records[1], so recordCount is also the index of the newest record.
    const StandardControlRecord& r = job->list.records[2];
    EXPECT_EQ(r.operation, Operation::Reach);
    EXPECT_EQ(r.crossSection, 12);
    EXPECT_EQ(r.location1, 1);
    EXPECT_EQ(r.location3, 2);
    EXPECT_FLOAT_EQ(r.dataField1, 5000.0f);
    EXPECT_FLOAT_EQ(job->list.records[1].dataField2, 75.0f);
}

TEST_F(StandardControlRead, ListingAfterEndataByOperation) {
    afterEndata();
    const std::string fields = "DATA FIELD VALUES =";
    struct Case {
        General record;
        Lines expected;
    };
    General r = runoff("1.5", "75.", "2.0");
    // The text starts at column 61 and the six flags stand two columns apart, so the ones in
    // columns 61 and 71 are the first and the last flag, listed as PEAK and SUM.
    r.options = "1         1";
    r.id = "RUN1";
    General resvor = standard("RESVOR", "2");
    resvor.structure = "3";
    resvor.loc1 = "1";
    resvor.loc3 = "2";
    resvor.f1 = "101.5";
    General addhyd = standard("ADDHYD", "4");
    // Both a cross section and a structure are given; the expected listing then has one heading
    // line for each, with an empty line between them, and the field values once.
    addhyd.section = "20";
    addhyd.structure = "4";
    addhyd.loc1 = "1";
    addhyd.loc2 = "2";
    addhyd.loc3 = "3";
    General divert = standard("DIVERT", "6");
    divert.section = "21";
    divert.loc1 = "3";
    divert.loc2 = "4";
    divert.loc3 = "5";
    divert.f1 = "250.";
    divert.f2 = "0.75";
    divert.f3 = "22";
    General savmov = standard("SAVMOV", "5");
    savmov.section = "22";
    savmov.loc1 = "5";
    savmov.loc3 = "6";
    savmov.options = "1 1 1 1 1 1";
    const std::vector<Case> cases = {
        {r,
         {"", printLine({{5, "STANDARD CONTROL OPERATION RUNOFF"}, {41, "CROSS SECTION   1"}, {115, "RECORD ID RUN1"}}),
          printLine({{13, "OUTPUT HYDROGRAPH = 1"}, {78, fields}, {97, "      1.5000     75.0000      2.0000"}}),
          printLine({{13, "OUTPUT OPTIONS IN EFFECT  PEAK  SUM"}})}},
        {resvor,
         {"", printLine({{5, "STANDARD CONTROL OPERATION RESVOR"}, {41, "STRUCTURE  3"}, {115, "RECORD ID"}}),
          printLine({{13, "INPUT HYDROGRAPH = 1"},
                     {40, "OUTPUT HYDROGRAPH = 2"},
                     {78, fields},
                     {97, "    101.5000      0.0000      0.0000"}}),
          printLine({{13, "OUTPUT OPTIONS IN EFFECT  NONE"}})}},
        {addhyd,
         {"", printLine({{5, "STANDARD CONTROL OPERATION ADDHYD"}, {41, "CROSS SECTION  20"}, {115, "RECORD ID"}}), "",
          printLine({{5, "STANDARD CONTROL OPERATION ADDHYD"}, {41, "STRUCTURE  4"}, {115, "RECORD ID"}}),
          printLine({{13, "INPUT HYDROGRAPHS = 1,2"},
                     {40, "OUTPUT HYDROGRAPH = 3"},
                     {78, fields},
                     {97, "      0.0000      0.0000      0.0000"}}),
          printLine({{13, "OUTPUT OPTIONS IN EFFECT  NONE"}})}},
        {divert,
         {"", printLine({{5, "STANDARD CONTROL OPERATION DIVERT"}, {41, "CROSS SECTION  21"}, {115, "RECORD ID"}}),
          printLine({{13, "INPUT HYDROGRAPH = 3"},
                     {40, "OUTPUT HYDROGRAPHS = 4,5"},
                     {78, fields},
                     {97, "    250.0000      0.7500     22.0000"}}),
          printLine({{13, "OUTPUT OPTIONS IN EFFECT  NONE"}})}},
        // SAVMOV lists no options whatever its flags.
        {savmov,
         {"", printLine({{5, "STANDARD CONTROL OPERATION SAVMOV"}, {41, "CROSS SECTION  22"}, {115, "RECORD ID"}}),
          printLine({{13, "INPUT HYDROGRAPH = 5"},
                     {40, "OUTPUT HYDROGRAPH = 6"},
                     {78, fields},
                     {97, "      0.0000      0.0000      0.0000"}}),
          printLine({{13, "OUTPUT OPTIONS IN EFFECT  NONE"}})}},
    };
    // The job is not renewed between cases, so the five records pile up and SAVMOV ends as
    // records[5].
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.keyword);
        EXPECT_EQ(readOne(c.record), c.expected);
        EXPECT_EQ(job->status.jobErrorFlag, 0);
    }
    EXPECT_EQ(job->list.recordCount, 5);
    // All six flags are stored for SAVMOV although its listing says NONE; the listing is no proof
    // of what the record holds.
    EXPECT_EQ(job->list.records[5].output, harness::outputOptions("111111"));
}

TEST_F(StandardControlRead, OptionFlagsThatAreNotZeroAreSet) {
    afterEndata();
    // Each flag is two columns wide, ending at 61, 63 and so on. In " -1" the sign is in column 62
    // and the digit in 63, so the second flag is -1 and stays unset. The last two cases leave the
    // options blank, and the job's own settings decide: full print sets PEAK and VOL, the summary
    // word sets SUM.
    const struct {
        const char* options;
        bool fullPrint;
        const char* summaryWord;
        const char* set;  // PEAK HYD ELEV VOL FILE SUM
        const char* listed;
    } cases[] = {
        {"1         1", false, "    ", "100001", "PEAK  SUM"},
        {"    1 1 1", false, "    ", "001110", "ELEV  VOL   FILE"},
        {"  2", false, "    ", "010000", "NONE"},  // set, though not named when listed
        {" -1", false, "    ", "000000", "NONE"},  // a negative flag is no flag
        {"", true, "    ", "100100", "PEAK  VOL"},
        {"", false, "SUMM", "000001", "SUM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // All cases share one job, so both settings are written each time; otherwise the full
        // print of one case would still hold in the next.
        job->status.fullPrint = c.fullPrint ? 1 : 0;
        job->status.summaryWord.assign(c.summaryWord);
        General r = runoff("1.0", "75.", "1.0");
        r.options = c.options;
        const Lines lines = readOne(r);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3], printLine({{13, std::string("OUTPUT OPTIONS IN EFFECT  ") + c.listed}}));
        EXPECT_EQ(job->list.records[job->list.recordCount].output, harness::outputOptions(c.set));
    }
}

TEST_F(StandardControlRead, HydrographLocationsMustLieIn1To7) {
    // Gives the record a cross section and field values that pass the RUNOFF and DIVERT field
    // checks, so a refusal can come only from the hydrograph locations.
    auto with = [](General g, std::string l1, std::string l2, std::string l3) {
        g.section = "5";
        g.loc1 = l1;
        g.loc2 = l2;
        g.loc3 = l3;
        g.f1 = "1.0";
        g.f2 = "75.";
        g.f3 = "1.0";
        return g;
    };
    // Only the locations an operation uses are checked: the output for RUNOFF, the input and the
    // output for RESVOR and SAVMOV, all three for ADDHYD and DIVERT. A blank location reads as 0
    // and is refused where it is used, while the 9 in the middle of the SAVMOV record does no
    // harm.
    const struct {
        const char* name;
        General record;
        bool refused;
    } cases[] = {
        {"RUNOFF output 8", with(standard("RUNOFF", "1"), "", "", "8"), true},
        {"RUNOFF output 0", with(standard("RUNOFF", "1"), "", "", ""), true},
        {"RUNOFF input 0 is not used", with(standard("RUNOFF", "1"), "", "", "7"), false},
        {"RESVOR input 0", with(standard("RESVOR", "2"), "", "", "2"), true},
        {"RESVOR input 1", with(standard("RESVOR", "2"), "1", "", "2"), false},
        {"ADDHYD input 2 blank", with(standard("ADDHYD", "4"), "1", "", "3"), true},
        {"ADDHYD inputs 1 and 2", with(standard("ADDHYD", "4"), "1", "2", "3"), false},
        {"DIVERT output 1 blank", with(standard("DIVERT", "6"), "1", "", "3"), true},
        {"SAVMOV middle location not used", with(standard("SAVMOV", "5"), "1", "9", "3"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case raises the job error flag and every case adds a record, so each one needs
        // its own job for the flag and the count of 1 to mean anything.
        freshJob();
        const Lines lines = readOne(c.record);
        EXPECT_EQ(job->status.jobErrorFlag, c.refused ? 1 : 0);
        EXPECT_EQ(job->list.recordCount, 1);  // counted either way
        if (c.refused) {
            // shown() begins with the carriage-control blank; substr(1) drops it because here the
            // card image is placed at position 20 of the line.
            const Lines expected = {
                "",
                "",
                "",
                printLine({{10, "***HYDROGRAPH STORAGE LOCATION ERROR IN FOLLOWING STATEMENT"}}),
                printLine({{20, shown(c.record).substr(1)}}),
                "",
                printLine({{15, "RUN CURRENT DATA CHECK PROGRAM FOR HELP IN CORRECTING THIS ERROR AND OTHERS ***"}})};
            EXPECT_EQ(lines, expected);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(StandardControlRead, AfterADeleteRecordLocationsAndRunoffFieldsAreNotChecked) {
    afterEndata();
    job->lastExecutive.operationNumber = 4;  // DELETE
    job->status.deleteMode = 1;
    // Outside DELETE mode the three blank fields would raise the RUNOFF error and location 8 the
    // job error, so this one record covers both checks.
    General r = runoff("", "", "");
    r.loc3 = "8";
    const Lines lines = readOne(r);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->status.runoffRecordError, 0);
    EXPECT_EQ(job->list.recordCount, 1);
    // The location is stored as read, so a record taken in DELETE mode may hold a location outside
    // 1 to 7.
    EXPECT_EQ(job->list.records[1].location3, 8);
    // Listed without its locations and options.
    EXPECT_EQ(
        lines,
        (Lines{"",
               printLine({{5, "STANDARD CONTROL OPERATION RUNOFF"}, {41, "CROSS SECTION   1"}, {115, "RECORD ID"}})}));
}

TEST_F(StandardControlRead, RunoffFieldChecksPrintAndLeaveTheDecisionToTheDriver) {
    // The first character of each expected text is the carriage control: "0" asks for a blank line
    // before the message, a blank for normal spacing.
    const std::string zero2 =
        "0 ***A ZERO, BLANK, OR NEGATIVE VALUE IS IN DATA FIELD NO.  2 OF THE RUNOFF RECORD LISTED BELOW.";
    const std::string area = " ***NOTE-   DRAINAGE AREA SHOULD BE CHECKED ON THEFOLLOWING CARD.";
    const std::string curve = " ***FATAL ERROR- RUNOFF CURVE NUMBER EXCEEDS 100 ON THE FOLLOWING RECORD.";
    const std::string concentration = " ***NOTE- TIME OF CONC. SHOULD BE CHECKED ON THE FOLLOWING RECORD:";
    // The cases sit on both sides of the limits. An area of 300.0 is noted and 299.99 is not; a
    // curve number of 100.0 passes and 100.01 is fatal; a time of concentration of 100.0 is
    // already noted. The notes leave the error at 0, while a curve number over 100 or a field that
    // is zero, blank or negative sets it to 1. Several messages may come from one record, in field
    // order.
    const struct {
        General record;
        Lines messages;  // the record follows them once
        int32_t runoffError;
    } cases[] = {
        {runoff("300.0", "75.", "1.0"), {area}, 0},
        {runoff("299.99", "75.", "1.0"), {}, 0},
        {runoff("1.0", "100.0", "1.0"), {}, 0},
        {runoff("1.0", "100.01", "1.0"), {curve}, 1},
        {runoff("1.0", "75.", "100.0"), {concentration}, 0},
        {runoff("1.0", "", "1.0"), {zero2}, 1},
        {runoff("-1.0", "", "0.0"),
         {"0 ***A ZERO, BLANK, OR NEGATIVE VALUE IS IN DATA FIELD NO.  1 OF THE RUNOFF RECORD LISTED BELOW.", zero2,
          "0 ***A ZERO, BLANK, OR NEGATIVE VALUE IS IN DATA FIELD NO.  3 OF THE RUNOFF RECORD LISTED BELOW."},
         1},
        {runoff("400.", "101.", "120."), {area, curve, concentration}, 1},
    };
    for (const auto& c : cases) {
        // Offset 24 with length 36 is columns 25 to 60, the three data fields of 12 columns each,
        // which tell the cases apart in a failure message.
        SCOPED_TRACE(std::string(c.record).substr(24, 36));
        freshJob();
        Lines expected = c.messages;
        // The card is printed once after the last message, however many there are, and not at all
        // when nothing was found.
        if (!expected.empty()) expected.push_back(shown(c.record));
        EXPECT_EQ(readOne(c.record), expected);
        EXPECT_EQ(job->status.runoffRecordError, c.runoffError);
        // A bad field raises only the RUNOFF error; the job error stays down, so a caller that
        // looks at jobErrorFlag alone would miss it.
        EXPECT_EQ(job->status.jobErrorFlag, 0);
        EXPECT_EQ(job->list.recordCount, 1);  // stored all the same
    }

    // A valid record after a faulty one does not clear the flag.
    readOne(runoff("1.0", "75.", "1.0"));
    EXPECT_EQ(job->status.runoffRecordError, 1);
    EXPECT_EQ(job->list.recordCount, 2);
}

TEST_F(StandardControlRead, ReachCoefficientsAreBothGivenOrBothNot) {
    // Two positive values pass, and so does an X of zero or below with an M of zero, blank
    // counting as zero. A negative M is refused beside an X of -1 as well as beside 2.0, so -1
    // does not stand for "not given" in both fields alike.
    const struct {
        const char* x;
        const char* m;
        bool refused;
    } cases[] = {
        {"", "", false},   {"0", "0", false}, {"-1", "0", false}, {"1.2", "1.5", false},
        {"0.5", "", true}, {"", "0.5", true}, {"-1", "-1", true}, {"2.0", "-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "/" + c.m);
        freshJob();
        General reach = standard("REACH", "3");
        reach.section = "10";
        reach.loc1 = "1";
        reach.loc3 = "2";
        reach.f1 = "1000.";
        reach.f2 = c.x;
        reach.f3 = c.m;
        reach.options = "1";
        const Lines lines = readOne(reach);
        EXPECT_EQ(job->status.jobErrorFlag, c.refused ? 1 : 0);
        EXPECT_EQ(job->list.recordCount, 1);
        // Stored as read before the test; a refused record cancels the job, which runs nothing of it.
        EXPECT_EQ(job->list.records[1].operation, Operation::Reach);
        // The single "1" in column 61 must arrive as the first flag even when the coefficients are
        // refused.
        EXPECT_EQ(job->list.records[1].output, harness::outputOptions("100000"));
        if (!c.refused) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // The message text is compared for one refused case only: 0.5 is printed as 0.50 and the
        // blank M as 0.00. For the other refused pairs the flag and the stored record are the
        // whole test.
        if (std::string(c.x) == "0.5") {
            const Lines expected = {
                printLine({{1, "0"}, {122, "M"}}),
                " ** ERROR -- COEFFICIENTS \"X\" AND \"M\" MUST EITHER BE BOTH GIVEN OR BE BOTH NOT GIVEN FOR "
                "EQUATION Q = X (ENDAREA) .",
                printLine({{1, "0"}, {12, "X =   0.50, M =  0.00    CARD PRINTED BELOW.  CALLING EXIT."}}),
                shown(reach)};
            EXPECT_EQ(lines, expected);
        }
    }
}

TEST_F(StandardControlRead, DivertNeedsDataField1Or3) {
    // Zero and blank count alike as no value, but a negative one counts as given, so "-5." in
    // field 1 is accepted. Field 2 cannot stand in for the others: 0.5 there alone is refused.
    const struct {
        const char *f1, *f2, *f3;
        bool refused;
    } cases[] = {
        {"0", "0", "0", true},   {"", "0.5", "", true}, {"-5.", "", "", false},
        {"100.", "", "", false}, {"", "", "7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + "/" + c.f2 + "/" + c.f3);
        freshJob();
        General divert = standard("DIVERT", "6");
        divert.section = "4";
        divert.loc1 = "1";
        divert.loc2 = "2";
        divert.loc3 = "3";
        divert.f1 = c.f1;
        divert.f2 = c.f2;
        divert.f3 = c.f3;
        const Lines lines = readOne(divert);
        EXPECT_EQ(job->status.jobErrorFlag, c.refused ? 1 : 0);
        EXPECT_EQ(job->list.recordCount, 1);
        if (c.refused)
            EXPECT_EQ(lines,
                      (Lines{"", " ***DIVERT CONTROL RECORD MUST HAVE A VALUE IN DATA FIELD =1 AND/OR =3 - ERROR***",
                             shown(divert)}));
        else EXPECT_TRUE(lines.empty());
    }
}

TEST_F(StandardControlRead, The601stRecordOverfillsTheList) {
    std::string text;
    for (int32_t i = 1; i <= MAX_RECORDS + 1; ++i) text += runoff("1.0", "75.", "1.0");
    // The whole deck is set once and read() then steps through it record by record; readOne()
    // would put in a new deck each time.
    deck(text);
    for (int32_t i = 1; i <= MAX_RECORDS; ++i) read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->list.recordCount, MAX_RECORDS);
    // ENDATA has not been read, so the full list of valid records prints nothing and the message
    // expected below is the only output.
    EXPECT_TRUE(print->lines.empty());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    // The record over the limit is still counted, so with the job error raised recordCount stands
    // one above MAX_RECORDS.
    EXPECT_EQ(job->list.recordCount, MAX_RECORDS + 1);
    EXPECT_EQ(print->lines, (Lines{"", " ***STANDARD CONTROL RECORDS EXCEEDS 600 - ERROR***"}));
}

TEST_F(StandardControlRead, OperationNumbersOutside1To6AreRefused) {
    for (const char* number : {"", "7", "12"}) {
        SCOPED_TRACE(number);
        freshJob();
        // The keyword is a valid one in all three cases, so the refusal rests on the operation
        // number alone.
        General g = standard("RUNOFF", number);
        g.section = "1";
        g.loc3 = "1";
        const Lines lines = readOne(g);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        // Unlike a record refused for its locations or fields, one with an unknown operation
        // number is not counted.
        EXPECT_EQ(job->list.recordCount, 0);
        // A blank number is read as 0 and printed so. The message right-adjusts it in three
        // columns: two blanks before "7", one before "12".
        const std::string n = std::string(number).empty() ? "0" : number;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], " *** ERROR -- STANDARD CONTROL OPERATION NUMBER" + std::string(3 - n.size(), ' ') + n +
                                " IS NOT 1 TO 6. RECORD CAUSING ERROR FOLLOWS.  CALLING EXIT.");
        EXPECT_EQ(lines[1], shown(g));
    }
}

TEST_F(StandardControlRead, EndataTurnsTheListingOn) {
    EXPECT_TRUE(readOne(runoff("1.0", "75.", "1.0")).empty());
    EXPECT_TRUE(readOne(endata()).empty());
    EXPECT_TRUE(job->status.afterEndata);
    // The same record that printed nothing before ENDATA now gives four lines: an empty one, the
    // heading, the hydrograph with the field values, and the options.
    EXPECT_EQ(readOne(runoff("1.0", "75.", "1.0")).size(), 4u);

    // The ENDATA read above has turned the listing on; only a new job makes the last check of this
    // test say something about the misspelt record.
    freshJob();
    const std::string misspelt = Card().at(4, "ENDATE");
    EXPECT_EQ(readOne(misspelt),
              (Lines{" *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED BELOW. CALLING EXIT", shown(misspelt)}));
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_FALSE(job->status.afterEndata);
}

}  // namespace
}  // namespace floodrun::readtest

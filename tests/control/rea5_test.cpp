// Tests of the executive control reader's data-code-7 records: the listing and headings, INCREM and
// BASFLO, the COMPUT checks with the old-style record, READHD groups and their baseflow checks.
#include <gtest/gtest.h>

#include "executive_fixture.h"

namespace floodrun::exectest {
namespace {

using readtest::fiveBody;
using readtest::printLine;
using readtest::shown;

// Trailing blanks are cut off, so with an empty id the expected line ends at "RECORD ID", without
// the blank that follows it in the literal.
std::string listingLine(const std::string& keyword, const std::string& id = "") {
    std::string line = printLine({{2, "EXECUTIVE CONTROL OPERATION " + keyword}, {115, "RECORD ID " + id}});
    return line.erase(line.find_last_not_of(' ') + 1);
}

// An empty value leaves the field blank on the record, which is how the missing increment is
// tested.
Exec increm(std::string value) { return Exec{.keyword = "INCREM", .number = "6", .f1 = value}; }

// With its defaults this is a complete record that the reader accepts, so each refusal test spoils
// one thing in it. Empty strings for the rain table and moisture leave those columns blank, which
// is the starting point for the old-style records.
Exec comput(std::string rainTable = "2", std::string moisture = "2") {
    return Exec{.keyword = "COMPUT",
                .number = "7",
                .fromSection = "1",
                .thruSection = "3",
                .f1 = "0.0",
                .f2 = "5.0",
                .f3 = "24.0",
                .rainTable = rainTable,
                .moisture = moisture,
                .alternate = "1",
                .storm = "4"};
}

// The Exec converts to the record's text on return, so the result can be joined to other records
// or passed to shown().
std::string readhd(std::string location) {
    return Exec{.keyword = "READHD", .number = "8", .fromStructure = location, .id = "XSEC  12"};
}
// Second record of a READHD group. The fixed fields come back as start time 2.0, time increment
// 0.5 and drainage area 1.25; the baseflow varies by test. Code and number are arguments so that a
// wrong record can be built, as with "8" and "0" in ReadhdIncorrectRecords.
std::string parameters(std::string baseflow, std::string code = "7", std::string number = "9") {
    return Card()
        .right(2, code)
        .at(4, "READHD")
        .right(11, number)
        .right(24, "2.0")
        .right(36, "0.5")
        .right(48, "1.25")
        .right(60, baseflow);
}
std::string endtbl() { return readtest::endtbl(); }

// GoogleTest builds a new fixture for each TEST_F, so tests do not see each other's job or print
// lines. Cases looped over inside one test share both, which is why the loops clear the lines, and
// reset the error flag and location where a case depends on them.
class Rea5 : public ExecutiveTest {};

TEST_F(Rea5, IncremBlankIsListedAsReadThenHalfAnHourIsUsed) {
    executiveDeck({increm("")});
    readExecutive();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    // The listing shows the field as read, 0.00, and the warning comes after it. The "+" in column
    // 1 is the carriage control that prints over the listing line before it.
    EXPECT_EQ(body(),
              (Lines{"", "", listingLine("INCREM"), printLine({{1, "+"}, {41, "MAIN TIME INCREMENT =  0.00 HOURS"}}),
                     "", "", " *** WARNING - NO MAIN TIME INCREMENT ENTERED - 0.5 HOURS ASSUMED", ""}));
    // Reading the record and applying it are separate steps, so the 0.5 is looked for in the storm
    // data after incremEffect.
    incremEffect(*job);
    EXPECT_EQ(job->storm.mainTimeIncrement, 0.5f);
}

// 0.25 has an exact binary value, so the float can be compared for equality.
TEST_F(Rea5, IncremGivenIsKept) {
    executiveDeck({increm("0.25")});
    readExecutive();
    incremEffect(*job);
    EXPECT_EQ(job->storm.mainTimeIncrement, 0.25f);
    EXPECT_FALSE(printed("WARNING"));
}

TEST_F(Rea5, BasfloListingAndSetting) {
    struct Case {
        std::string f1, f2, f3;
        std::string text;  // printed over the listing line from position 41
        int32_t mode;
    };
    const Case cases[] = {
        {"2.0", "", "", "NEW BASEFLOW =   2.00 CFS", 1},
        {"1.5", "10.", "30.", "BASEFLOW VOL =   1.50 IN., PEAK TIME = 10.0 HRS., BASE TIME =  30. HRS.", 2},
        // A peak time without a base time is listed as a volume but used as a constant baseflow.
        {"1.5", "10.", "", "BASEFLOW VOL =   1.50 IN., PEAK TIME = 10.0 HRS., BASE TIME =   0. HRS.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The reader appends to the same print lines in each pass; without the clear, body() would
        // still hold the earlier cases.
        print->lines.clear();
        executiveDeck({Exec{.keyword = "BASFLO", .number = "5", .f1 = c.f1, .f2 = c.f2, .f3 = c.f3}});
        readExecutive();
        basfloEffect(*job);
        const Lines b = body();
        // Stops the test before b.back() could be taken from an empty list. Four lines are the two
        // blank ones, the listing line and the line printed over it.
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(b.back(), printLine({{1, "+"}, {41, c.text}}));
        // Mode 2 is reached here just by the record with both times, 10. and 30.; the other two
        // end in mode 1. In each case the first field is stored unchanged as the baseflow value.
        EXPECT_EQ(job->baseflow.baseflowMode, c.mode);
        EXPECT_EQ(job->baseflow.baseflowValue, std::stof(c.f1));
    }
}

TEST_F(Rea5, ComputListing) {
    executiveDeck({comput()});
    readExecutive();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    // The two "+" lines both print over the listing line, at positions 41 and 60. The deck holds
    // no INCREM, so the 0.50 hours in the last line is the increment in force without one.
    const Lines expected = {
        "",
        "",
        listingLine("COMPUT"),
        printLine({{1, "+"}, {41, "FROM XSECTION   1"}}),
        printLine({{1, "+"}, {60, "TO XSECTION   3"}}),
        printLine({{10, "STARTING TIME =  0.00"},
                   {35, "RAIN DEPTH =  5.00"},
                   {57, "RAIN DURATION= 24.00"},
                   {81, "RAIN TABLE NO.= 2"},
                   {102, "ANT. MOIST. COND= 2"}}),
        printLine({{10, "ALTERNATE NO.= 1"}, {35, "STORM NO.= 4"}, {51, "MAIN TIME INCREMENT =  0.50 HOURS"}})};
    EXPECT_EQ(body(), expected);
}

TEST_F(Rea5, OldStyleComputIsShiftedWithAWarning) {
    // Both current fields must be blank for the old columns to be taken. The values 2 and 3 differ
    // so that swapping them would show.
    Exec old = comput("", "");
    old.oldRainTable = "2";
    old.oldMoisture = "3";
    executiveDeck({old});
    readExecutive();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->executive.rainTable, 2);
    EXPECT_EQ(job->executive.antecedentMoisture, 3);
    const Lines b = body();
    ASSERT_GE(b.size(), 4u);
    // The warning comes directly after the two blank lines, ahead of the listing, which then shows
    // the table number already shifted.
    EXPECT_EQ(b[2], " *** WARNING - OLD STYLE INPUT RECORD ENCOUNTERED.");
    EXPECT_EQ(b[3], printLine({{16, "DATA IN COLUMNS 64-65 AND 68-69 SHIFTED TO COLUMNS 60-61 AND 62-63."}}));
    EXPECT_TRUE(printed("RAIN TABLE NO.= 2"));
}

TEST_F(Rea5, ComputRefusals) {
    struct Case {
        std::string name;
        Exec record;
        std::string message;
    };
    // The rain table is given here, so the record does not count as old style and the blank
    // moisture condition is an error.
    Exec noMoisture = comput("2", "");
    Exec halfOld = comput("", "");
    halfOld.oldRainTable = "2";  // columns 68-69 blank
    Exec noDuration = comput();
    noDuration.f3 = "";
    Exec notLoaded = comput("7", "2");
    // Old-style values go through the same table check after the shift: 12 is moved to the current
    // field and then refused as not loaded.
    Exec oldBeyondTables = comput("", "");
    oldBeyondTables.oldRainTable = "12";
    oldBeyondTables.oldMoisture = "2";
    const Case cases[] = {
        {"no moisture condition", noMoisture, " *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."},
        {"old style half given", halfOld, " *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."},
        {"no rain duration", noDuration, " ***RAINFALL DURATION NOT GREATER THAN ZERO ***"},
        {"table not loaded", notLoaded,
         " RAINTABLE NUMBER   7 HAS NOT BEEN LOADED.  JOB CANCELLED AND SUMMARY PRINTED TO THIS POINT."},
        {"old style table 12", oldBeyondTables,
         " RAINTABLE NUMBER  12 HAS NOT BEEN LOADED.  JOB CANCELLED AND SUMMARY PRINTED TO THIS POINT."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print->lines.clear();
        // The job is reused, so a flag left at 1 by the previous case would let the check below
        // pass without a refusal.
        job->status.jobErrorFlag = 0;
        executiveDeck({c.record});
        readExecutive();
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        const Lines b = body();
        // The message is searched for anywhere in the body because its position differs by case,
        // but the exit line must come last.
        EXPECT_NE(std::find(b.begin(), b.end(), c.message), b.end());
        EXPECT_EQ(b.back(), "0UNRECOVERABLE ERROR.  CALLING EXIT.");
    }
}

// The number 9 is accepted on the second record of a READHD group. Standing alone as an operation
// it is refused, and the record is printed back.
TEST_F(Rea5, OperationNumberOutOfRangeIsIncorrect) {
    const std::string record = Exec{.keyword = "BOGUS", .number = "9"};
    executiveDeck({record});
    readExecutive();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(printed(shown(record)));
}

TEST_F(Rea5, ListStartsAPage) {
    executiveDeck({Exec{.keyword = "LIST"}});
    // Pages already started are counted first, so the check measures what this one read adds.
    const int32_t pages = pagesStarted();
    readExecutive();
    EXPECT_EQ(pagesStarted(), pages + 1);
    EXPECT_EQ(body(), (Lines{"", "", listingLine("LIST"), "", "", " LISTING OF CURRENT DATA", "", ""}));
}

TEST_F(Rea5, HeadingsOfControlChangesAndExecutiveSections) {
    // The new page for the executive section depends on this setting.
    job->status.fullPrint = 1;
    const std::string alter = Exec{.keyword = "ALTER", .number = "3"};
    const std::string del = Exec{.keyword = "DELETE", .number = "4"};
    const std::string changes = "0CHANGES TO STANDARD CONTROL LIST FOLLOW";
    // One deck serves the whole test: each readExecutive() takes the next record, and the reader's
    // memory of the preceding records decides the headings. Changing the order here means changing
    // the steps below.
    executiveDeck({alter, del, increm("0.5"), increm("0.5"), comput(), increm("0.5"), alter});
    struct Step {
        int32_t newPages;
        bool changesHeading;
    };
    // ALTER heads the changes on a new page, DELETE follows under it; with FULLPRINT the INCREM
    // starts the executive section on a new page, the next INCREM does not; after a COMPUT the next
    // executive record starts a page again; ALTER heads the changes again.
    const Step steps[] = {{1, true}, {0, false}, {1, false}, {0, false}, {0, false}, {1, false}, {1, true}};
    for (const Step& s : steps) {
        print->lines.clear();
        readExecutive();
        // A failed read would leave the remaining steps out of line with their records, so the
        // test stops here.
        ASSERT_EQ(job->status.jobErrorFlag, 0);
        // The lines were cleared before the read, so this counts the pages of this step alone.
        EXPECT_EQ(pagesStarted(), s.newPages);
        EXPECT_EQ(printed(changes), s.changesHeading);
    }
}

TEST_F(Rea5, InsertListsItsPlace) {
    executiveDeck({Exec{.keyword = "INSERT", .number = "2", .fromSection = "5", .id = "INS1"}});
    readExecutive();
    const Lines b = body();
    // Guards the index below: size() is unsigned, and subtracting 2 from a shorter list would wrap
    // around.
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[b.size() - 2], listingLine("INSERT", "INS1"));
    EXPECT_EQ(b.back(), printLine({{1, "+"}, {41, "XSECTION   5"}}));
}

// A READHD group: the location of columns 16-17 is loaded, listed, and the reader reads on.
TEST_F(Rea5, ReadhdLoadsTheLocationAndReadsOn) {
    // ENDTBL closes the group, and ENDJOB is there because the same call goes on to read and hand
    // back the next record.
    executiveDeck({readhd("3"), parameters("0.0"), fiveBody({"1.", "2.", "3.", "4.", "5."}),
                   fiveBody({"6.", "7.", "8.", "9.", "10."}), fiveBody({"11.", "12."}), endtbl(), endjob()});
    readExecutive();
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    // The record handed back is the one after the group.
    EXPECT_EQ(job->executive.dataCode, 0);
    EXPECT_EQ(job->executive.operationNumber, 2);
    const HydrographLocation& h = job->hydrographs.locations[3];
    // Points are counted by whole records: three records of five fields give 15, although 12
    // values were given. Ordinates are numbered from 1, so 13 to 15 are the blank fields, read as
    // 0.
    EXPECT_EQ(h.pointCount, 15);
    EXPECT_EQ(h.startTime, 2.0f);
    EXPECT_EQ(h.timeIncrement, 0.5f);
    EXPECT_EQ(h.drainageArea, 1.25f);
    EXPECT_EQ(h.ordinates[12], 12.0f);
    EXPECT_EQ(h.ordinates[13], 0.0f);
    EXPECT_EQ(h.ordinates[15], 0.0f);
    const Lines b = body();
    const Lines expected = {
        "", "", listingLine("READHD", "XSEC  12"),
        printLine({{1, "+"}, {41, "DISCHARGE HYDROGRAPH, HYDROGRAPH LOCATION 3"}}), "",
        "   STARTING TIME=  2.00     TIME INCREMENT=  0.50     DRAINAGE AREA=   1.25     BASE FLOW=   0.00", "",
        printLine({{1, " 8"}, {13, "        1.00        2.00        3.00        4.00        5.00"}}),
        printLine({{1, " 8"}, {13, "        6.00        7.00        8.00        9.00       10.00"}}),
        printLine({{1, " 8"}, {13, "       11.00       12.00        0.00        0.00        0.00"}}), " 9 ENDTBL",
        // ENDJOB, listed by the reader
        "", "", listingLine("ENDJOB")};
    EXPECT_EQ(b, expected);
}

TEST_F(Rea5, ReadhdBaseflowCases) {
    struct Case {
        std::string name;
        std::string baseflow;
        std::vector<std::string> values;  // value records
        int32_t error;
        int32_t pointCount;
        float last;  // ordinate 300
    };
    // Against a baseflow of 10 the three blank fields count as ordinates of 0 and cause the
    // refusal; against a baseflow of 0 the same record is accepted.
    const std::string low = fiveBody({"11.", "12."});  // three blank fields read 0
    const std::string high = fiveBody({"11.", "12.", "10.", "10.", "10."});
    const std::string full = fiveBody({"10.", "11.", "12.", "13.", "14."});
    // With a positive baseflow the ordinates after the last value are filled: 15 values are given,
    // and 16 to 300 become 10. With no values at all, ordinate 300 becomes the baseflow of 4
    // itself. A baseflow of 0 fills nothing, and the count stays at 15.
    const Case cases[] = {
        {"blank fields below baseflow 10", "10.", {full, full, low}, 1, 0, 0.0f},
        {"baseflow 0 keeps the values given", "0.", {full, full, low}, 0, 15, 0.0f},
        {"positive baseflow fills to 300", "10.", {full, full, high}, 0, 300, 10.0f},
        {"no values with a baseflow", "4.", {}, 0, 300, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print->lines.clear();
        job->status.jobErrorFlag = 0;
        // A case that fills to 300 would otherwise leave its ordinates behind for the next one.
        job->hydrographs.locations[2] = HydrographLocation{};
        std::string text = readhd("2") + parameters(c.baseflow);
        for (const std::string& v : c.values) text += v;
        text += endtbl() + endjob();
        deck(text);
        readExecutive();
        EXPECT_EQ(job->status.jobErrorFlag, c.error);
        // After a refusal the message is checked, and the contents of the location are not.
        if (c.error == 1) {
            EXPECT_TRUE(printed(" *** ERROR-READHD IN STORAGE LOCATION 2 HAS VALUE BELOW SPECIFIED BASFLOW(   10.0)."));
            continue;
        }
        EXPECT_EQ(job->hydrographs.locations[2].pointCount, c.pointCount);
        EXPECT_EQ(job->hydrographs.locations[2].ordinates[300], c.last);
    }
}

// The punch writes a baseflow of 3.3333 cfs with four decimals and the ordinates levelled to it with
// two (3.33): an ordinate less than 0.005 cfs below the baseflow is the baseflow; one further below
// is refused as before.
TEST_F(Rea5, ReadhdTakesAnOrdinateWithinPunchResolutionOfTheBaseflowAsTheBaseflow) {
    struct Case {
        std::string name;
        std::string value;
        int32_t error;
        float stored;  // ordinate 1 after reading
    };
    // The shortfalls from 3.3333 are 0.0033 for 3.33 and 0.0049 for 3.3284, both under 0.005, so
    // the baseflow is stored. For 3.32 it is 0.0133, which is refused. A value above the baseflow
    // is never pulled down to it.
    const Case cases[] = {
        {"punched level of the baseflow", "3.33", 0, 3.3333f},
        {"just within the punch resolution", "3.3284", 0, 3.3333f},
        {"above the baseflow kept", "3.34", 0, 3.34f},
        {"beyond the punch resolution", "3.32", 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print->lines.clear();
        job->status.jobErrorFlag = 0;
        job->hydrographs.locations[2] = HydrographLocation{};
        // The other four values are at or above the baseflow, so the first alone decides the
        // outcome.
        deck(readhd("2") + parameters("3.3333") + fiveBody({c.value, "5.", "9.", "4.", "3.3333"}) + endtbl() +
             endjob());
        readExecutive();
        EXPECT_EQ(job->status.jobErrorFlag, c.error);
        if (c.error == 1) {
            // The message prints the baseflow with one decimal, so 3.3333 appears as 3.3.
            EXPECT_TRUE(printed(" *** ERROR-READHD IN STORAGE LOCATION 2 HAS VALUE BELOW SPECIFIED BASFLOW(    3.3)."));
            continue;
        }
        EXPECT_EQ(job->hydrographs.locations[2].ordinates[1], c.stored);
        EXPECT_EQ(job->hydrographs.locations[2].pointCount, 300);
    }
}

// A hydrograph with both numbers is punched with two identification records (XSEC, then STR): the
// second is part of the group when it names the same location; another location is refused.
TEST_F(Rea5, ReadhdTakesASecondIdentificationRecordOfTheSameLocation) {
    const std::string structureRecord =
        Exec{.keyword = "READHD", .number = "8", .fromStructure = "3", .id = "STR    5"};
    executiveDeck({readhd("3"), structureRecord, parameters("0.0"), fiveBody({"1.", "2.", "3.", "4.", "5."}), endtbl(),
                   endjob()});
    readExecutive();
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    const HydrographLocation& h = job->hydrographs.locations[3];
    // Five points from one value record show that the second identification record was taken
    // neither as values nor as the parameters.
    EXPECT_EQ(h.pointCount, 5);
    EXPECT_EQ(h.startTime, 2.0f);
    EXPECT_EQ(h.drainageArea, 1.25f);
    EXPECT_EQ(h.ordinates[5], 5.0f);
    EXPECT_EQ(job->executive.operationNumber, 2);  // the ENDJOB after the group

    print->lines.clear();
    const std::string otherLocation = Exec{.keyword = "READHD", .number = "8", .fromStructure = "4", .id = "STR    5"};
    // The first record names location 3 and the second location 4. The refusal must print the
    // second, the one that breaks the group.
    executiveDeck({readhd("3"), otherLocation, parameters("0.0"), endtbl(), endjob()});
    readExecutive();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(printed(" *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."));
    EXPECT_TRUE(printed(shown(otherLocation)));
}

// The constant baseflow set by BASFLO changes what is listed, not what is stored: the listing
// shows 7.00 while the location keeps the 0 of its own record. The stored value is checked so that
// the two are not mixed up.
TEST_F(Rea5, ReadhdShowsTheConstantBaseflowOfBasflo) {
    job->baseflow.baseflowMode = 1;
    job->baseflow.baseflowValue = 7.0f;
    executiveDeck({readhd("1"), parameters("0."), endtbl(), endjob()});
    readExecutive();
    EXPECT_TRUE(printed("BASE FLOW=   7.00"));
    EXPECT_EQ(job->hydrographs.locations[1].baseflow, 0.0f);
}

TEST_F(Rea5, ReadhdOf60RecordsFillsTheLocationAndA61stIsRefused) {
    for (int32_t records : {60, 61}) {
        SCOPED_TRACE(records);
        print->lines.clear();
        job->status.jobErrorFlag = 0;
        std::string text = readhd("4") + parameters("0.");
        // The fifth field carries the record number. Sixty records of five values fill ordinates 1
        // to 300, so ordinate 300 must be 60, and the 61. identifies the record that no longer
        // fits.
        for (int32_t r = 1; r <= records; ++r) text += fiveBody({"1.", "2.", "3.", "4.", std::to_string(r) + "."});
        text += endtbl() + endjob();
        deck(text);
        readExecutive();
        if (records == 60) {
            EXPECT_EQ(job->status.jobErrorFlag, 0);
            EXPECT_EQ(job->hydrographs.locations[4].pointCount, 300);
            EXPECT_EQ(job->hydrographs.locations[4].ordinates[300], 60.0f);
        } else {
            EXPECT_EQ(job->status.jobErrorFlag, 1);
            EXPECT_TRUE(printed(shown(fiveBody({"1.", "2.", "3.", "4.", "61."}))));
        }
    }
}

TEST_F(Rea5, ReadhdIncorrectRecords) {
    struct Case {
        std::string name;
        std::string text;
        std::string shownRecord;
    };
    const std::string badParameters = parameters("0.", "8", "0");
    // A COMPUT standing where a value record or ENDTBL is due must be refused, not taken as the
    // end of the group.
    const std::string stray = Exec{.keyword = "COMPUT", .number = "7"};
    // Each row names the record that must be printed back, which shows where in the group the
    // reader stopped: the first record for a bad location, the second for bad parameters, the
    // third for the stray one.
    const Case cases[] = {
        {"location 8", readhd("8") + parameters("0.") + endtbl(), readhd("8")},
        {"location blank", readhd("") + parameters("0.") + endtbl(), readhd("")},
        {"parameters record", readhd("1") + badParameters + endtbl(), badParameters},
        {"value record with data code 7", readhd("1") + parameters("0.") + stray, stray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print->lines.clear();
        job->status.jobErrorFlag = 0;
        // These decks have no ENDJOB, because the refusal is expected at the named record, before
        // the reader would read on past the group.
        deck(c.text);
        readExecutive();
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        EXPECT_TRUE(printed(" *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."));
        EXPECT_TRUE(printed(shown(c.shownRecord)));
    }
}

}  // namespace
}  // namespace floodrun::exectest

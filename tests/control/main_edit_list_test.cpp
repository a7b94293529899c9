// Tests of the standard control list edits: INSERT after the first run of its place, ALTER and
// DELETE on one forward pass over the saved list, the end-of-list error, and edits across a COMPUT.
#include <gtest/gtest.h>

#include "executive_fixture.h"

namespace floodrun::exectest {
namespace {

using readtest::shown;

std::string insertAt(std::string section, std::string structure = "") {
    return Exec{.keyword = "INSERT", .number = "2", .fromSection = section, .fromStructure = structure};
}
std::string alterRecord() { return Exec{.keyword = "ALTER", .number = "3"}; }
std::string deleteRecord() { return Exec{.keyword = "DELETE", .number = "4"}; }
std::string computRecord() {
    return Exec{.keyword = "COMPUT",
                .number = "7",
                .fromSection = "1",
                .thruSection = "9",
                .f3 = "24.",
                .rainTable = "2",
                .moisture = "2"};
}

class EditList : public ExecutiveTest {
protected:
    // One executive record read and taken by the driver, then its edit carried out.
    void edit() {
        readExecutive();
        ASSERT_EQ(job->status.jobErrorFlag, 0);
        ASSERT_EQ(job->executive.dataCode, 7);
        takeExecutive();
        editTaken();
    }
    // The edit of the executive record already in job.lastExecutive.
    void editTaken() {
        if (job->lastExecutive.operationNumber == EXECUTIVE_INSERT) insertRecords(printer(), run, *job);
        else alterOrDelete(printer(), run, *job, driver.headings);
    }
    // As a COMPUT or LIST does: the rest of the saved list read back.
    void consolidate() { ASSERT_TRUE(readRestOfSavedList(printer(), run, *job, driver)); }

    bool endOfListPrinted() const {
        return printed(" ***ERROR-ENDATA ENCOUNTERED WHILE SEARCHING STANDARD CONTROL") &&
               printed(" CURRENT EXECUTIVE CONTROL RECORD FOLLOWS:");
    }
};

TEST_F(EditList, InsertGoesAfterTheLastRecordOfItsPlace) {
    savedList({runoffAt("5"), reachAt("5"), addAt("5"), reachAt("6")});
    executiveDeck({insertAt("5"), runoffAt("7", "2"), runoffAt("8", "4"), computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    // The inserted records are listed as they are read.
    EXPECT_TRUE(printed("STANDARD CONTROL OPERATION RUNOFF   CROSS SECTION   7"));
    consolidate();
    EXPECT_EQ(workingList(), (Lines{"5/0 1", "5/0 3", "5/0 4", "7/0 1", "8/0 1", "6/0 3"}));
    // The executive record that ended the insertion is read next.
    readExecutive();
    EXPECT_EQ(job->executive.operationNumber, 7);
}

TEST_F(EditList, InsertNeedsBothNumbersToMatch) {
    General runoff = runoffAt("5");
    runoff.structure = "3";
    savedList({runoff, reachAt("6")});
    executiveDeck({insertAt("5"), runoffAt("7")});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(endOfListPrinted());
    std::string image = " 7 INSERT 2   5 0   0 0       0.0000      0.0000      0.00000 0 0 0";
    EXPECT_TRUE(printed(" >>>" + image + std::string(9, ' ') + "<<<"));
}

TEST_F(EditList, InsertEndedByEndcmpIsARecordOutOfPlace) {
    savedList({runoffAt("1"), reachAt("2")});
    executiveDeck({insertAt("1"), runoffAt("9"), endcmp()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(printed(" *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED BELOW. CALLING EXIT"));
}

TEST_F(EditList, AlterReplacesInPlaceAndHandsOnTheNextRecord) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    General longer = reachAt("2", "1", "4");
    longer.f1 = "2500.";
    executiveDeck({alterRecord(), longer, endcmp()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    // The record that ended the edit is in hand, read and listed by the reader.
    EXPECT_EQ(job->executive.dataCode, 0);
    EXPECT_EQ(job->executive.operationNumber, 1);
    consolidate();
    ASSERT_EQ(workingList(), (Lines{"1/0 1", "2/0 3", "3/0 4"}));
    EXPECT_EQ(job->list.records[2].dataField1, 2500.0f);
    EXPECT_EQ(job->list.records[2].location3, 4);
}

// The saved list is read forward only: an ALTER of a record before the one altered last is not found.
TEST_F(EditList, TwoAltersInReverseOrderCancelTheJob) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    General runoff = runoffAt("1");
    runoff.f2 = "80.";
    executiveDeck({alterRecord(), addAt("3"), alterRecord(), runoff, computRecord()});
    edit();
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    ASSERT_EQ(job->executive.operationNumber, EXECUTIVE_ALTER);  // the second ALTER, in hand
    takeExecutive();
    editTaken();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(endOfListPrinted());
}

TEST_F(EditList, OneAlterInListOrderChangesBoth) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    General runoff = runoffAt("1");
    runoff.f2 = "80.";
    General add = control("ADDHYD", "4", "3", "", "2", "1", "5");
    executiveDeck({alterRecord(), runoff, add, computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    consolidate();
    ASSERT_EQ(job->list.recordCount, 3);
    EXPECT_EQ(job->list.records[1].dataField2, 80.0f);
    EXPECT_EQ(job->list.records[3].location3, 5);
}

TEST_F(EditList, DeleteIgnoresTheDataFields) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    General named = reachAt("2", "6", "7");
    named.f1 = "2500.";
    executiveDeck({deleteRecord(), named, computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->status.deleteMode, 0);
    // Listed without its locations.
    EXPECT_TRUE(printed("STANDARD CONTROL OPERATION REACH    CROSS SECTION   2"));
    EXPECT_FALSE(printed("INPUT HYDROGRAPH"));
    consolidate();
    EXPECT_EQ(workingList(), (Lines{"1/0 1", "3/0 4"}));
}

// A DIVERT or REACH to delete named by its identifying columns alone (data fields blank, or only
// some of them): found and removed, none of its data fields checked.
TEST_F(EditList, DeleteByIdentifyingColumnsAloneChecksNoDataFields) {
    General divert = control("DIVERT", "6", "3", "", "1", "2", "4");
    divert.f1 = "100.";
    General reach = reachAt("2");
    reach.f2 = "1.2";
    reach.f3 = "1.5";
    General divertNamed = control("DIVERT", "6", "3", "", "", "", "");
    General reachNamed = control("REACH", "3", "2", "", "", "", "");
    reachNamed.f2 = "1.2";  // X without M
    savedList({runoffAt("1"), reach, divert, addAt("5")});
    executiveDeck({deleteRecord(), reachNamed, divertNamed, computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_FALSE(printed(" ***DIVERT CONTROL RECORD MUST HAVE A VALUE IN DATA FIELD =1 AND/OR =3 - ERROR***"));
    EXPECT_FALSE(
        printed(" ** ERROR -- COEFFICIENTS \"X\" AND \"M\" MUST EITHER BE BOTH GIVEN OR BE BOTH NOT GIVEN FOR "
                "EQUATION Q = X (ENDAREA) ."));
    consolidate();
    EXPECT_EQ(workingList(), (Lines{"1/0 1", "5/0 4"}));
}

TEST_F(EditList, DeleteComparesTheOperation) {
    savedList({runoffAt("1"), reachAt("2")});
    executiveDeck({deleteRecord(), addAt("2"), computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_TRUE(endOfListPrinted());
}

// ALTER, COMPUT, ALTER: the COMPUT ends the first edit without saving it, so the second edit starts
// again from the saved list, and only its change is in the working list.
TEST_F(EditList, AnEditAfterAComputStartsFromTheSavedList) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    General longer = reachAt("2");
    longer.f1 = "2500.";
    General moved = control("ADDHYD", "4", "3", "", "1", "2", "6");
    executiveDeck({alterRecord(), longer, computRecord(), alterRecord(), moved, computRecord()});
    edit();
    consolidate();
    EXPECT_EQ(job->list.records[2].dataField1, 2500.0f);
    EXPECT_FALSE(driver.editPending);
    edit();
    consolidate();
    ASSERT_EQ(job->list.recordCount, 3);
    EXPECT_EQ(job->list.records[2].dataField1, 1000.0f);
    EXPECT_EQ(job->list.records[3].location3, 6);
}

TEST_F(EditList, ListMakesTheEditedListTheSavedList) {
    savedList({runoffAt("1"), reachAt("2")});
    executiveDeck({insertAt("1"), runoffAt("9", "3"), computRecord()});
    edit();
    listOrUpdate(printer(), run, *job, driver);
    EXPECT_FALSE(driver.editPending);
    const Lines saved = savedRecords();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1].substr(0, 15), " 6 RUNOFF 1   9");
    EXPECT_EQ(saved[3], "   ENDATA");
    // A later edit finds the inserted record in the saved list.
    executiveDeck({deleteRecord(), runoffAt("9", "3"), computRecord()});
    edit();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    consolidate();
    EXPECT_EQ(workingList(), (Lines{"1/0 1", "2/0 3"}));
}

}  // namespace
}  // namespace floodrun::exectest

// A job in its executive phase for the tests of the executive records, the list edits, the listing
// and COMPUT: a saved list on TEMP2 read into the working list, executive records given as a deck.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "floodrun/control/main.h"
#include "floodrun/control/main_edit_list.h"
#include "floodrun/control/rea5.h"
#include "floodrun/control/rea5_executive.h"
#include "floodrun/deck/blkd.h"
#include "tests/input/read_fixture.h"

namespace floodrun::exectest {

using readtest::Card;
using readtest::General;
using readtest::Lines;

// An executive control record by its columns.
struct Exec {
    std::string code = "7", keyword{}, number{};
    std::string fromSection{}, fromStructure{}, thruSection{}, thruStructure{};
    std::string f1{}, f2{}, f3{};
    std::string rainTable{}, moisture{}, oldRainTable{}, alternate{}, oldMoisture{}, storm{};
    std::string id{};
    operator std::string() const {
        Card c;
        c.right(2, code).at(4, keyword).right(11, number);
        c.right(15, fromSection).right(17, fromStructure).right(21, thruSection).right(23, thruStructure);
        c.right(36, f1).right(48, f2).right(60, f3);
        c.right(61, rainTable).right(63, moisture).right(65, oldRainTable).right(67, alternate);
        c.right(69, oldMoisture).right(71, storm).at(73, id);
        return c;
    }
};

// A standard control record: operation keyword and number, section, structure, three locations.
inline General control(std::string keyword, std::string number, std::string section, std::string structure,
                       std::string loc1, std::string loc2, std::string loc3) {
    General g{.code = "6", .keyword = keyword, .number = number, .section = section, .structure = structure};
    g.loc1 = loc1;
    g.loc2 = loc2;
    g.loc3 = loc3;
    return g;
}

inline General runoffAt(std::string section, std::string loc3 = "1") {
    General g = control("RUNOFF", "1", section, "", "", "", loc3);
    g.f1 = "1.0";
    g.f2 = "75.";
    g.f3 = "1.0";
    return g;
}
inline General reachAt(std::string section, std::string loc1 = "1", std::string loc3 = "2") {
    General g = control("REACH", "3", section, "", loc1, "", loc3);
    g.f1 = "1000.";
    return g;
}
inline General addAt(std::string section, std::string structure = "") {
    return control("ADDHYD", "4", section, structure, "1", "2", "3");
}
inline General moveAt(std::string section, std::string structure = "") {
    return control("SAVMOV", "5", section, structure, "1", "", "2");
}

inline std::string endcmp() { return Card().at(4, "ENDCMP").right(11, "1"); }
inline std::string endjob() { return Card().at(4, "ENDJOB").right(11, "2"); }

class ExecutiveTest : public readtest::ReaderTest {
protected:
    ExecutiveTest() {
        job->status.afterEndata = true;
        job->storm.mainTimeIncrement = 0.5f;
        job->hydrographs.maxPoints = MAX_POINTS;
        installBuiltInTables(*job);
    }

    // The saved list as the driver leaves it at ENDATA: the records and ENDATA on TEMP2, rewound,
    // and the working list read from it.
    void savedList(std::initializer_list<std::string> records) {
        run.temp2.rewind();
        for (const std::string& r : records) run.temp2.putRecord(r.substr(0, r.find('\n')), true);
        run.temp2.putRecord("   ENDATA", true);
        run.temp2.rewind();
        job->list.recordCount = 0;
        driver.editPending = true;
        ASSERT_TRUE(readRestOfSavedList(printer(), run, *job, driver));
        ASSERT_EQ(job->status.jobErrorFlag, 0);
        print->lines.clear();
    }

    // The records of a deck joined.
    void executiveDeck(std::initializer_list<std::string> records) {
        std::string text;
        for (const std::string& r : records) text += r;
        deck(text);
    }

    // The executive control reader's call: one record, READHD groups read on.
    void readExecutive() { rea5(printer(), run, *job, driver.headings); }

    // The driver's part for an executive record just read: LastExecutive, and an edit begun.
    void takeExecutive() {
        job->lastExecutive = job->executive;
        const int32_t op = job->executive.operationNumber;
        if (op >= EXECUTIVE_INSERT && op <= EXECUTIVE_DELETE) beginEdit(*job, driver);
    }

    // The places of the working list as "section/structure operation", in order.
    std::vector<std::string> workingList() const {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= job->list.recordCount; ++i) {
            const StandardControlRecord& r = job->list.records[i];
            out.push_back(std::to_string(r.crossSection) + "/" + std::to_string(r.structure) + " " +
                          std::to_string(operationNumber(r.operation)));
        }
        return out;
    }

    // The saved list's records as card images (TEMP2 is left rewound).
    std::vector<std::string> savedRecords() {
        std::vector<std::string> out;
        run.temp2.rewind();
        layout::Record r;
        while (run.temp2.readNext(r)) {
            std::string image(r.image());
            image.erase(image.find_last_not_of(' ') + 1);
            out.push_back(image);
        }
        run.temp2.rewind();
        return out;
    }

    bool printed(const std::string& text) const {
        for (const std::string& l : print->lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    DriverState driver;
};

}  // namespace floodrun::exectest

// Tests of what standard error is told: the message that cancelled a job, its lines joined, found
// among the print lines since the last mark, and the outputs counted as cut at the store's capacity.
#include "floodrun/control/notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floodrun/control/setu.h"

namespace floodrun {
namespace {

// Checks what is kept for standard error when a job goes wrong. The first two tests feed print
// lines through a PrintMemory attached to a sink that drops them, then ask cancellingMessage for
// the one message worth repeating. The last builds a Job by hand, runs noteCutHydrographs on it
// and reads the tally in its notices. The memory needs its sink attached before lines are put, and
// a mark sets aside what was printed before it.
class Discard final : public layout::RecordSink {
public:
    void putRecord(std::string_view, bool) override {}
};

// The error line put before the mark is bait: the case with nothing printed afterwards expects an
// empty string, which it would not get if the search reached back past the mark. Each call has its
// own memory, so no case sees the lines of another.
std::string firstMessage(const std::vector<std::string>& printed) {
    Discard print;
    PrintMemory memory;
    memory.attach(print);
    memory.putRecord(" ***ERROR - OF AN EARLIER STEP", true);
    memory.mark();
    for (const std::string& line : printed) memory.putRecord(line, true);
    return cancellingMessage(memory);
}

// The expected texts fix the rules: the leading carriage-control character and the stars go, and
// runs of blanks shrink to one, so "NUMBER   7" becomes "NUMBER 7". Warnings, notes, the >>> <<<
// record and the closing lines are passed over, even where they hold the word ERROR. Continuation
// lines are joined on until a blank or closing line.
TEST(CancellingMessage, TheFirstMessageAfterTheMark) {
    const struct {
        const char* name;
        std::vector<std::string> printed;
        std::string message;
    } cases[] = {
        {"after a listing and blank lines",
         {" ", "  EXECUTIVE CONTROL OPERATION COMPUT", " ", " ",
          "  RAINTABLE NUMBER   7 HAS NOT BEEN LOADED.  JOB CANCELLED AND SUMMARY PRINTED TO THIS POINT.",
          "0UNRECOVERABLE ERROR.  CALLING EXIT."},
         "RAINTABLE NUMBER 7 HAS NOT BEEN LOADED. JOB CANCELLED AND SUMMARY PRINTED TO THIS POINT."},
        {"warnings of the same step come first",
         {" *** WARNING-MAIN TIME INCREMENT MAY BE TOO LARGE.", " ***NOTE-   DRAINAGE AREA SHOULD BE CHECKED",
          " ***ERROR - STRUCTURE  3 DISCHARGES OF POINTS  1 AND  2 ARE EQUAL.  CALLING EXIT."},
         "ERROR - STRUCTURE 3 DISCHARGES OF POINTS 1 AND 2 ARE EQUAL. CALLING EXIT."},
        {"stars on both ends",
         {" **********BASEFLOW HYD BASETIME EXCEEDS 300 PTS -- BASEFLOW NOT ADDED, CALLING EXIT. HYD BASETIME =    149.500"},
         "BASEFLOW HYD BASETIME EXCEEDS 300 PTS -- BASEFLOW NOT ADDED, CALLING EXIT. HYD BASETIME = 149.500"},
        {"the record shown is not the message",
         {" >>> 7 ERROR 9                           <<<",
          " *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."},
         "ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE."},
        {"closing lines alone name nothing",
         {"0LAST RECORD READ IS:", " >>>   ENDJOB 2     <<<", " UNRECOVERABLE ERROR. CALLING EXIT"},
         ""},
        {"nothing printed since the mark", {}, ""},
        {"a message of three lines is told whole, without the closing lines",
         {" ",
          " **********RUNOFF NOT COMPUTED, CALLING EXIT. CURVE NO. =  75.0, TIME OF CONCENTRATION =   1.200 HOURS,",
          "           RAIN TABLE  2 TIME INCREMENT =  0.2500 HOURS, MAIN TIME INCREMENT =  0.00 HOURS.",
          "           THE CURVE NUMBER MUST BE ABOVE 0 AND NOT ABOVE 100.",
          "0LAST RECORD READ IS:", " >>> 7 COMPUT 7 <<<"},
         "RUNOFF NOT COMPUTED, CALLING EXIT. CURVE NO. = 75.0, TIME OF CONCENTRATION = 1.200 HOURS, RAIN TABLE 2 "
         "TIME INCREMENT = 0.2500 HOURS, MAIN TIME INCREMENT = 0.00 HOURS. THE CURVE NUMBER MUST BE ABOVE 0 AND NOT "
         "ABOVE 100."},
        {"a second message after a blank line is not part of the first",
         {" ***ERROR - THE FIRST", " ", " ***ERROR - THE SECOND"},
         "ERROR - THE FIRST"},
    };
    for (const auto& c : cases) EXPECT_EQ(firstMessage(c.printed), c.message) << c.name;
}

// The paused heading holds the word ERROR on purpose, so it would be taken for the message if it
// were kept. The count of 1 shows that it is not stored at all, rather than merely skipped by the
// search.
TEST(CancellingMessage, LinesWrittenWhilePausedAreNotKept) {
    Discard print;
    PrintMemory memory;
    memory.attach(print);
    memory.pause(true);
    memory.putRecord(" KELPO XEQ 12-23-26  10:30      TITLE WITH AN ERROR IN IT", true);
    memory.pause(false);
    memory.putRecord(" ***ERROR - THE MESSAGE", true);
    EXPECT_EQ(memory.count(), 1);
    EXPECT_EQ(cancellingMessage(memory), "ERROR - THE MESSAGE");
}

// An output is cut at the store's capacity when it fills all 300 ordinates and still runs more than a
// tenth of its peak above its baseflow at the last one; DIVERT has two outputs.
TEST(NoteCutHydrographs, OutputsThatFillTheStoreStillRunning) {
    // The tenth is taken of the rise above baseflow, not of the whole peak. With peak 150 and
    // baseflow 50 the limit is 10, so a last ordinate of 61, which is 11 above, counts as cut; a
    // tenth of 150 would be 15 and would let it pass.
    const struct {
        const char* name;
        Operation operation;
        int32_t points;
        float peak, last, baseflow;
        int32_t cut;
    } cases[] = {
        {"still at a fifth of its peak", Operation::Reach, 300, 100.0f, 20.0f, 0.0f, 1},
        {"receded to a twentieth", Operation::Reach, 300, 100.0f, 5.0f, 0.0f, 0},
        {"a tenth above a baseflow of 50", Operation::Resvor, 300, 150.0f, 61.0f, 50.0f, 1},
        {"at its baseflow", Operation::Resvor, 300, 150.0f, 50.0f, 50.0f, 0},
        {"shorter than the store", Operation::Runoff, 299, 100.0f, 90.0f, 0.0f, 0},
        {"both outputs of a DIVERT", Operation::Divert, 300, 100.0f, 90.0f, 0.0f, 2},
    };
    for (const auto& c : cases) {
        auto job = std::make_unique<Job>();
        job->operation.operation = c.operation;
        job->operation.crossSection = 20;
        job->operation.location2 = 2;
        job->operation.location3 = 3;
        job->lastExecutive.alternate = 2;
        job->lastExecutive.storm = 4;
        // Both locations get the same hydrograph whatever the operation, so a count of 1 for REACH
        // also shows that location 2 is looked at only for a DIVERT.
        for (int32_t l : {2, 3}) {
            HydrographLocation& h = job->hydrographs.locations[l];
            h.pointCount = c.points;
            h.baseflow = c.baseflow;
            // Ordinates count from 1. The baseflow goes in first because the peak and the last
            // ordinate are then written over it.
            for (int32_t i = 1; i <= MAX_POINTS; ++i) h.ordinates[i] = c.baseflow;
            h.ordinates[10] = c.peak;
            h.ordinates[c.points] = c.last;
        }
        noteCutHydrographs(*job);
        EXPECT_EQ(job->notices.cutCount, c.cut) << c.name;
        // The section and storm are checked only when something was cut. They come from the
        // operation record and the last executive record, as the locations are given no section
        // here.
        if (c.cut > 0) {
            EXPECT_EQ(job->notices.firstCut.crossSection, 20) << c.name;
            EXPECT_EQ(job->notices.firstCut.storm, 4) << c.name;
        }
    }
}

}  // namespace
}  // namespace floodrun

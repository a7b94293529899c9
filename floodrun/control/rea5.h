// The executive control reader: reads one executive control record into the executive record,
// lists it and performs what concerns the record alone (the pass count of ENDCMP).
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Kept by the reader from record to record; 0.0 at the start of a run, and again after every ENDCMP
// and ENDJOB.
struct ExecutiveHeadings {
    bool controlChangesHeaded = false;  // once "CHANGES TO STANDARD CONTROL LIST FOLLOW" is printed
    bool executiveHeaded = false;       // once the executive section has been started
};

// Reads the next record of the input deck with the executive layout into job.executive,
// job.recordId and run.cardImage, then by its data code:
//   0 or below  ENDCMP or ENDJOB: headings reset, the pass count raised by ENDCMP, the record listed;
//   7           an executive control record, listed and checked (executiveRecord, rea5_executive.h);
//               after a READHD group, which is loaded here, the reader reads on;
//   any other   handed back at once, unlisted (a table change, or a standard control record).
// On an error the messages are printed and job.status.jobErrorFlag is 1.
void rea5(Printer& printer, Run& run, Job& job, ExecutiveHeadings& headings);

// The listing line of an executive record: page control for 3 lines, then the operation's keyword
// and record identifier; the caller prints the operation's own text over it.
void listExecutive(Printer& printer, const Job& job);
// The same line without page control, for a caller that has asked for the lines of a larger block.
void listingLine(Printer& printer, const Job& job);

// The incorrect-record error: the message, the record between >>> and <<<, and the unrecoverable end.
void incorrectRecord(Printer& printer, Run& run, Job& job);

// The unrecoverable end of an executive record: the message, and the job is cancelled.
void unrecoverable(Printer& printer, Job& job);

}  // namespace floodrun

// The job driver of floodrun: the 80-80 listing, the jobs of the deck one by one from JOB to ENDJOB,
// and the end of the deck.
#pragma once

#include <cstdint>

#include "floodrun/control/rea5.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Values of the job driver besides the job tables.
struct DriverState {
    int32_t unexpectedCount = 0;      // records ignored while looking for a JOB record
    bool editPending = false;         // while the list is edited and the saved list not read back
    bool tableChangesHeaded = false;  // once "CHANGES TO TABULAR DATA FOLLOW" has been printed
    int32_t searchStart = 1;          // where the next COMPUT looks for its FROM record
    ExecutiveHeadings headings;       // kept by the executive control reader
};

// Runs the jobs of the deck that openrun opened: the 80-80 listing when asked for, then job after
// job until the end of the deck, where "END OF nn JOBS IN THIS RUN" is printed. Returns the error
// for the run end: 1 when any job of the run was cancelled by a fatal data error, else 0. `printer` is
// the one printer of the run, which the run end also writes its closing line through.
int32_t runJobs(Printer& printer, Run& run, Job& job, DriverState& driver);

// The message that follows the errors of the job driver and of COMPUT, with the record `image`;
// despite its wording only the job is cancelled (jobErrorFlag = 1).
void lastRecordMessage(Printer& printer, Job& job, const Text<80>& image);

// The user notes printed at the start of every job unless the user has read them.
void printUserNotes(Printer& printer, Job& job);

}  // namespace floodrun

// The editing of the standard control list by INSERT, ALTER and DELETE, and its consolidation by
// LIST and UPDATE: the working list rebuilt from the saved list on TEMP2 in one forward pass.
#pragma once

#include "floodrun/control/main.h"
#include "floodrun/control/rea5.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Executive operation numbers of the edits and listings.
inline constexpr int32_t EXECUTIVE_LIST = 0;
inline constexpr int32_t EXECUTIVE_UPDATE = 1;
inline constexpr int32_t EXECUTIVE_INSERT = 2;
inline constexpr int32_t EXECUTIVE_ALTER = 3;
inline constexpr int32_t EXECUTIVE_DELETE = 4;

// An INSERT, ALTER or DELETE when no edit is in progress starts one: the working list is emptied
// and is rebuilt from the saved list as TEMP2 is read forward.
void beginEdit(Job& job, DriverState& driver);

// Reads the rest of the saved list into the working list (up to the saved ENDATA), rewinds TEMP2
// and ends the edit. Returns false when the job was cancelled while reading.
[[nodiscard]] bool readRestOfSavedList(Printer& printer, Run& run, Job& job, DriverState& driver);

// LIST and UPDATE: the edit in progress is completed, then upda lists the tables and the working
// list and saves it on TEMP2; without FULLPRINT the next executive record starts a new page.
void listOrUpdate(Printer& printer, Run& run, Job& job, DriverState& driver);

// INSERT (job.lastExecutive): the saved records are read up to the last of the first run of records
// that carry both its cross-section and its structure number, then the standard control records
// that follow the INSERT in the deck are read, listed and appended after them.
void insertRecords(Printer& printer, Run& run, Job& job);

// ALTER or DELETE (job.lastExecutive): each following standard control record, read by rea5, is
// looked for in the rest of the saved list (data code, keyword, operation number, cross section and
// structure compared) and replaces the record found (ALTER) or removes it (DELETE). The first record
// that is not a standard control record ends the edit: on return without a job error it is in
// job.executive, already read by rea5, and the executive loop dispatches it without reading again.
void alterOrDelete(Printer& printer, Run& run, Job& job, ExecutiveHeadings& headings);

}  // namespace floodrun

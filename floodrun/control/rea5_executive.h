// The executive control reader's handling of a data-code-7 record: its listing and headings, the
// INCREM substitute, the COMPUT checks with the old-style correction, and whole READHD groups.
#pragma once

#include <cstdint>

#include "floodrun/control/rea5.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Executive operation numbers (columns 10-11 of a data-code-7 record) handled here.
inline constexpr int32_t EXECUTIVE_BASFLO = 5;
inline constexpr int32_t EXECUTIVE_INCREM = 6;
inline constexpr int32_t EXECUTIVE_COMPUT = 7;
inline constexpr int32_t EXECUTIVE_READHD = 8;

// What the reader does after a data-code-7 record.
enum class ExecutiveNext {
    Return,  // the record (or an error) goes back to the job driver
    ReadOn   // a READHD group has been loaded: the reader reads the next record itself
};

// The data-code-7 record in job.executive (just read by rea5, run.cardImage its image):
//   LIST          new page, listing line and "LISTING OF CURRENT DATA";
//   below 0, 9 up the incorrect-record error;
//   1-8           negative numbers of columns 10-23 set to 0, the section headings, then
//                 1-6 the listing line with the operation's text over it (INCREM 0 or less: the
//                 warning, and data field 1 becomes 0.5); 7 the COMPUT checks and listing;
//                 8 the whole READHD group into its hydrograph location.
// On an error the messages are printed and job.status.jobErrorFlag is 1 (then Return).
ExecutiveNext executiveRecord(Printer& printer, Run& run, Job& job, ExecutiveHeadings& headings);

// The effects of BASFLO and INCREM in the job driver, from job.executive after the listing; both
// stay in force for the rest of the job.
void basfloEffect(Job& job);
void incremEffect(Job& job);

}  // namespace floodrun

// The parts of the job-end summary, in the order suma calls them: table 1 from the operation summary
// records, table 2 from the reach summary records, table 3 and the FLOW-FREQ records from the matrix.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

inline constexpr float NO_FIELD_HOLDS = 1.0E25f;  // prints as a field of asterisks

// Summary table 1: one row per summary entry but SAVMOV; fills summaryMatrix and summaryAreas.
void summaryTable1(Printer& printer, Run& run, Job& job);
// Summary table 2: one row per REACH routing; left out when there is none.
void summaryTable2(Printer& printer, Run& run);
// Summary table 3: the peaks of every alternate and storm at every summarised identifier.
void summaryTable3(Printer& printer, Run& run, Job& job);
// The FLOW-FREQ records of table 3 (with the VALK option), numbered from 1, and the reordering note.
void summaryFlowFrequency(Printer& printer, Run& run, Job& job);

}  // namespace floodrun

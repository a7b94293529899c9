// The job-end summary: summary tables 1 to 3 from the operation and reach summary records and the
// discharge matrix, and the FLOW-FREQ records for VALKO with the VALK option.
#pragma once

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Called at the job end when summaryWritten is 1, with summaryPhase already 1. Sorts the summary
// lists, lowers the alternate count when the matrix cannot hold every combination, fills
// summaryMatrix and summaryAreas, prints the tables and writes the FLOW-FREQ records. What it
// leaves in the job tables serves the intermediate peaks (ipea) until the next JOB record.
void suma(Printer& printer, Run& run, Job& job);

}  // namespace floodrun

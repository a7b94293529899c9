// The COMPUT step of the job driver: the rest of the saved list read back, the FROM and THRU
// records found in the working list, and the walk over the stretch between them, operation by operation.
#pragma once

#include "floodrun/control/main.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Carries out the COMPUT record in job.lastExecutive (already read, listed and checked by the
// executive control reader). Searches for the FROM record from driver.searchStart, proves that the
// THRU record exists, then for each record of the stretch: copies it into job.operation, sets the
// storm values, prints the operation heading with FULLPRINT, calls setu, writes the progress line
// on the console (not when the print or punch file is the console) and moves driver.searchStart past
// it. The stretch ends after the last of the consecutive records of the THRU section or structure.
// On an error (messages printed) or when an operation cancels the job, job.status.jobErrorFlag is 1.
void computStep(Printer& printer, Run& run, Job& job, DriverState& driver);

}  // namespace floodrun

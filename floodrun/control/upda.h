// The data listing of LIST and UPDATE: all current tabular data and the working standard control
// list in the form of deck records; the listed list is written to TEMP2 as the new saved list.
#pragma once

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Lists the loaded cross sections, structures, the dimensionless hydrograph, the loaded rain tables
// and the working list (with ENDATA) on the print file, each line after page control. TEMP2 is
// rewritten from its start with the listed standard control records and ENDATA, and rewound.
void upda(Printer& printer, Run& run, Job& job);

}  // namespace floodrun

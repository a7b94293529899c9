// The tabular data reader: one call reads one record and the rest of its group (a table with its body
// and ENDTBL, a standard control record, ENDATA) and stores it; an executive record is handed back.
#pragma once

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"

namespace floodrun {

// The unit `read` takes its records from: the input deck, or the saved standard control list on
// TEMP2 that the job driver reads back while it edits the list.
enum class ReadUnit { Deck, SavedList };

// On return the group has been stored, or job.status.jobErrorFlag is 1, or (data code 7) the unit has
// been backed up one record so that the caller reads the executive record itself.
void read(Run& run, Job& job, ReadUnit unit);

// Derives the rating exponents of cross section `section` (at least 3 points loaded).
void weig(Job& job, int32_t section);

}  // namespace floodrun

// Page control: every printing routine asks for the lines it is about to print; a new page with the
// two-line page header starts when they would not fit on the 50 counted lines, or when asked for.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"

namespace floodrun {

// Counts `lines` on the current page and starts a new page (header, HOLDOUT overprint, blank lines)
// when the count reaches 50 or `newPage` is 1. Returns 1 when a new page was started, else 0.
int32_t cntl(Run& run, Job& job, int32_t lines, int32_t newPage = 0);

}  // namespace floodrun

// Page control as the summary tables use it: line reservations, and the grouping of rows in fives
// with a blank line between groups or the repeated headings at the top of a new page.
#pragma once

#include <cstdint>

#include "floodrun/printer/cntl.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"

namespace floodrun {

inline constexpr int32_t ROWS_PER_GROUP = 5;

// Reserves `lines` on the page; 1 when a new page was started.
inline int32_t reserve(Run& run, Job& job, int32_t lines) { return cntl(run, job, lines, 0); }
// Reserves `lines` at the top of a new page.
inline void reserveNewPage(Run& run, Job& job, int32_t lines) { cntl(run, job, lines, 1); }

// The blank line between two groups of five rows.
void printGroupGap(Run& run);

// Before a row: the row count goes up by 1; when it passes five a line is reserved and the blank
// line printed, or, when that reservation starts a new page, `repeatHeadings` prints the headings
// of the table instead. The count is then 1.
template <typename Repeat>
void groupInFives(Run& run, Job& job, int32_t& rowCount, Repeat&& repeatHeadings) {
    rowCount += 1;
    if (rowCount <= ROWS_PER_GROUP) return;
    if (reserve(run, job, 1) == 1) repeatHeadings();
    else printGroupGap(run);
    rowCount = 1;
}

}  // namespace floodrun

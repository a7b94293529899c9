// Page control as the summary tables use it: the grouping of rows in fives with a blank line between
// groups, or the repeated headings at the top of a new page.
#pragma once

#include <cstdint>

#include "floodrun/printer/printer.h"

namespace floodrun {

inline constexpr int32_t ROWS_PER_GROUP = 5;

// The blank line between two groups of five rows.
void printGroupGap(Printer& printer);

// Before a row: the row count goes up by 1; when it passes five a line is asked for and the blank
// line printed, or, when that request starts a new page, `repeatHeadings` prints the headings of the
// table instead. The count is then 1.
template <typename Repeat>
void groupInFives(Printer& printer, int32_t& rowCount, Repeat&& repeatHeadings) {
    rowCount += 1;
    if (rowCount <= ROWS_PER_GROUP) return;
    constexpr int32_t GROUP_GAP_LINES = 1;  // the blank line, or the headings repeated in its place
    if (printer.request(GROUP_GAP_LINES)) repeatHeadings();
    else printGroupGap(printer);
    rowCount = 1;
}

}  // namespace floodrun

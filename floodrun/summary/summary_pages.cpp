// Page control of the summary tables: the blank line that separates the groups of five rows of
// summary tables 1 to 4.
#include "floodrun/summary/summary_pages.h"

#include "layout/layout.h"

namespace floodrun {

void printGroupGap(Printer& printer) {
    static constexpr const auto& gap = layout::compiled<"(1H )">;
    printer.print(gap);
}

}  // namespace floodrun

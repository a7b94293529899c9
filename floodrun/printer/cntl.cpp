// Page control as the system names it: the line request of a printing routine that holds no printer
// of its own, passed to the job's printer.
#include "floodrun/printer/cntl.h"

#include "floodrun/printer/printer.h"

namespace floodrun {

int32_t cntl(Run& run, Job& job, int32_t lines, int32_t newPage) {
    Printer printer(run, job);
    if (newPage == 1) {
        printer.newPage(lines);
        return 1;
    }
    return printer.request(lines) ? 1 : 0;
}

}  // namespace floodrun

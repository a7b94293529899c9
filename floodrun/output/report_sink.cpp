// Writes the report page of a run to the file named by --report: whole under a temporary name, then
// renamed over FILE, so that the file holds either the new page or what it held before.
#include "floodrun/output/report_sink.h"

#include <string>

#include "floodrun/output/report_html.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

void ReportSink::close() {
    if (written_) return;
    written_ = true;
    std::string page;
    reportPage(run(), page);
    std::string why;
    if (!files_.writeWhole(path_, page, why))
        throw platform::SystemFailure("cannot replace report file '" + platform::printable(path_) + "': " + why);
}

}  // namespace floodrun

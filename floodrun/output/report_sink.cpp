// Writes the report page of a run to the file named by --report: whole under a temporary name, then
// renamed over FILE, so that the file holds either the new page or what it held before.
#include "floodrun/output/report_sink.h"

#include <ostream>

#include "floodrun/output/report_html.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

void ReportSink::close() {
    if (written_) return;
    written_ = true;
    std::string page;
    reportPage(run(), page);
    const std::string temporary = path_ + ".part";
    std::unique_ptr<std::ostream> stream = files_.openForWriting(temporary);
    if (!stream)
        throw platform::SystemFailure("cannot create report file '" + platform::printable(temporary) +
                                      "': " + files_.lastFailure());
    stream->write(page.data(), static_cast<std::streamsize>(page.size()));
    stream->flush();
    const bool good = static_cast<bool>(*stream);
    stream.reset();
    if (!good) {
        files_.removeFile(temporary);
        throw platform::SystemFailure("cannot write report file '" + platform::printable(temporary) + "'");
    }
    if (!files_.renameFile(temporary, path_)) {
        const std::string why = files_.lastFailure();
        files_.removeFile(temporary);
        throw platform::SystemFailure("cannot replace report file '" + platform::printable(path_) + "': " + why);
    }
}

}  // namespace floodrun

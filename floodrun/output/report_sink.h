// The HTML report of floodrun --report FILE: the run's records kept as they are reported, and the
// page written whole when the run is over, also when it ends by a failure.
#pragma once

#include <string>

#include "floodrun/output/report_collector.h"
#include "platform/host.h"

namespace floodrun {

class ReportSink final : public ReportCollector {
public:
    ReportSink(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // Writes the page under a temporary name beside FILE and renames it to FILE when it is whole, so
    // that a report is never left half written nor an earlier one beside a new run's. A page that
    // cannot be written throws SystemFailure. Writes once: a second call does nothing.
    void close() override;

private:
    platform::FileSystem& files_;
    std::string path_;
    bool written_ = false;
};

}  // namespace floodrun

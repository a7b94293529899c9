// The print unit of a run whose results are observed: every record goes on to the print file as it
// would, and to the observers, which see the job's messages as printed.
#pragma once

#include <memory>

#include "floodrun/results/observer.h"
#include "platform/output_file.h"

namespace floodrun {

// `print` wrapped so that `observer` is told of every record written to it.
std::unique_ptr<platform::OutputFile> observedPrint(std::unique_ptr<platform::OutputFile> print,
                                                    ResultObserver& observer);

}  // namespace floodrun

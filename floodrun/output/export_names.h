// The names of the export's files: built from the run's numbers and fixed words only, so that no
// deck can make a name that leaves the export folder, and no two files of a run share a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "floodrun/output/export_sink.h"

namespace floodrun {

// The subfolder of job J: "jobJ".
std::string jobFolderName(int32_t jobNumber);
// A reported hydrograph, without the extension: its sequence number in the job (three digits at
// least), the pass, alternate and storm, the operation, the section or structure, and "diverted" for
// the diverted output of a DIVERT: "007-pass1-alt1-storm2-divert-xsec3-diverted".
std::string hydrographFileName(const HydrographExport& h, int32_t sequence);
// A cross-section plot, without the extension: "002-xsec4-rating".
std::string crossSectionFileName(int32_t section, int32_t sequence);
// The elevation plot of a reported hydrograph, without the extension: its name and "-elevation".
std::string elevationFileName(const HydrographExport& h, int32_t sequence);

// Whether `name` is a job subfolder ("job" and a number) or a file that the export writes into one
// (any of the names above with its extension, summary.csv, peaks.csv): the files that a run of the
// program left there, which the next run into the same folder removes before it writes its own.
bool isJobFolderName(std::string_view name);
bool isExportFileName(std::string_view name);

}  // namespace floodrun

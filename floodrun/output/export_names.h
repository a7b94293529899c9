// The names of the export's files: built from the run's numbers and fixed words only, so that no
// deck can make a name that leaves the export folder, and no two files of a run share a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "floodrun/output/export_sink.h"

namespace floodrun {

// The files of the summary tables of a job: table 1 (every operation's peak) and table 3 (the peaks of
// each section and structure per storm).
inline constexpr const char* TABLE1_FILE = "table1.csv";
inline constexpr const char* TABLE3_FILE = "table3.csv";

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
// (any of the names above with its extension, table1.csv, table3.csv, and summary.csv and peaks.csv,
// which earlier versions wrote for them): the files that a run of the
// program left there, which the next run into the same folder removes before it writes its own.
bool isJobFolderName(std::string_view name);
bool isExportFileName(std::string_view name);

}  // namespace floodrun

// The export sink: creates the export folders and the job subfolders, numbers the files of a job,
// and writes each CSV file and plot through the run's file system.
#include "floodrun/output/export_sink.h"

#include <vector>

#include "floodrun/deck/job.h"
#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_names.h"
#include "floodrun/output/export_svg.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

constexpr size_t TEXT_RESERVE = 64 * 1024;  // a hydrograph of 300 ordinates and its plot fit in it

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

ExportSink::ExportSink(platform::FileSystem& files, std::string csvFolder, std::string plotFolder)
    : files_(files), csvFolder_(std::move(csvFolder)), plotFolder_(std::move(plotFolder)) {
    text_.reserve(TEXT_RESERVE);
}

// A table file left open by a failure elsewhere is dropped unchecked: that failure is the one reported.
ExportSink::~ExportSink() = default;

std::vector<std::string> ExportSink::prepare() {
    if (wantsCsv() && !files_.makeDirectory(csvFolder_))
        throw platform::SystemFailure("cannot write CSV files into folder '" + csvFolder_ +
                                      "': " + files_.lastFailure());
    if (wantsPlots() && !files_.makeDirectory(plotFolder_))
        throw platform::SystemFailure("cannot write plots into folder '" + plotFolder_ + "': " + files_.lastFailure());
    std::vector<std::string> notices;
    if (wantsCsv()) removeEarlierRun(csvFolder_, notices);
    if (wantsPlots() && plotFolder_ != csvFolder_) removeEarlierRun(plotFolder_, notices);
    return notices;
}

// Every job subfolder of the folder is cleared of the files a run of the program writes there, CSV
// files and plots alike, not only those of the jobs this run will write: a job of the earlier run that
// this run cancels, or does not have, would otherwise leave results beside the new ones that look as
// current as they do. Files of other names and the subfolders themselves stay. A job subfolder that is
// a symbolic link is never followed: the files of the folder it points to are not the run's to remove.
void ExportSink::removeEarlierRun(const std::string& folder, std::vector<std::string>& notices) {
    std::vector<platform::FileSystem::DirectoryEntry> jobs;
    std::vector<platform::FileSystem::DirectoryEntry> entries;
    if (!files_.listDirectory(folder, jobs))
        throw platform::SystemFailure("cannot read export folder '" + folder + "': " + files_.lastFailure());
    for (const platform::FileSystem::DirectoryEntry& job : jobs) {
        if (!isJobFolderName(job.name)) continue;
        if (job.link) {
            notices.push_back("export folder '" + platform::printable(joined(folder, job.name)) +
                              "' is a symbolic link: it is left alone, and nothing is removed or written through it");
            continue;
        }
        if (!job.directory) continue;
        const std::string jobFolder = joined(folder, job.name);
        if (!files_.listDirectory(jobFolder, entries))
            throw platform::SystemFailure("cannot read export folder '" + jobFolder + "': " + files_.lastFailure());
        for (const platform::FileSystem::DirectoryEntry& entry : entries) {
            if (entry.directory || !isExportFileName(entry.name)) continue;
            const std::string path = joined(jobFolder, entry.name);
            if (!files_.removeFile(path))
                throw platform::SystemFailure("cannot remove export file '" + path +
                                              "' of an earlier run: " + files_.lastFailure());
        }
    }
}

int32_t ExportSink::nextSequence(int32_t jobNumber) {
    if (jobNumber != sequenceJob_) {
        sequenceJob_ = jobNumber;
        sequence_ = 0;
    }
    return ++sequence_;
}

std::string ExportSink::folderOf(const std::string& base, int32_t jobNumber) {
    const std::string folder = joined(base, jobFolderName(jobNumber));
    if (folder == checkedFolder_) return folder;
    // A job folder that is a link (left alone by the cleaning) is never written through.
    if (files_.isSymbolicLink(folder))
        throw platform::SystemFailure("cannot write export files into '" + platform::printable(folder) +
                                      "': it is a symbolic link, which is never followed");
    if (!files_.makeDirectory(folder))
        throw platform::SystemFailure("cannot create export folder '" + folder + "': " + files_.lastFailure());
    checkedFolder_ = folder;
    return folder;
}

std::unique_ptr<std::ostream> ExportSink::create(const std::string& path) {
    std::unique_ptr<std::ostream> stream = files_.openForWriting(path);
    if (!stream) throw platform::SystemFailure("cannot create export file '" + path + "': " + files_.lastFailure());
    return stream;
}

void ExportSink::writeWhole(const std::string& path, const std::string& text) {
    std::unique_ptr<std::ostream> stream = create(path);
    stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    stream->flush();
    if (!*stream) throw platform::SystemFailure("cannot write export file '" + path + "'");
}

void ExportSink::hydrograph(const HydrographExport& h) {
    const int32_t sequence = nextSequence(h.jobNumber);
    const std::string name = hydrographFileName(h, sequence);
    if (wantsCsv()) {
        text_.clear();
        hydrographCsv(h, text_);
        writeWhole(joined(folderOf(csvFolder_, h.jobNumber), name + ".csv"), text_);
    }
    if (wantsPlots()) {
        text_.clear();
        hydrographSvg(h, text_);
        const std::string folder = folderOf(plotFolder_, h.jobNumber);
        writeWhole(joined(folder, name + ".svg"), text_);
        if (h.elevationsReported) {
            text_.clear();
            elevationSvg(h, text_);
            writeWhole(joined(folder, elevationFileName(h, sequence) + ".svg"), text_);
        }
    }
}

void ExportSink::crossSection(const CrossSectionExport& x) {
    // The table takes its number even without --plots, so that the CSV files of a deck have the same
    // names whether plots are asked for or not.
    const int32_t sequence = nextSequence(x.jobNumber);
    if (!wantsPlots()) return;
    const std::string name = crossSectionFileName(x.section, sequence);
    text_.clear();
    crossSectionSvg(x, text_);
    writeWhole(joined(folderOf(plotFolder_, x.jobNumber), name + ".svg"), text_);
}

void ExportSink::finishTable() {
    if (!table_) return;
    table_->flush();
    const bool written = static_cast<bool>(*table_);
    table_.reset();
    if (!written) throw platform::SystemFailure("cannot write export file '" + tablePath_ + "'");
}

void ExportSink::operationSummaryStarted(int32_t jobNumber) {
    finishTable();
    if (!wantsCsv()) return;
    tablePath_ = joined(folderOf(csvFolder_, jobNumber), TABLE1_FILE);
    table_ = create(tablePath_);
    text_.clear();
    table1CsvHeading(text_);
    *table_ << text_;
}

void ExportSink::operationSummary(const OperationSummaryRow& row) {
    if (!table_) return;
    text_.clear();
    table1CsvRow(row.record, row.csm, text_);
    *table_ << text_;
}

void ExportSink::peakSummaryStarted(int32_t jobNumber, std::span<const int32_t> storms) {
    finishTable();
    if (!wantsCsv()) return;
    tablePath_ = joined(folderOf(csvFolder_, jobNumber), TABLE3_FILE);
    table_ = create(tablePath_);
    text_.clear();
    table3CsvHeading(storms, text_);
    *table_ << text_;
}

void ExportSink::peakSummary(const PeakSummaryRow& row) {
    if (!table_) return;
    text_.clear();
    table3CsvRow(row.identifier, row.drainageArea, row.alternate, row.peaks.data(),
                 static_cast<int32_t>(row.peaks.size()), text_, row.passes.empty() ? nullptr : row.passes.data());
    *table_ << text_;
}

void ExportSink::close() { finishTable(); }

}  // namespace floodrun

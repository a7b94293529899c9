// One deck of a batch from its file to its outputs: read whole (a deck is small; the list of decks is
// what is streamed), run in memory, and written under the output folder only once it is claimed.
#include "batch/run_deck.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/output_names.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

bool readWhole(const std::string& path, std::string& text, std::string& why) {
    std::error_code code;
    if (fs::is_directory(path, code)) {
        why = "is a directory";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return false;
    }
    text = all.str();
    return true;
}

bool writeWhole(const fs::path& path, const std::string& text, std::string& why) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), std::streamsize(text.size()));
    if (out) out.close();
    if (!out) {
        why = "cannot write " + path.string() + ": " + (errno != 0 ? std::strerror(errno) : "write error");
        return false;
    }
    return true;
}

DeckReport reportOf(const std::string& path, const DeckResult& result) {
    DeckReport report;
    report.status = result.status;
    if (result.status == DECK_FAILED) report.failureLine = result.failureLine;
    DeckRow row;
    row.deck = path;
    row.status = result.status;
    row.jobs = result.jobs;
    row.cancelledJobs = result.cancelledJobs;
    row.failureLine = result.failureLine;
    batchCsvRow(row, report.batchRows);
    for (const PeakRow& peak : result.peaks) peaksCsvRow(path, peak, report.peakRows);
    report.reportRow = result.reportRow;
    report.reportRow.deck = path;
    report.reportRow.status = result.status;
    report.reportRow.jobs = result.jobs;
    report.reportRow.cancelled = result.cancelledJobs;
    report.reportRow.failure = result.failureLine;
    return report;
}

DeckResult failedDeck(std::string line) {
    DeckResult result;
    result.status = DECK_FAILED;
    result.failureLine = std::move(line);
    return result;
}

}  // namespace

// A page written under a temporary name and renamed when whole, so that no half-written page is left
// and no page of an earlier batch stays beside the new one under its name.
bool writeRenamed(const std::filesystem::path& path, const std::string& text, std::string& why) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), std::streamsize(text.size()));
    if (out) out.close();
    std::error_code code;
    if (out) std::filesystem::rename(temporary, path, code);
    if (!out || code) {
        why = "cannot write " + path.string() + ": " +
              (code         ? code.message()
               : errno != 0 ? std::strerror(errno)
                            : std::string("write error"));
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

DeckReport runDeckFile(const std::string& path, const DeckSettings& settings, const DeckRunner& runner,
                       const std::function<bool()>& claim) {
    std::string text;
    std::string why;
    if (!readWhole(path, text, why)) {
        return claim() ? reportOf(path, failedDeck(path + ": cannot be read: " + why)) : DeckReport{};
    }
    DeckResult result;
    try {
        DeckSettings run = settings;
        run.exportFolder = settings.outFolder + "/" + deckName(path);
        result = runner(text, path, run);
    } catch (const std::exception& e) {
        // Nothing of the library throws for a deck; memory running out is the one thing that might.
        result = failedDeck(path + ": could not be run: " + e.what());
    }
    if (!claim()) return {};
    const std::string name = deckName(path);
    const fs::path folder(settings.outFolder);
    std::string writeFailure;
    bool written = writeWhole(folder / (name + ".out"), result.printText, writeFailure) &&
                   writeWhole(folder / (name + ".pun"), result.punchText, writeFailure);
    if (!written) writeFailure = path + ": " + writeFailure;
    if (written && settings.report) {
        written = writeRenamed(folder / (name + ".html"), result.reportPage, writeFailure);
        if (!written) writeFailure = path + ": " + writeFailure;
    }
    // A run that ended normally but whose files are not all there is a failed deck; a deck that
    // failed already keeps the line of its own failure.
    if (!written && result.status != DECK_FAILED) {
        result.status = DECK_FAILED;
        result.failureLine = writeFailure;
    }
    return reportOf(path, result);
}

DeckReport givenUpDeck(const std::string& path, double seconds) {
    std::ostringstream line;
    line << path << ": was given up after " << std::lround(seconds) << " seconds";
    return reportOf(path, failedDeck(line.str()));
}

}  // namespace batch

// The values and units of one run of floodrun: the input deck, the print and punch files, the three
// scratch files, standard error, and the options of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "floodrun/base/cancel_token.h"
#include "floodrun/base/summary_records.h"
#include "floodrun/deck/print_memory.h"
#include "floodrun/deck/text.h"
#include "floodrun/results/observer.h"
#include "platform/deck_reader.h"
#include "platform/failure.h"
#include "platform/host.h"
#include "platform/output_file.h"
#include "platform/printable.h"
#include "platform/scratch.h"

namespace floodrun {

struct Run {
    // `errors`: standard error, where the run names the conditions a user must see.
    explicit Run(std::ostream& errors) : error(errors) {}
    explicit Run(platform::Host& host) : Run(host.error) {}

    std::ostream& error;
    std::unique_ptr<platform::DeckReader> deck;   // unit 5
    std::unique_ptr<platform::OutputFile> print;  // unit 6
    std::unique_ptr<platform::OutputFile> punch;  // unit 7
    // The CSV files and plots of --csv and --plots; null when neither was asked for. It is one of the
    // observers of `results`, and only reads what the system computes.
    std::unique_ptr<ResultObserver> exports;
    // The HTML report of --report; null when not asked for. One of the observers of `results` too.
    std::unique_ptr<ResultObserver> report;
    // Whoever takes the run's results as records as they are reported (the exports, the library's
    // collector); empty in a plain run.
    ResultFanOut results;
    platform::ScratchFile<ReachSummaryRecord> temp1;      // unit 1, reach summary records
    platform::TextScratch temp2{"TEMP2"};                 // unit 2, the saved standard control list
    platform::ScratchFile<OperationSummaryRecord> temp4;  // unit 4, operation summary records

    int32_t listInput = 1;
    int32_t notesRead = 0;
    Text<10> runDate;
    Text<10> runTime;
    int32_t jobNumber = 0;
    Text<80> cardImage;  // the last record read by any reader

    // Set when any job of the run was cancelled by a fatal data error (the run then ends with the
    // fatal-errors message and exit status 1, whatever the last job did).
    int32_t anyJobCancelled = 0;

    // The caller's request to stop the run, looked at between the steps of the job driver and between
    // the operations of a COMPUT; null when nobody can stop it.
    CancelToken* cancel = nullptr;

    // Every print line passes through it on its way to the print file (see printUnit()).
    PrintMemory printMemory;

    // The print unit (6) and the punch unit (7) as record sinks. Every print line is written through
    // the run's one Printer (floodrun/printer), which sends it here.
    layout::RecordSink& printUnit() {
        printMemory.attach(*print);
        return printMemory;
    }
    layout::RecordSink& punchUnit() { return *punch; }

    // Ends the run with a failure of the system when its caller asked it to stop: what was printed is
    // kept, and the line names the record the run had reached ("deck.dat: run stopped at record 41,
    // inside job 1, after 0.5 seconds").
    void stopIfCancelled() {
        if (cancel == nullptr || !cancel->stopRequested()) return;
        std::string line = deck ? platform::printable(deck->name()) + ": " : std::string();
        line += "run stopped at record " + std::to_string(deck ? deck->lastRecord().number : 0);
        if (jobNumber > 0) line += ", inside job " + std::to_string(jobNumber);
        const std::string reason = cancel->reason();
        line += ", " + (reason.empty() ? std::string("at the caller's request") : reason);
        throw platform::SystemFailure(line);
    }

    // One line on standard error about the deck being run: "floodrun: DECK: line". For conditions
    // the user should see without reading the print file; the print file says the same in its own way.
    // The results are told of it too, with the job in hand and the cross section or structure the line
    // names, if any, so that a report can show it beside that place.
    void warn(std::string_view line, int32_t crossSection = 0, int32_t structure = 0) {
        std::string whole = "floodrun: ";
        if (deck) whole += std::string(deck->name()) + ": ";
        whole += line;
        error << whole << '\n';
        error.flush();
        results.notice(ReportedNotice{jobNumber, whole, crossSection, structure});
    }
};

}  // namespace floodrun

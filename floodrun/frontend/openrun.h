// The start-up of a run: date and time, banner, the input-list and user-notes questions, the
// disclaimer, the names of the input deck, print file and punch file, and the opening of the units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/deck_reader.h"
#include "platform/host.h"
#include "platform/output_file.h"

namespace floodrun {

inline constexpr int32_t NAME_LENGTH = 15;  // characters of a typed file name that count

// The answers of the dialog given on the command line (batch): nothing is asked.
struct StartAnswers {
    bool listInput = true;
    bool notesRead = false;
    std::string deck;
    std::string print = "CON";
    std::string punch = "NUL";
    std::string csvFolder;   // --csv: the folder of the CSV files; empty when not wanted
    std::string plotFolder;  // --plots: the folder of the plots; empty when not wanted
    bool quiet = false;      // --quiet: no banner, disclaimer or progress lines on the console
    std::string reportFile;  // --report: the HTML report of the run; empty when not wanted
};

// What the start-up has found out and opened for a run.
struct RunStart {
    explicit RunStart(platform::Host& h) : host(h) {}

    platform::Host& host;
    platform::Stamp stamp;  // the run's date and time, read once
    int32_t listInput = 1;
    int32_t notesRead = 0;
    // 1 when the print or punch file is the console, or --quiet: no progress lines are shown then.
    int32_t consoleOutput = 0;
    std::unique_ptr<platform::DeckReader> deck;
    // The dialog opens the print and punch files itself; in batch they stay closed until the run asks
    // for them (openOutputs), once its export folders are ready.
    std::unique_ptr<platform::OutputFile> print;
    std::unique_ptr<platform::OutputFile> punch;
};

// Performs the start-up and sets the stamp, listInput, notesRead and consoleOutput; opens the deck
// and, in the dialog, the print and punch files. Without `batch` every question is asked on the
// console; with it the answers are taken from it and only the banner and the disclaimer are shown
// (nor those with `quiet`); the deck is opened and every output checked before anything is shown or
// created (the report file among them). A file that cannot be opened throws SystemFailure in batch; in the dialog its name is asked
// for again.
void openrun(RunStart& start, const StartAnswers* batch);

// The print and punch files of a batch run, opened when the run asks for them, and the blank console
// line that ends the start-up.
void openOutputs(RunStart& start, const StartAnswers& batch);

}  // namespace floodrun

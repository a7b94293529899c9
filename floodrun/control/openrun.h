// The start-up of a run: date and time, banner, the input-list and user-notes questions, the
// disclaimer, the names of the input deck, print file and punch file, and the opening of the units.
#pragma once

#include <string>

#include "floodrun/deck/run.h"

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

// Performs the start-up and sets run.runDate, runTime, listInput, notesRead and consoleOutput; opens
// run.deck, run.print and run.punch (the scratch files of a Run are private and open from the start).
// Without `batch` every question is asked on the console; with it the answers are taken from it and
// only the banner and the disclaimer are shown (nor those with `quiet`); the deck is opened and every
// output checked before anything is shown or created. A file that cannot be opened throws
// SystemFailure in batch; in the dialog its name is asked for again.
// When the answers name an export folder, run.exports is made and its folders are created once the deck
// is open and before the print file is; a folder that cannot be written throws SystemFailure. So is
// run.report for a report file, which must be a file other than the deck, the print and the punch file.
void openrun(Run& run, const StartAnswers* batch);

}  // namespace floodrun

// The command line of floodrun-batch: the decks (named or listed in a file), the output folder, the
// number of threads, the exports and the console's quiet mode.
#pragma once

#include <string>
#include <vector>

namespace batch {

struct BatchOptions {
    std::vector<std::string> decks;     // named on the command line, in order
    std::string listFile;               // or the file that lists them, one path a line
    std::string outFolder = ".";        // where every output goes
    int threads = 0;                    // 0: one per core
    double timeLimitSeconds = 600.0;    // a deck still running after this long is given up
    std::string timeLimitText = "600";  // the limit as typed, for the line of a deck given up
    bool csv = false;
    bool plots = false;
    bool report = false;         // DIR/report.html and a page per deck
    bool reportListing = false;  // the deck pages with the deck listing and its diagnostics
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::string problem;  // a bad command line: what is wrong, in a few words
};

BatchOptions parseBatchOptions(const std::vector<std::string>& args);

// The text of --help, one line an entry.
const std::vector<std::string>& batchUsage();

}  // namespace batch

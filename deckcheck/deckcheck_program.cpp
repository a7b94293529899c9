// The deckcheck program: builds the console, clock and file system of the machine and runs the check
// with the command-line arguments.
#include <iostream>
#include <string>
#include <vector>

#include "deckcheck/mainck.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/write_signals.h"

int main(int argc, char** argv) {
    // A pipe whose reader has gone, or a file past the size limit (ulimit -f), is a failed write,
    // reported in one line with exit status 2, not a signal that ends the program without a word.
    platform::ignoreWriteSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::Console console(std::cin, std::cout);
    platform::SystemClock clock;
    platform::DiskFileSystem files;
    platform::Host host{console, std::cerr, clock, files};
    return deckcheck::runDeckcheck(args, host);
}

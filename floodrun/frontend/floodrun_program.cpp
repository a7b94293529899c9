// The floodrun program: the console on standard input and output, the machine's clock and disk, and
// the run or runs that the command line or the dialog asks for.
#include <iostream>
#include <string>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/write_signals.h"

int main(int argc, char** argv) {
    // A pipe whose reader has gone, or a file past the size limit (ulimit -f), is a failed write,
    // reported in one line with exit status 2, not a signal that ends the program without a word.
    platform::ignoreWriteSignals();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    platform::Console console(std::cin, std::cout);
    platform::SystemClock clock;
    platform::DiskFileSystem files;
    platform::Host host{console, std::cerr, clock, files};
    return floodrun::runFloodrun(args, host);
}

// The floodrun-batch program: many decks on all cores through the floodrun library, with the console's
// progress line when standard output is a terminal.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "batch/run_batch.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const batch::BatchEnd end = batch::runBatch(args, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
    std::cout.flush();
    std::cerr.flush();
    // A thread still on a given-up deck is not waited for: everything else is written and closed.
    if (end.givenUp) std::_Exit(end.status);
    return end.status;
}

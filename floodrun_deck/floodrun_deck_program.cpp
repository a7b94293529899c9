// The floodrun-deck program: the command line on standard output and standard error.
// A pipe whose reader has gone is a failed write, reported with exit status 2, not a silent end.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "floodrun_deck/floodrun_deck.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return floodrun_deck::runFloodrunDeck(args, std::cout, std::cerr);
}

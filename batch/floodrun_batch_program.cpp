// The floodrun-batch program: many decks on all cores through the floodrun library, with the console's
// progress line when standard output is a terminal.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "batch/run_batch.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Every deck's print text (a hundred KB and more) is allocated and freed in its thread. Near the
    // C library's default thresholds such blocks are mapped, and the threads' heaps trimmed, again and
    // again, and every unmapping interrupts all the threads of the process to flush their address
    // translations (side by side on 15 threads, 5,600 decks/s against 9,900 with these settings).
    // Blocks of up to 64 MB come from the threads' own heaps, which keep them for the next deck.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const batch::BatchEnd end = batch::runBatch(args, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
    std::cout.flush();
    std::cerr.flush();
    // A thread still on a given-up deck is not waited for: everything else is written and closed.
    if (end.givenUp) std::_Exit(end.status);
    return end.status;
}

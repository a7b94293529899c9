// The floodrun-batch program: many decks on all cores through the floodrun library, with the console's
// progress line when standard output is a terminal.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "batch/run_batch.h"
#include "batch/stop_signals.h"
#include "platform/write_signals.h"

int main(int argc, char** argv) {
    // Before any thread starts: a closed pipe or the file size limit fails a write (reported, exit 2)
    // instead of killing the batch, and SIGINT and SIGTERM wait for the collecting loop, which stops
    // the batch with every finished deck's row written.
    platform::ignoreWriteSignals();
    batch::holdStopSignals();
    std::ios::sync_with_stdio(false);
    // Every deck's print text (a hundred KB and more) is allocated and freed in its thread. Near the
    // C library's default thresholds such blocks are mapped, and the threads' heaps trimmed, again and
    // again, and every unmapping interrupts all the threads of the process to flush their address
    // translations (side by side on 15 threads, 5,600 decks/s against 9,900 with these settings).
    // Blocks of up to 64 MB come from the threads' own heaps, which keep them for the next deck.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    batch::BatchEnd end;
    try {
        std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        end = batch::runBatch(args, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, batch::runThroughLibrary,
                              batch::takeStopSignal);
    } catch (const std::bad_alloc&) {
        std::cerr << "floodrun-batch: out of memory; the batch ends here" << std::endl;
        std::_Exit(2);
    }
    std::cout.flush();
    std::cerr.flush();
    // A thread still on a given-up deck is not waited for: everything else is written and closed.
    if (end.givenUp) std::_Exit(end.status);
    return end.status;
}

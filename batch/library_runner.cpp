// A deck's text run through the floodrun library in the calling thread: no 80-80 listing, no user
// notes, the machine's clock, and the results taken as data.
#include <sstream>

#include "batch/run_deck.h"
#include "floodrun/control/main.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"

namespace batch {

DeckResult runThroughLibrary(const std::string& deckText, const DeckSettings& settings) {
    (void)settings;
    platform::MemoryFileSystem files;
    files.add("deck.dat", deckText);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    DeckResult result;
    {
        platform::Console console(in, out);
        platform::SystemClock clock;
        platform::Host host{console, err, clock, files};
        result.status = floodrun::runFloodrun({"--no-list", "--notes-read", "deck.dat", "deck.out", "deck.pun"}, host);
        console.finish();
    }
    result.printText = files.contents("deck.out");
    result.punchText = files.contents("deck.pun");
    if (result.status == DECK_FAILED) {
        std::string line = err.str();
        while (!line.empty() && line.back() == '\n') line.pop_back();
        const size_t last = line.rfind('\n');
        result.failureLine = last == std::string::npos ? line : line.substr(last + 1);
    }
    return result;
}

}  // namespace batch

// Fuzz target: the whole of deckcheck in batch on a deck given as bytes, the listing kept in memory.
// Built with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (fuzz/CMakeLists.txt).
#include "fuzz/fuzz_one_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzOneDeck("deckcheck", fuzz::runDeckcheckOn, data, size);
    return 0;
}

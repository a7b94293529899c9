// Fuzz target: the whole of floodrun in batch on a deck given as bytes, all output kept in memory.
// Built with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (fuzz/CMakeLists.txt).
#include "fuzz/fuzz_one_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fuzzOneDeck("floodrun", fuzz::runFloodrunOn, data, size);
    return 0;
}

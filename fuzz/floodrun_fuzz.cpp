// Fuzz target: the whole of floodrun in batch on a deck given as bytes, all output kept in memory; a
// number printed as NaN or infinity is a finding. Built with libFuzzer under ASan and UBSan (fuzz/).
#include "fuzz/fuzz_one_deck.h"
#include "fuzz/printed_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Outcome o = fuzz::fuzzOneDeck("floodrun", fuzz::runFloodrunOn, data, size);
    // No number floodrun prints or punches is NaN or infinite, whatever the deck.
    const std::string_view deck(reinterpret_cast<const char*>(data), size);
    if (!fuzz::nonFiniteLine(o.print, deck).empty() || !fuzz::nonFiniteLine(o.punch, deck).empty())
        fuzz::finding("floodrun", "a number printed as NaN or infinity");
    return 0;
}

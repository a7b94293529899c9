// Fuzz target: the deck model and its TOML form. Bytes read as cards must come back as the same bytes,
// through the model and through TOML; bytes read as TOML either are refused with a TomlError or give a
// deck whose cards go through TOML and back unchanged. Anything else stops the fuzzer with a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "deckmodel/deck_toml.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "deck_toml: %s\n", what);
    std::abort();
}

// The cards through TOML and back.
void roundTrip(const std::string& cards) {
    const deckmodel::Deck deck = deckmodel::Deck::fromCards(cards);
    if (deck.cards() != cards) finding("the model does not write back the cards it read");
    const std::string toml = deckmodel::toToml(deck, "fuzz.dat");
    try {
        if (deckmodel::fromToml(toml).cards() != cards) finding("cards -> TOML -> cards gave other bytes");
    } catch (const deckmodel::TomlError& e) {
        std::fprintf(stderr, "line %lld: %s\n", static_cast<long long>(e.line()), e.what());
        finding("the TOML written for a deck is refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    roundTrip(bytes);
    std::string cards;
    try {
        cards = deckmodel::fromToml(bytes).cards();
    } catch (const deckmodel::TomlError&) {
        return 0;
    }
    roundTrip(cards);
    return 0;
}

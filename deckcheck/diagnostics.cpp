// Diagnostic lines that several record checkers write: a keyword that does not match its data code
// or operation number, and a character in a column that must be blank.
#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

void writeMisspelled(CheckRun& run, std::string_view word1, std::string_view word2) {
    static constexpr const auto& misspelled = layout::compiled<" (T82,'???OPERATION ',2A3,' MISSPELLED')">;
    layout::write(misspelled, run.listing, word1, word2);
}

void writeExtraneous(CheckRun& run, int32_t column) {
    static constexpr const auto& extraneous = layout::compiled<" (T82,'***EXTRANEOUS CHARACTER IN COLUMN',I3)">;
    layout::write(extraneous, run.listing, column);
}

}  // namespace deckcheck

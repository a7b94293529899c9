// The check of what a record holds that is not part of a card image, as the deck reader found it: a
// tab (never expanded, since the tab width of the editor that wrote it is unknown), a stray Ctrl-Z, and
// text beyond column 80.
#include "deckcheck/cardck.h"

#include "layout/layout.h"

namespace deckcheck {

void cardck(CheckRun& run) {
    static constexpr const auto& tab = layout::compiled<" (T82,'***TAB IN COLUMN',I3,' - USE BLANKS, NOT TABS')">;
    static constexpr const auto& ctrlZ =
        layout::compiled<" (T82,'***CTRL-Z IN COLUMN',I3,' - NOT AT THE END OF THE DECK')">;
    static constexpr const auto& beyond = layout::compiled<" (T82,'???TEXT BEYOND COLUMN 80 IGNORED')">;

    const platform::RecordFindings& found = run.deck->lastFindings();
    layout::RecordSink& out = run.listing.afterOverprints();
    if (found.tabColumn != 0) layout::write(tab, out, found.tabColumn);
    if (found.ctrlZColumn != 0) layout::write(ctrlZ, out, found.ctrlZColumn);
    if (found.textBeyond80) beyond.write(out);
}

}  // namespace deckcheck

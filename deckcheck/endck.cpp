// The checks made when the deck ends: a job whose ENDJOB record never came, which the computation
// program meets as the end of the deck inside a job, and a deck in which no JOB record was found.
#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

void endOfDeck(CheckRun& run) {
    static constexpr const auto& jobOpen =
        layout::compiled<" (T82,'***DECK ENDS INSIDE JOB OF RECORD',I7,' - NO ENDJOB')">;
    static constexpr const auto& noJob = layout::compiled<" (T82,'***NO JOB RECORD IN DECK OF',I7,' RECORDS')">;
    CheckState& state = run.state;
    if (state.jobCount == 0) {
        layout::write(noJob, run.listing, static_cast<int32_t>(run.recordsRead));
    } else if (state.openJobRecord != 0) {
        layout::write(jobOpen, run.listing, static_cast<int32_t>(state.openJobRecord));
        state.openJobRecord = 0;
    }
}

}  // namespace deckcheck

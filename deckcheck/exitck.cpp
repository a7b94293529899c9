// The end of the input: the console is told, the deck and the listing are closed, and the user is
// asked whether to check another deck (from the command line the answer is no).
#include <array>

#include "deckcheck/checkers.h"
#include "layout/layout.h"
#include "platform/device.h"
#include "platform/failure.h"

namespace deckcheck {

bool exitck(CheckRun& run) {
    static constexpr const auto& ended = layout::compiled<"(1H+,'***** END OF INPUT FILE! *****'/)">;
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    static constexpr const auto& reply = layout::compiled<"(A)">;
    static constexpr const auto& finished = layout::compiled<"(1X,'***** PROGRAM FINISHED! *****')">;

    // A listing on the console has its last line written and ended first, so that the message,
    // which overprints, does not cover the ruler.
    run.listing.flush();
    if (run.listingFile && platform::deviceOf(run.listingFile->name()) == platform::Device::Console)
        run.host.console.finish();
    ended.write(run.host.console);
    run.closeUnits();

    bool again = false;
    if (run.answers == nullptr) {
        layout::write(question, run.host.console, " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ");
        layout::Record record;
        try {
            record.assign(run.host.console.readAnswer(), 1);
        } catch (const platform::EndOfInput&) {
            // Nothing more to read at the last question: the answer no, and the check keeps its status.
            run.host.console.finish();
        }
        std::array<char, 4> answer{};
        layout::Targets targets;
        targets.addText(answer);
        reply.read(record, targets);
        std::string_view text(answer.data(), answer.size());
        again = text == "Y   " || text == "y   ";
    }
    if (!again) finished.write(run.host.console);
    return again;
}

}  // namespace deckcheck

// The end of the input: the console is told, the units are closed, the run's counts are given, and
// the user is asked whether to check another deck (from the command line the answer is no).
#include <array>
#include <string>

#include "deckcheck/checkers.h"
#include "layout/layout.h"
#include "platform/device.h"
#include "platform/failure.h"

namespace deckcheck {

namespace {

std::string counted(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One line with what the run read and found: records, jobs, and the error, warning and information
// lines of the listing. From the command line it goes to standard error, beside any failure line;
// in the dialog it follows the end-of-input message on the console.
void writeCounts(CheckRun& run) {
    static constexpr const auto& line = layout::compiled<"(1X,A)">;
    const Listing& l = run.listing;
    std::string text = "deckcheck: " + counted(run.recordsRead, "record", "records") + ", " +
                       counted(run.state.jobCount, "job", "jobs") + ": " + counted(l.errorLines(), "error", "errors") +
                       ", " + counted(l.warningLines(), "warning", "warnings") + ", " +
                       counted(l.noteLines(), "note", "notes");
    if (run.answers != nullptr) {
        run.host.error << text << '\n';
        run.host.error.flush();
    } else {
        layout::write(line, run.host.console, text);
    }
}

}  // namespace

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
    writeCounts(run);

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

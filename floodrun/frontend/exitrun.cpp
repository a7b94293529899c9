// The run end on the console: the message that the run ended normally or with fatal errors, and the
// question whether to run again.
#include "floodrun/frontend/exitrun.h"

#include "floodrun/deck/text.h"
#include "layout/layout.h"
#include "platform/failure.h"

namespace floodrun {

bool exitrun(platform::Console& console, bool fatalErrors, bool askAgain) {
    static constexpr const auto& fatal =
        layout::compiled<"(1H+,'***** FATAL ERRORS OCCURRED! - Use KELPO Data Check ' 'Program. *****'/)">;
    static constexpr const auto& normal = layout::compiled<"(1H+,'***** END OF INPUT FILE! *****'/)">;
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    static constexpr const auto& reply = layout::compiled<"(A)">;

    (fatalErrors ? fatal.view() : normal.view()).write(console);
    if (!askAgain) return false;

    layout::write(question, console, " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ");
    layout::Record record;
    try {
        record.assign(console.readAnswer(), 1);
    } catch (const platform::EndOfInput&) {
        // Nothing more to read at the last question: the run is over and nothing is lost, so the end
        // of standard input is the answer no, and the run keeps the status it earned.
        console.finish();
        return false;
    }
    Text<4> answer;
    layout::Targets targets;
    targets.addText(answer.data(), answer.size());
    reply.read(record, targets);
    return answer == "Y   " || answer == "y   ";
}

}  // namespace floodrun

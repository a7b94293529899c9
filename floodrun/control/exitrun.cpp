// The run end: closes the input deck and the print file, tells the user whether the run ended
// normally or with fatal errors, and asks whether to run again.
#include "floodrun/control/exitrun.h"

#include "layout/layout.h"
#include "platform/failure.h"

namespace floodrun {

bool exitrun(Run& run, int32_t error, bool askAgain) {
    static constexpr const auto& lastLine = layout::compiled<"(1H )">;
    static constexpr const auto& fatal =
        layout::compiled<"(1H+,'***** FATAL ERRORS OCCURRED! - Use KELPO Data Check ' 'Program. *****'/)">;
    static constexpr const auto& normal = layout::compiled<"(1H+,'***** END OF INPUT FILE! *****'/)">;
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    static constexpr const auto& reply = layout::compiled<"(A)">;

    if (run.print) {
        lastLine.write(run.printUnit());
        run.print->close();
    }
    run.deck.reset();

    (error != 0 ? fatal.view() : normal.view()).write(run.console());
    if (!askAgain) return false;

    layout::write(question, run.console(), " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ");
    layout::Record record;
    try {
        record.assign(run.console().readAnswer(), 1);
    } catch (const platform::EndOfInput&) {
        // Nothing more to read at the last question: the run is over and nothing is lost, so the end
        // of standard input is the answer no, and the run keeps the status it earned.
        run.console().finish();
        return false;
    }
    Text<4> answer;
    layout::Targets targets;
    targets.addText(answer.data(), answer.size());
    reply.read(record, targets);
    return answer == "Y   " || answer == "y   ";
}

}  // namespace floodrun

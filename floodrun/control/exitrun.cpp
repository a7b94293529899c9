// The run end: closes the input deck and the print file, tells the user whether the run ended
// normally or with fatal errors, and asks whether to run again.
#include "floodrun/control/exitrun.h"

#include "layout/layout.h"

namespace floodrun {

bool exitrun(Run& run, int32_t error, bool askAgain) {
    static const layout::Layout lastLine("(1H )");
    static const layout::Layout fatal(
        "(1H+,'***** FATAL ERRORS OCCURRED! - Use KELPO Data Check ' 'Program. *****'/)");
    static const layout::Layout normal("(1H+,'***** END OF INPUT FILE! *****'/)");
    static const layout::Layout question("(A\\)");
    static const layout::Layout reply("(A)");

    if (run.print) {
        lastLine.write(run.printer());
        run.print->close();
    }
    run.deck.reset();

    (error != 0 ? fatal : normal).write(run.console());
    if (!askAgain) return false;

    layout::write(question, run.console(), " DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ");
    layout::Record record;
    record.assign(run.console().readAnswer(), 1);
    Text<4> answer;
    layout::Targets targets;
    targets.addText(answer.data(), answer.size());
    reply.read(record, targets);
    return answer == "Y   " || answer == "y   ";
}

}  // namespace floodrun

// The start-up of a run: takes the date and time, shows the banner and the disclaimer, asks whether
// to list the input and whether the user notes were read, asks for the three file names and opens them.
#include "floodrun/control/openrun.h"

#include <memory>
#include <string_view>
#include <utility>

#include "floodrun/deck/capacities.h"
#include "floodrun/output/export_sink.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// The prompt, left open for the answer typed after it.
void ask(Run& run, std::string_view prompt) {
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    layout::write(question, run.console(), prompt);
}

// One answer read with "(A)" into a text item of N characters: its first N characters, blank-filled,
// anything after them not interpreted.
template <int32_t N>
Text<N> answer(Run& run) {
    static constexpr const auto& reply = layout::compiled<"(A)">;
    layout::Record record;
    record.assign(run.console().readAnswer(), 1);
    Text<N> text;
    layout::Targets targets;
    targets.addText(text.data(), N);
    reply.read(record, targets);
    return text;
}

// A file name: asked until it is not blank. The prompt that asks again is the same prompt, so the
// user sees plainly which name is still wanted.
Text<NAME_LENGTH> fileName(Run& run, std::string_view prompt) {
    for (;;) {
        ask(run, prompt);
        Text<NAME_LENGTH> name = answer<NAME_LENGTH>(run);
        if (!name.isBlank()) return name;
    }
}

std::string_view trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// The print file and the punch file count as the console only by these four spellings; other
// spellings that the device names accept ("Con:") reach the console too but still get progress lines.
bool isConsoleName(const Text<NAME_LENGTH>& name) {
    std::string_view typed = trimmed(name.view());
    return typed == "CON:" || typed == "CON" || typed == "con:" || typed == "con";
}

void banner(Run& run) {
    static constexpr const auto& heading = layout::compiled<
        "(/////T39,'BRESKA'//T39,'KELPO'/T28,'WATERSHED FLOOD HYDROGRAPHS'/T24,'RUNOFF, STRUCTURE AND "
        "REACH ROUTING'/T31,'VERSION ',A12///)">;
    layout::write(heading, run.console(), VERSION_TEXT);
}

void disclaimer(Run& run) {
    static constexpr const auto& notice = layout::compiled<
        "(1X,33('.'),' DISCLAIMER ',33('.')/"
        "'   NO WARRANTY, EXPRESSED OR IMPLIED, IS GIVEN AS TO THE ACCURACY OF THE'/"
        "'   RESULTS OR THE FUNCTIONING OF THIS PROGRAM AND ITS RELATED MATERIAL, AND'/"
        "'   ITS DISTRIBUTION DOES NOT CONSTITUTE ANY SUCH WARRANTY.  THE CONTRIBUTOR'/"
        "'   OF THE PROGRAM ACCEPTS NO RESPONSIBILITY IN CONNECTION WITH THE PROGRAM,'/"
        "'   ITS USE OR ITS RESULTS.')">;
    static constexpr const auto& identity = layout::compiled<
        "(/' BRESKA  KELPO  WATERSHED FLOOD HYDROGRAPHS  VERSION ',A12)">;
    notice.write(run.console());
    layout::write(identity, run.console(), VERSION_TEXT);
}

}  // namespace

void openrun(Run& run, const StartAnswers* batch) {
    static constexpr const auto& workDisk = layout::compiled<
        "(' ***** Replace program disk with blank or data disk ' 'for work files! *****',/)">;
    static constexpr const auto& outputChoices = layout::compiled<
        "(/,'   Output device or file choices:',/,'     Printer = LPT1:   (Device names)',/,'     "
        "Screen  = CON:    (  may vary  )',/,'     File, enter drive ID and file name.',/)">;
    static constexpr const auto& punchChoices = layout::compiled<
        "(/,'   Punch output file choices:',/,'     No hydrograph or VALKO data = NUL',/,'     If "
        "output, enter drive ID and file name.',/)">;
    static constexpr const auto& blankLine = layout::compiled<"(1H )">;

    platform::Stamp stamp = run.host.clock.now();
    run.runDate.assign(stamp.date);
    run.runTime.assign(stamp.time);

    banner(run);

    Text<NAME_LENGTH> deckName;
    Text<NAME_LENGTH> printName;
    Text<NAME_LENGTH> punchName;
    if (batch == nullptr) {
        ask(run, " DO YOU WANT AN INPUT LIST WITH THE OUTPUT? (Y or N) ");
        Text<4> list = answer<4>(run);
        run.listInput = (list == "N   " || list == "n   ") ? 0 : 1;
        ask(run, " HAVE YOU READ THE KELPO USER NOTES? (Y or N) ");
        Text<4> notes = answer<4>(run);
        run.notesRead = (notes == "Y   " || notes == "y   ") ? 1 : 0;
    } else {
        run.listInput = batch->listInput ? 1 : 0;
        run.notesRead = batch->notesRead ? 1 : 0;
    }

    disclaimer(run);

    if (batch == nullptr) {
        workDisk.write(run.console());
        deckName = fileName(run, " ENTER INPUT DRIVE ID and FILE NAME  --> ");
        run.deck = platform::openDeck(run.host, trimmed(deckName.view()));
        outputChoices.write(run.console());
        printName = fileName(run, " ENTER OUTPUT DEVICE or FILE CHOICE --> ");
        run.print = platform::openOutput(run.host, trimmed(printName.view()),
                                         platform::Rendering::CarriageControl);
        punchChoices.write(run.console());
        punchName = fileName(run, " ENTER PUNCH OUTPUT FILE CHOICE --> ");
        blankLine.write(run.console());
        run.punch = platform::openOutput(run.host, trimmed(punchName.view()), platform::Rendering::Plain);
    } else {
        // A name on the command line is taken whole: the 15 characters are the dialog's answer field,
        // and cutting a path short would open, or replace, a file other than the one named.
        deckName.assign(batch->deck);
        printName.assign(batch->print);
        punchName.assign(batch->punch);
        run.deck = platform::openDeck(run.host, batch->deck);
        if (!batch->csvFolder.empty() || !batch->plotFolder.empty()) {
            auto exports = std::make_unique<ExportSink>(run.host.files, batch->csvFolder, batch->plotFolder);
            exports->prepare();
            run.results.add(exports.get());
            run.exports = std::move(exports);
        }
        run.print = platform::openOutput(run.host, batch->print, platform::Rendering::CarriageControl);
        run.punch = platform::openOutput(run.host, batch->punch, platform::Rendering::Plain);
    }

    run.consoleOutput = (isConsoleName(printName) || isConsoleName(punchName)) ? 1 : 0;
    blankLine.write(run.console());
}

}  // namespace floodrun

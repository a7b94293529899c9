// The start-up of a run: takes the date and time, shows the banner and the disclaimer, asks whether
// to list the input and whether the user notes were read, asks for the three file names and opens them.
#include "floodrun/frontend/openrun.h"

#include <memory>
#include <string_view>
#include <utility>

#include "floodrun/base/capacities.h"
#include "floodrun/deck/text.h"
#include "layout/layout.h"
#include "platform/device.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

// The prompt, left open for the answer typed after it.
void ask(RunStart& run, std::string_view prompt) {
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    layout::write(question, run.host.console, prompt);
}

// One answer read with "(A)" into a text item of N characters: its first N characters, blank-filled,
// anything after them not interpreted.
template <int32_t N>
Text<N> answer(RunStart& run) {
    static constexpr const auto& reply = layout::compiled<"(A)">;
    layout::Record record;
    record.assign(run.host.console.readAnswer(), 1);
    Text<N> text;
    layout::Targets targets;
    targets.addText(text.data(), N);
    reply.read(record, targets);
    return text;
}

std::string_view trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// A line of the dialog on the console, after which the question is asked again.
void say(RunStart& run, std::string_view text) {
    static constexpr const auto& line = layout::compiled<"(1X,A)">;
    layout::write(line, run.host.console, text);
}

// A file name: asked until it is not blank. The prompt that asks again is the same prompt, so the
// user sees plainly which name is still wanted. The answer counts to its 15th character; a longer one
// is cut, and the user is told which name is used, since it is not the one typed.
Text<NAME_LENGTH> fileName(RunStart& run, std::string_view prompt) {
    static constexpr const auto& reply = layout::compiled<"(A)">;
    static constexpr const auto& cut = layout::compiled<"(' name cut to ',I2,' characters: ',A)">;
    for (;;) {
        ask(run, prompt);
        const std::string typed = run.host.console.readAnswer();
        layout::Record record;
        record.assign(typed, 1);
        Text<NAME_LENGTH> name;
        layout::Targets targets;
        targets.addText(name.data(), NAME_LENGTH);
        reply.read(record, targets);
        if (name.isBlank()) continue;
        if (trimmed(typed).size() > static_cast<size_t>(NAME_LENGTH))
            layout::write(cut, run.host.console, NAME_LENGTH, platform::printable(trimmed(name.view())));
        return name;
    }
}

// A name asked for until `refusal` finds nothing against it: a name that cannot be opened is said on
// the console and asked for again, rather than ending the program over a slip of the keyboard.
template <typename Refusal>
Text<NAME_LENGTH> usableName(RunStart& run, std::string_view prompt, Refusal refusal) {
    for (;;) {
        Text<NAME_LENGTH> name = fileName(run, prompt);
        std::string refused = refusal(std::string(trimmed(name.view())));
        if (refused.empty()) return name;
        say(run, refused);
    }
}

// The print file and the punch file count as the console only by these four spellings; other
// spellings that the device names accept ("Con:") reach the console too but still get progress lines.
bool isConsoleName(const Text<NAME_LENGTH>& name) {
    std::string_view typed = trimmed(name.view());
    return typed == "CON:" || typed == "CON" || typed == "con:" || typed == "con";
}

void banner(RunStart& run) {
    static constexpr const auto& heading = layout::compiled<
        "(/////T39,'BRESKA'//T39,'KELPO'/T28,'WATERSHED FLOOD HYDROGRAPHS'/T24,'RUNOFF, STRUCTURE AND "
        "REACH ROUTING'/T31,'VERSION ',A12///)">;
    layout::write(heading, run.host.console, VERSION_TEXT);
}

void disclaimer(RunStart& run) {
    static constexpr const auto& notice = layout::compiled<
        "(1X,33('.'),' DISCLAIMER ',33('.')/"
        "'   NO WARRANTY, EXPRESSED OR IMPLIED, IS GIVEN AS TO THE ACCURACY OF THE'/"
        "'   RESULTS OR THE FUNCTIONING OF THIS PROGRAM AND ITS RELATED MATERIAL, AND'/"
        "'   ITS DISTRIBUTION DOES NOT CONSTITUTE ANY SUCH WARRANTY.  THE CONTRIBUTOR'/"
        "'   OF THE PROGRAM ACCEPTS NO RESPONSIBILITY IN CONNECTION WITH THE PROGRAM,'/"
        "'   ITS USE OR ITS RESULTS.')">;
    static constexpr const auto& identity =
        layout::compiled<"(/' BRESKA  KELPO  WATERSHED FLOOD HYDROGRAPHS  VERSION ',A12)">;
    notice.write(run.host.console);
    layout::write(identity, run.host.console, VERSION_TEXT);
}

// Why the punch file `punch` cannot be opened beside the print file `print`: refused by itself, or
// the same file as the print file (each unit would write over the other's lines); empty when it can.
std::string refusalBeside(RunStart& run, const std::string& punch, const std::string& print) {
    std::string refused = platform::outputRefusal(run.host, punch);
    if (!refused.empty()) return refused;
    if (platform::deviceOf(punch) == platform::Device::File && platform::deviceOf(print) == platform::Device::File &&
        run.host.files.sameFile(punch, print))
        return "cannot create output file '" + platform::printable(punch) +
               "': it is already open as another output file of this run";
    return {};
}

// Why the report file cannot be written: not a file, or the deck, the print or the punch file
// (the page would replace what the run reads or writes); empty when it can.
std::string reportRefusal(RunStart& run, const StartAnswers& batch) {
    const std::string& report = batch.reportFile;
    const std::string name = "cannot create report file '" + platform::printable(report) + "': ";
    if (platform::deviceOf(report) != platform::Device::File) return name + "the report must be a file";
    const std::string refused = platform::outputRefusal(run.host, report);
    if (!refused.empty()) return refused;
    for (const std::string* other : {&batch.deck, &batch.print, &batch.punch})
        if (platform::deviceOf(*other) == platform::Device::File && run.host.files.sameFile(report, *other))
            return name + "it is the deck or another output file of this run";
    return {};
}

}  // namespace

void openrun(RunStart& run, const StartAnswers* batch) {
    static constexpr const auto& workDisk =
        layout::compiled<"(' ***** Replace program disk with blank or data disk ' 'for work files! *****',/)">;
    static constexpr const auto& outputChoices = layout::compiled<
        "(/,'   Output device or file choices:',/,'     Printer = LPT1:   (Device names)',/,'     "
        "Screen  = CON:    (  may vary  )',/,'     File, enter drive ID and file name.',/)">;
    static constexpr const auto& punchChoices = layout::compiled<
        "(/,'   Punch output file choices:',/,'     No hydrograph or VALKO data = NUL',/,'     If "
        "output, enter drive ID and file name.',/)">;
    static constexpr const auto& blankLine = layout::compiled<"(1H )">;

    run.stamp = run.host.clock.now();

    if (batch != nullptr) {
        // Every name is known at the start: the deck is opened and every output is checked before
        // anything is shown or any file is created or truncated (a deck that standard output writes to
        // would otherwise get the banner on its end).
        run.deck = platform::openDeck(run.host, batch->deck);
        run.deck->refuseForeignBytes();
        std::string refused = platform::outputRefusal(run.host, batch->print);
        if (refused.empty()) refused = refusalBeside(run, batch->punch, batch->print);
        if (refused.empty() && !batch->reportFile.empty()) refused = reportRefusal(run, *batch);
        if (!refused.empty()) throw platform::SystemFailure(refused);
    }
    // --quiet: no banner, no disclaimer and no progress lines; the dialog and the failure lines stay.
    const bool quiet = batch != nullptr && batch->quiet;
    if (!quiet) banner(run);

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

    if (!quiet) disclaimer(run);

    if (batch == nullptr) {
        workDisk.write(run.host.console);
        deckName = usableName(run, " ENTER INPUT DRIVE ID and FILE NAME  --> ", [&](const std::string& name) {
            return platform::openDeckOrSayWhy(run.host, name, run.deck);
        });
        run.deck->refuseForeignBytes();
        outputChoices.write(run.host.console);
        // The print file is created only once the punch name is in too, so that a punch name that is
        // refused never leaves an existing print file emptied.
        printName = usableName(run, " ENTER OUTPUT DEVICE or FILE CHOICE --> ",
                               [&](const std::string& name) { return platform::outputRefusal(run.host, name); });
        punchChoices.write(run.host.console);
        const std::string print(trimmed(printName.view()));
        punchName = usableName(run, " ENTER PUNCH OUTPUT FILE CHOICE --> ",
                               [&](const std::string& name) { return refusalBeside(run, name, print); });
        blankLine.write(run.host.console);
        run.print = platform::openOutput(run.host, print, platform::Rendering::CarriageControl);
        run.punch = platform::openOutput(run.host, trimmed(punchName.view()), platform::Rendering::Plain);
        run.consoleOutput = (isConsoleName(printName) || isConsoleName(punchName)) ? 1 : 0;
        blankLine.write(run.host.console);
        return;
    }
    // A name on the command line is taken whole: the 15 characters are the dialog's answer field, and
    // cutting a path short would open, or replace, a file other than the one named. The files are
    // opened when the run asks for them.
    printName.assign(batch->print);
    punchName.assign(batch->punch);
    // --quiet: progress lines are governed by the console-output value: set, they are not shown.
    run.consoleOutput = (quiet || isConsoleName(printName) || isConsoleName(punchName)) ? 1 : 0;
}

void openOutputs(RunStart& run, const StartAnswers& batch) {
    static constexpr const auto& blankLine = layout::compiled<"(1H )">;
    run.print = platform::openOutput(run.host, batch.print, platform::Rendering::CarriageControl);
    run.punch = platform::openOutput(run.host, batch.punch, platform::Rendering::Plain);
    if (!batch.quiet) blankLine.write(run.host.console);
}

}  // namespace floodrun

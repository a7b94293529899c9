// The main program of the check: the command line, the record loop that hands every record to its
// checker by data code, the question whether to check another deck, and the exit status.
#include "deckcheck/mainck.h"

#include <exception>
#include <memory>
#include <ostream>
#include <string>

#include "deckcheck/checkers.h"
#include "layout/errors.h"
#include "layout/layout.h"
#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace deckcheck {

// Returns what exitck returns, true when the user wants another deck. Failures other than the end
// of the deck pass through to checkDecks, which turns them into exit status 2.
bool mainck(CheckRun& run) {
    run.state.startRun();
    run.stamp = run.host.clock.now();
    try {
        tdatck(run);
        // The loop has no exit of its own: loadck throws InputEnded when the deck has no further
        // record, and that ends it from whatever depth the checkers have reached.
        for (;;) {
            // No record is read here. A checker returns with the first record that is not its own
            // still in run.record, as stanck does, and its data code picks the next checker.
            int32_t code = run.record.dataCode;
            if (code == 6) stanck(run);
            else if (code == 7) execck(run);
            else tdatck(run);
        }
    } catch (const InputEnded&) {}
    // Reached only through the catch above, so the closing and the counts follow the last record's
    // checks.
    return exitck(run);
}

namespace {

const char* const USAGE =
    "usage: deckcheck [DECK [LISTING]]\n"
    "  Checks a KELPO job deck record by record and writes the check listing.\n"
    "  Without arguments the deck and the listing are asked for at the console.\n"
    "  LISTING defaults to the console (CON); NUL discards it, LPT1 prints it.\n"
    "  Exit status: 0 no error line, 1 error lines (\"***\"), 2 a failure of the system.\n"
    "  --help     this text\n"
    "  --version  the version\n";

// The status of a run that has ended: standard output that could not be written makes it a failure.
int ended(platform::Host& host, int status) {
    // The console is finished before its failure is asked for, so that trouble with the last line
    // still counts.
    host.console.finish();
    if (host.console.writeFailure().empty()) return status;
    platform::reportLine(host, "deckcheck: " + host.console.writeFailure());
    return 2;
}

int writeText(platform::Host& host, const char* text) {
    static constexpr const auto& line = layout::compiled<"(1X,A)">;
    std::string_view rest(text);
    // A write failure stops the text but is not lost: ended finds it in the console's writeFailure
    // and returns 2.
    try {
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            layout::write(line, host.console, rest.substr(0, end));
            // Without this break a last line with no newline would loop forever: npos + 1 wraps to
            // 0 and nothing would be removed.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    } catch (const platform::SystemFailure&) {}
    return ended(host, 0);
}

// Ends the run after a failure of the system: what was printed is kept, then one line on standard error.
int fail(CheckRun& run, const std::string& message) {
    std::string closing;
    // Closing may fail in its turn; its message is kept back so that the first failure is reported
    // first and the status is still returned.
    try {
        run.closeUnits();
    } catch (const std::exception& e) {
        closing = e.what();
    }
    run.host.console.finish();
    run.host.error << "deckcheck: " << message << '\n';
    // One cause can surface at several places, so a text already printed is not repeated.
    if (!closing.empty() && closing != message) run.host.error << "deckcheck: " << closing << '\n';
    const std::string& console = run.host.console.writeFailure();
    if (!console.empty() && console != message && console != closing)
        run.host.error << "deckcheck: " << console << '\n';
    run.host.error.flush();
    return 2;
}

}  // namespace

int runDeckcheck(const std::vector<std::string>& args, platform::Host& host) {
    return runDeckcheckWith(args, host, nullptr);
}

int runDeckcheckWith(const std::vector<std::string>& args, platform::Host& host, DiagnosticObserver* observer) {
    // Declared at function level because batch points to it until checkDecks returns.
    StartAnswers answers;
    // The check has no options but --help and --version.
    const platform::ParsedArguments given = platform::parseCommandLine(args, {});
    switch (given.request) {
        case platform::CommandLineRequest::Help: return writeText(host, USAGE);
        case platform::CommandLineRequest::Version: {
            static constexpr const auto& versionLine =
                layout::compiled<"(1X,'deckcheck (KELPO DATA CHECK) VERSION ',A)">;
            try {
                layout::write(versionLine, host.console, VERSION);
            } catch (const platform::SystemFailure&) {}
            return ended(host, 0);
        }
        case platform::CommandLineRequest::UnknownOption:
        case platform::CommandLineRequest::ValueMissing:
            host.error << "deckcheck: unknown option '" << platform::printable(given.offending) << "'\n" << USAGE;
            return 2;
        case platform::CommandLineRequest::Run: break;
    }
    const std::vector<std::string>& names = given.names;
    if (names.size() > 2) {
        host.error << "deckcheck: too many names on the command line\n" << USAGE;
        return 2;
    }
    for (const std::string& name : names) {
        // An empty argument is refused here too, since the search finds no character other than a
        // blank in it.
        if (name.find_first_not_of(' ') == std::string::npos) {
            host.error << "deckcheck: a blank file name on the command line\n" << USAGE;
            return 2;
        }
    }
    // Stays null when no name is given, which selects the console dialog.
    const StartAnswers* batch = nullptr;
    if (!names.empty()) {
        answers.deck = names[0];
        answers.listing = names.size() > 1 ? names[1] : "CON";
        batch = &answers;
    }
    return checkDecks(batch, host, observer);
}

int checkDecks(const StartAnswers* batch, platform::Host& host, DiagnosticObserver* observer) {
    // The state outlives a run: the areas per section and structure carry over to a further deck.
    auto state = std::make_unique<CheckState>();
    // Summed over all decks of the session: a deck with 2 error lines followed by one with none
    // still gives status 1.
    int32_t errorLines = 0;
    for (bool again = true; again;) {
        // Each deck gets a fresh run, and so its own listing and counts, over the one shared
        // state. With batch answers exitck returns false, so the loop makes a single pass.
        CheckRun run(host, *state, batch);
        run.listing.watch(observer, &run.deck);
        std::string failure;
        try {
            again = mainck(run);
        } catch (const layout::FieldError& e) {
            failure = e.what();
        } catch (const platform::SystemFailure& e) {
            failure = e.what();
        } catch (const std::exception& e) {
            failure = std::string("internal error: ") + e.what();
        }
        if (!failure.empty()) {
            if (observer != nullptr) observer->failed(failure);
            // A failure ends the session at once with status 2, whatever error lines earlier decks
            // had.
            return fail(run, failure);
        }
        errorLines += run.listing.errorLines();
    }
    return ended(host, errorLines > 0 ? 1 : 0);
}

}  // namespace deckcheck

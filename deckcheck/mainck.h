// The check program's entry: the command line, then one or more check runs of a deck.
// Exit status 0 when no error line was printed, 1 when one was, 2 for a failure of the system.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace deckcheck {

// `args` are the command-line arguments without the program name: none for the console dialog,
// `DECK [LISTING]` for a batch check (the listing defaults to the console), `--help` or `--version`.
int runDeckcheck(const std::vector<std::string>& args, platform::Host& host);

class DiagnosticObserver;
struct StartAnswers;
// The same, with `observer` told of every diagnostic line as it is written.
int runDeckcheckWith(const std::vector<std::string>& args, platform::Host& host, DiagnosticObserver* observer);

// The check run or runs that `batch` answers (nullptr: the console dialog), without a command line to
// read (the library hands over its deck so).
int checkDecks(const StartAnswers* batch, platform::Host& host, DiagnosticObserver* observer);

}  // namespace deckcheck

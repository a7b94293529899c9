// Failures of the system: conditions that end a run with one clear line on standard error and exit 2
// (a file that cannot be opened, the end of the deck inside a job, the end of standard input at a prompt).
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The message is the whole line to print, without the program name or a line end.
class SystemFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deck ended where a record was needed.
class EndOfDeck : public SystemFailure {
public:
    using SystemFailure::SystemFailure;
};

// Standard input ended while the program waited for an answer.
class EndOfInput : public SystemFailure {
public:
    using SystemFailure::SystemFailure;
};

}  // namespace platform

// The command line of both programs: options up to "--", the names after them taken whole, and
// --help and --version; what the options mean and how many names are wanted is the program's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One option a program accepts, written with its two dashes ("--csv"). An option that takes a value
// is given as "--csv DIR" or "--csv=DIR".
struct OptionRule {
    std::string_view name;
    bool takesValue = false;
};

// An option as given, with its value where it takes one; `name` is the rule's name.
struct GivenOption {
    std::string_view name;
    std::string value;
};

enum class CommandLineRequest {
    Run,            // the options and names below
    Help,           // --help among the options
    Version,        // --version among the options
    UnknownOption,  // `offending` is an argument that is no option of the program
    ValueMissing,   // `offending` is an option given without its value
};

struct ParsedArguments {
    CommandLineRequest request = CommandLineRequest::Run;
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> names;    // exactly as given, blanks and all
    std::string offending;
};

// Reads `args` (without the program name) by `rules`. Every argument before "--" that starts with a
// dash and is more than a dash alone is an option; options and names may come in any order; "--"
// ends the options, so that every argument after it, "--help" and "--" included, is a name. The
// value of an option is the next argument unless that is an option itself (a slip of the keyboard,
// not a value). The first --help or --version among the options wins over anything wrong with the
// rest of the line: the user who asks for help gets it.
ParsedArguments parseCommandLine(const std::vector<std::string>& args, std::span<const OptionRule> rules);

}  // namespace platform

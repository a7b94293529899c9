// Tests of the command-line reader both programs share: options against names, "--", values of
// options in both forms, and --help and --version against a line that is otherwise wrong.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CommandLineRequest;

constexpr platform::OptionRule RULES[] = {{"--quiet"}, {"--no-list"}, {"--csv", true}, {"--plots", true}};

// A parsed line written out as one string, so that a table row can state all of it at once:
// the request, then each option (with "=value" where it has one), then each name in brackets.
std::string shown(const platform::ParsedArguments& line) {
    static const char* const REQUESTS[] = {"run", "help", "version", "unknown", "missing"};
    std::string text = REQUESTS[static_cast<int>(line.request)];
    if (!line.offending.empty()) text += " " + line.offending;
    for (const platform::GivenOption& o : line.options) {
        text += " " + std::string(o.name);
        if (o.name == "--csv" || o.name == "--plots") text += "=" + o.value;
    }
    for (const std::string& name : line.names) text += " [" + name + "]";
    return text;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* expected;
};

const Case CASES[] = {
    {"nothing at all", {}, "run"},
    {"names only, blanks kept", {"deck.dat", " out file ", ""}, "run [deck.dat] [ out file ] []"},
    {"options before, between and after names",
     {"--quiet", "deck", "--no-list", "out", "--quiet"},
     "run --quiet --no-list --quiet [deck] [out]"},
    {"a lone dash is a name", {"-", "--quiet"}, "run --quiet [-]"},
    {"-- ends the options", {"--quiet", "--", "--help", "--no-list", "-x"}, "run --quiet [--help] [--no-list] [-x]"},
    {"a second -- is a name", {"--", "--", "deck"}, "run [--] [deck]"},
    {"--version after -- is a name", {"deck", "--", "--version"}, "run [deck] [--version]"},
    {"a value as the next argument", {"--csv", "out dir", "deck"}, "run --csv=out dir [deck]"},
    {"a value after an equals sign", {"--csv=out=dir", "--plots=", "deck"}, "run --csv=out=dir --plots= [deck]"},
    {"a blank or empty value is the program's to judge", {"--csv", " ", "--plots", ""}, "run --csv=  --plots="},
    {"a lone dash is a value", {"--plots", "-"}, "run --plots=-"},
    {"the last value of an option given twice comes last", {"--csv", "a", "--csv=b"}, "run --csv=a --csv=b"},
    {"--help among the options", {"deck", "--help", "out"}, "help --help"},
    {"--version among the options", {"--version"}, "version --version"},
    {"the first of --help and --version wins", {"--version", "--help"}, "version --version"},
    {"--help wins over an unknown option before it", {"--bogus", "deck", "--help"}, "help --help"},
    {"--help wins over a missing value", {"--csv", "--help"}, "help --help"},
    {"--help given as a value is a value", {"--csv=--help", "deck"}, "run --csv=--help [deck]"},
    {"an unknown option", {"deck", "--bogus", "--csv"}, "unknown --bogus"},
    {"a single-dash option", {"-q", "deck"}, "unknown -q"},
    {"an option's name must be whole", {"--qui", "deck"}, "unknown --qui"},
    {"a flag given a value", {"--quiet=yes", "deck"}, "unknown --quiet=yes"},
    {"-- with an equals sign is no end of options", {"--=x", "deck"}, "unknown --=x"},
    {"a value missing at the end", {"deck", "--csv"}, "missing --csv"},
    {"an option where the value belongs", {"--csv", "--no-list", "deck"}, "missing --csv"},
    {"-- where the value belongs", {"--plots", "--", "dir", "deck"}, "missing --plots"},
};

TEST(CommandLine, ReadsEachLineAsTheTableSays) {
    for (const Case& c : CASES) EXPECT_EQ(shown(platform::parseCommandLine(c.args, RULES)), c.expected) << c.what;
}

// A program without options of its own still knows --help, --version and "--".
TEST(CommandLine, WithoutRulesOnlyHelpVersionAndTheEndOfOptionsAreKnown) {
    const Case cases[] = {
        {"help", {"--help"}, "help --help"},
        {"version", {"deck", "--version"}, "version --version"},
        {"any other option", {"--quiet"}, "unknown --quiet"},
        {"names after --", {"--", "--quiet", "deck"}, "run [--quiet] [deck]"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(platform::parseCommandLine(c.args, {})), c.expected) << c.what;
}

}  // namespace

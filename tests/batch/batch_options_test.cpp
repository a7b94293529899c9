// The command line of floodrun-batch: what each form sets, and every bad form refused with its reason.
#include <gtest/gtest.h>

#include "batch/batch_options.h"

namespace {

using batch::parseBatchOptions;

// An option's value may be the next argument ("-j", "3"), follow an equals sign ("--out=res") or,
// for -j, be joined on ("-j12"). The two calls between them cover -j and --out in both of their
// forms.
TEST(BatchOptions, EveryOptionTakesItsValueInBothForms) {
    const auto o = parseBatchOptions(
        {"-j", "3", "--out=res", "--csv", "--plots", "--quiet", "--time-limit", "2.5", "a.dat", "b.dat"});
    // An empty problem is how the parser reports success, so it is checked ahead of the values.
    EXPECT_EQ(o.problem, "");
    EXPECT_EQ(o.threads, 3);
    EXPECT_EQ(o.outFolder, "res");
    EXPECT_TRUE(o.csv && o.plots && o.quiet);
    EXPECT_DOUBLE_EQ(o.timeLimitSeconds, 2.5);
    EXPECT_EQ(o.decks, (std::vector<std::string>{"a.dat", "b.dat"}));
    const auto p = parseBatchOptions({"-j12", "--list", "decks.txt", "--out", "x"});
    EXPECT_EQ(p.problem, "");
    EXPECT_EQ(p.threads, 12);
    EXPECT_EQ(p.listFile, "decks.txt");
    EXPECT_EQ(p.outFolder, "x");
    // Naming a list only records its file name: decks stays empty, and decks.txt need not exist
    // for this test.
    EXPECT_TRUE(p.decks.empty());
}

TEST(BatchOptions, DefaultsAreOneThreadPerCoreAndTheCurrentFolder) {
    const auto o = parseBatchOptions({"a.dat"});
    // A typed "-j 0" is refused in the table of bad command lines, so 0 can only mean that no -j
    // was given.
    EXPECT_EQ(o.threads, 0);
    EXPECT_EQ(o.outFolder, ".");
    EXPECT_FALSE(o.csv || o.plots || o.quiet);
}

// Without the two dashes, "--csv" would set its flag and the final "-j" would be refused for lack
// of a value.
TEST(BatchOptions, AfterTwoDashesEveryArgumentIsADeck) {
    const auto o = parseBatchOptions({"--", "--csv", "-j"});
    EXPECT_EQ(o.problem, "");
    EXPECT_FALSE(o.csv);
    EXPECT_EQ(o.decks, (std::vector<std::string>{"--csv", "-j"}));
}

TEST(BatchOptions, BadCommandLinesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // Messages are compared whole, so rewording one in the parser means changing its row here. The
    // numeric rows cover both ends of the range and trailing characters: "3x" must not pass as 3,
    // nor "0x10" as 16.
    const Case cases[] = {
        {{}, "no deck to run"},
        {{"--csv"}, "no deck to run"},
        {{"--frobnicate", "a.dat"}, "unknown option '--frobnicate'"},
        {{"-j", "0", "a.dat"}, "-j needs a whole number of threads from 1 to 1024, not '0'"},
        {{"-j", "four", "a.dat"}, "-j needs a whole number of threads from 1 to 1024, not 'four'"},
        {{"-j", "3x", "a.dat"}, "-j needs a whole number of threads from 1 to 1024, not '3x'"},
        {{"-j", "5000", "a.dat"}, "-j needs a whole number of threads from 1 to 1024, not '5000'"},
        {{"a.dat", "-j"}, "option -j needs a value"},
        {{"--out", "", "a.dat"}, "option --out needs a name"},
        {{"--time-limit", "0", "a.dat"}, "--time-limit needs a number of seconds above 0, not '0'"},
        {{"--list", "l.txt", "a.dat"}, "decks are named both on the command line and in --list"},
        {{"--list", "l.txt", "--list=m.txt"}, "--list is given twice"},
        {{"--out", "a", "--out=b", "a.dat"}, "--out is given twice"},
        // Only plain decimal seconds: the other forms strtod takes are not guessed at.
        {{"--time-limit", "0x10", "a.dat"}, "--time-limit needs a number of seconds above 0, not '0x10'"},
        {{"--time-limit", "1e3", "a.dat"}, "--time-limit needs a number of seconds above 0, not '1e3'"},
        {{"--time-limit", "inf", "a.dat"}, "--time-limit needs a number of seconds above 0, not 'inf'"},
        {{"--time-limit", "nan", "a.dat"}, "--time-limit needs a number of seconds above 0, not 'nan'"},
        {{"--time-limit", " 5", "a.dat"}, "--time-limit needs a number of seconds above 0, not ' 5'"},
        {{"--time-limit", "1.2.3", "a.dat"}, "--time-limit needs a number of seconds above 0, not '1.2.3'"},
    };
    for (const Case& c : cases) {
        // The arguments are printed on a mismatch because every row shares this one check, and the
        // loop goes on to the next row.
        EXPECT_EQ(parseBatchOptions(c.args).problem, c.problem) << ::testing::PrintToString(c.args);
    }
}

// The text is kept beside the number because forms such as ".25" and "7." could not be rebuilt
// from the double.
TEST(BatchOptions, TheTimeLimitIsKeptAsTypedForItsLine) {
    for (const char* typed : {"0.5", ".25", "600", "7."}) {
        const auto options = parseBatchOptions({"--time-limit", typed, "a.dat"});
        EXPECT_EQ(options.problem, "") << typed;
        EXPECT_EQ(options.timeLimitText, typed);
        EXPECT_DOUBLE_EQ(options.timeLimitSeconds, std::stod(typed));
    }
}

TEST(BatchOptions, HelpAndVersionWinOverEverythingAfterThem) {
    // "--bad" would otherwise be an unknown option, yet help is still set.
    EXPECT_TRUE(parseBatchOptions({"--help", "--bad"}).help);
    EXPECT_TRUE(parseBatchOptions({"--version"}).version);
    EXPECT_FALSE(batch::batchUsage().empty());
}

}  // namespace

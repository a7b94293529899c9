// The engine's entry on its own: the outputs opened only once the exports are ready, how a run ends
// (normally, with fatal errors, without a JOB record, on a failure) as data, and every unit closed.
#include "floodrun/engine/run_deck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/failure.h"
#include "platform/host.h"
#include "platform/output_file.h"

namespace floodrun {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string example(const std::string& name) { return readFile(std::string(EXAMPLES_DIR) + "/" + name + ".dat"); }
std::string fixture(const std::string& name) { return readFile(std::string(TESTS_DIR) + "/decks/" + name); }

// A run of `deck` with its print and punch in strings, standard error kept; `opened` counts the calls
// of the caller's opener.
struct Outcome {
    EngineResult result;
    std::string print;
    std::string punch;
    std::string errors;
    int opened = 0;
};

Outcome runText(const std::string& deck, EngineOptions options = {}) {
    Outcome o;
    std::ostringstream print;
    std::ostringstream punch;
    std::ostringstream errors;
    options.stamp = platform::Stamp{"12-23-26", "10:30:00"};
    options.errors = &errors;
    const OpenOutputs open = [&] {
        ++o.opened;
        return RunOutputs{platform::makeStreamOutput(std::make_unique<std::ostream>(print.rdbuf()), "print",
                                                     platform::Rendering::CarriageControl),
                          platform::makeStreamOutput(std::make_unique<std::ostream>(punch.rdbuf()), "punch",
                                                     platform::Rendering::Plain)};
    };
    o.result = runDeck(platform::DeckReader::fromText(deck, "deck.dat"), open, options);
    o.print = print.str();
    o.punch = punch.str();
    o.errors = errors.str();
    return o;
}

TEST(RunDeck, HowARunEndsIsData) {
    struct Case {
        const char* what;
        std::string deck;
        int status;
        bool fatalErrors;
        int32_t jobs;
        std::string firstEndLine;
    };
    const Case cases[] = {
        {"a normal end", example("watershed"), 0, false, 1, ""},
        {"a job cancelled by fatal data errors", fixture("frame/two_jobs.dat"), 1, true, 2, ""},
        {"no JOB record", "NOT A DECK\n", 1, false, 0, "no JOB record found in deck.dat; nothing was computed"},
        {"an unreadable number", example("mistakes"), 2, false, 2,
         "deck.dat: record 33, columns 7-9: unreadable number 'CTN'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = runText(c.deck);
        EXPECT_EQ(o.result.status, c.status);
        EXPECT_EQ(o.result.fatalErrors, c.fatalErrors);
        EXPECT_EQ(o.result.jobs, c.jobs);
        EXPECT_EQ(o.result.endLines.empty() ? std::string() : o.result.endLines.front(), c.firstEndLine);
        EXPECT_EQ(o.result.failure(), c.status == 2 ? c.firstEndLine : std::string());
        EXPECT_EQ(o.opened, 1);
        EXPECT_FALSE(o.print.empty());  // what was printed is kept, whatever the end
    }
    // The files of a normal end are the program's, closing line and all.
    const Outcome normal = runText(example("watershed"));
    EXPECT_EQ(normal.print, readFile(std::string(TESTS_DIR) + "/golden/watershed.out"));
    EXPECT_EQ(normal.punch, readFile(std::string(TESTS_DIR) + "/golden/watershed.pun"));
}

// Export folders that cannot be made end the run before its outputs are opened, so that an existing
// print file is left as it was.
TEST(RunDeck, ARefusedExportFolderEndsTheRunBeforeTheOutputsAreOpened) {
    platform::MemoryFileSystem files;
    files.add("taken", "a file, not a folder");
    EngineOptions options;
    options.exports = ExportFolders{"taken", "", &files, ""};
    const Outcome o = runText(example("watershed"), options);
    EXPECT_EQ(o.result.status, 2);
    EXPECT_EQ(o.opened, 0);
    EXPECT_TRUE(o.result.failure().starts_with("cannot write CSV files into folder 'taken'")) << o.result.failure();
    EXPECT_EQ(o.result.jobs, 0);
}

// An opener that refuses its units is a failure of the system like any other.
TEST(RunDeck, AnOutputThatCannotBeOpenedIsAFailure) {
    const OpenOutputs refuse = []() -> RunOutputs {
        throw platform::SystemFailure("cannot create output file 'out': permission denied");
    };
    const EngineResult r = runDeck(platform::DeckReader::fromText(example("watershed"), "deck.dat"), refuse, {});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.failure(), "cannot create output file 'out': permission denied");
}

}  // namespace
}  // namespace floodrun

// The floodrun-deck command line: conversions both ways through files, written whole and never onto
// their input; a failed conversion writes nothing; show and diff; the exit statuses 0, 1 and 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "floodrun_deck/floodrun_deck.h"
#include "tests/support/deck_text.h"

namespace {

namespace fs = std::filesystem;

// Runs the floodrun-deck command in the test process and checks its exit status, its two output
// texts and the files it leaves behind. A new temporary folder is made for each test and removed
// after it, and the example deck outside that folder is only read. Every command goes through
// run(), which empties both streams first, so a test has to look at a command's output before it
// runs the next one.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FloodrunDeck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a modifiable string;
        // folder takes the finished name afterwards.
        std::string pattern = (fs::temp_directory_path() / "floodrundeckXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        watershed = fs::path(EXAMPLES_DIR) / "watershed.dat";
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(const std::vector<std::string>& args) {
        out.str("");
        error.str("");
        return floodrun_deck::runFloodrunDeck(args, out, error);
    }
    std::string at(const char* name) const { return (folder / name).string(); }
    // Sorted because a directory iterator promises no order. The list holds whatever lies in the
    // folder, so a leftover temporary file makes the comparison fail.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder, watershed;
    std::ostringstream out, error;
};

TEST_F(FloodrunDeck, CardsToTomlAndBackAreTheSameBytesAndLeaveNoTemporaryFile) {
    ASSERT_EQ(run({"toml", watershed.string(), at("w.toml")}), 0) << error.str();
    ASSERT_EQ(run({"cards", at("w.toml"), at("w.dat")}), 0) << error.str();
    EXPECT_EQ(floodrun::harness::readFile(at("w.dat")), floodrun::harness::readFile(watershed));
    EXPECT_EQ(entries(), (std::vector<std::string>{"w.dat", "w.toml"}));
    // Without an output name the result goes to standard output.
    ASSERT_EQ(run({"cards", at("w.toml")}), 0);
    EXPECT_EQ(out.str(), floodrun::harness::readFile(watershed));
}

TEST_F(FloodrunDeck, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
    ASSERT_EQ(run({"toml", watershed.string(), at("w.toml")}), 0);
    const std::string before = floodrun::harness::readFile(at("w.toml"));
    // A hard link is a second name for the same file, so comparing the two path texts would not
    // reveal that the output is the input.
    fs::create_hard_link(at("w.toml"), at("link.toml"));
    EXPECT_EQ(run({"cards", at("w.toml"), at("link.toml")}), 2);
    EXPECT_NE(error.str().find("is the input"), std::string::npos) << error.str();
    EXPECT_EQ(floodrun::harness::readFile(at("w.toml")), before);
    EXPECT_EQ(run({"toml", at("w.toml"), at("w.toml")}), 2);
    EXPECT_EQ(floodrun::harness::readFile(at("w.toml")), before);
}

TEST_F(FloodrunDeck, ABadTomlFileIsOneLineWithItsLineAndNothingIsWritten) {
    writeFile(at("bad.toml"), "[[record]]\nkind = \"RUNOFF\"\ncurve_number = \"high\"\n");
    // The output exists beforehand, so the test can tell a conversion that leaves it alone from
    // one that empties it before reading the input.
    writeFile(at("old.dat"), "kept\n");
    EXPECT_EQ(run({"cards", at("bad.toml"), at("old.dat")}), 2);
    EXPECT_EQ(error.str(),
              "floodrun-deck: " + at("bad.toml") + ": line 3: record 1 (RUNOFF): curve_number: a number is needed\n");
    EXPECT_EQ(floodrun::harness::readFile(at("old.dat")), "kept\n");
    EXPECT_EQ(run({"cards", at("missing.toml"), at("new.dat")}), 2);
    EXPECT_NE(error.str().find("missing.toml: cannot open"), std::string::npos) << error.str();
    EXPECT_FALSE(fs::exists(at("new.dat")));
}

TEST_F(FloodrunDeck, ShowAndDiffSpeakInFields) {
    ASSERT_EQ(run({"show", watershed.string()}), 0);
    // rfind with position 0 can match only at the start of the text, so this asks whether the
    // output begins with these two lines.
    EXPECT_EQ(out.str().rfind("line 1, job 1: JOB (starts a job)\n    program                 KELPO ", 0), 0u)
        << out.str();
    EXPECT_NE(out.str().find("curve_number            78.0         runoff curve number (moisture condition 2)"),
              std::string::npos)
        << out.str();
    ASSERT_EQ(run({"toml", watershed.string(), at("w.toml")}), 0);
    // Equal decks give status 0 and no output even though one side is cards and the other TOML.
    EXPECT_EQ(run({"diff", watershed.string(), at("w.toml")}), 0);
    EXPECT_EQ(out.str(), "");
    std::string changed = floodrun::harness::readFile(watershed);
    // The search text has five characters but four are replaced: "78.  " becomes "80.0 ", and the
    // later columns of the card stay in place.
    changed.replace(changed.find("78.  "), 4, "80.0");
    writeFile(at("changed.dat"), changed);
    // Differences give status 1, while refusals give 2; the value of the first file stands left of
    // the arrow.
    EXPECT_EQ(run({"diff", at("w.toml"), at("changed.dat")}), 1);
    EXPECT_EQ(out.str(), "job 1, RUNOFF at XSECTION 10: curve_number 78.0 → 80.0\n");
}

TEST_F(FloodrunDeck, TheCommandLineAnswersHelpAndRefusesWhatItDoesNotKnow) {
    // The second case shows that an option is answered after a command name too, before the
    // missing file name is complained about.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--help"}, 0, "usage: floodrun-deck toml DECK [OUT]"},
        {{"show", "--version"}, 0, "floodrun-deck VERSION"},
        {{}, 2, "floodrun-deck: no command"},
        {{"convert", "a.dat"}, 2, "floodrun-deck: unknown command 'convert'"},
        {{"--quiet"}, 2, "floodrun-deck: unknown option '--quiet'"},
        {{"diff", "a.dat"}, 2, "floodrun-deck: 'diff' takes 2 file names"},
        {{"toml", "a", "b", "c"}, 2, "floodrun-deck: 'toml' takes 1 or 2 file names"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.says;
        // The two streams are joined, so a case fixes the wording but not which stream carries it.
        EXPECT_NE((out.str() + error.str()).find(c.says), std::string::npos) << out.str() << error.str();
    }
}

}  // namespace

// floodrun-batch as a whole on real decks: a mixed set of normal, cancelled, failing and unreadable
// decks gives the right rows and exit status, every output is byte for byte that of a single run, and a
// clash of output names is refused before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>
#include <sstream>

#include "batch/run_batch.h"
#include "floodrun/frontend/command_line.h"
#include "floodrun/library/api.h"
#include "platform/host.h"
#include "tests/batch/batch_folder.h"
#include "tests/support/program_run.h"

namespace {

using batch_test::readFile;

struct Single {
    int status;
    std::string print;
    std::string punch;
};

// The deck run alone, as `floodrun --no-list --notes-read DECK PRINT PUNCH` runs it.
Single runAlone(const std::string& path) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", readFile(path));
    const auto run = program_run::runProgram(floodrun::runFloodrun,
                                             {"--no-list", "--notes-read", "deck.dat", "deck.out", "deck.pun"}, files);
    return {run.status, files.contents("deck.out"), files.contents("deck.pun")};
}

// The page headers carry the run's date and time.
std::string unstamped(const std::string& text) {
    static const std::regex stamp("XEQ [0-9]{2}-[0-9]{2}-[0-9]{2}  [0-9]{2}:[0-9]{2}");
    return std::regex_replace(text, stamp, "XEQ 12-23-26  10:30");
}

std::vector<std::string> csvRecords(const std::string& text) {
    std::vector<std::string> records;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        records.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "a record without its CR LF";
    return records;
}

batch::BatchEnd runBatch(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
    std::ostringstream o;
    std::ostringstream e;
    const batch::BatchEnd end = batch::runBatch(args, o, e, false);
    if (out != nullptr) *out = o.str();
    if (err != nullptr) *err = e.str();
    return end;
}

const std::string NORMAL = std::string(EXAMPLES_DIR) + "/watershed.dat";
const std::string CANCELLED = std::string(TESTS_DIR) + "/decks/frame/two_jobs.dat";
const std::string FAILING = std::string(EXAMPLES_DIR) + "/mistakes.dat";

TEST(RunBatch, AMixedSetGivesItsRowsAndTheWorstStatus) {
    batch_test::Folder folder;
    const std::string out = folder / "out";
    const std::vector<std::string> decks = {NORMAL, CANCELLED, FAILING, folder / "missing.dat",
                                            folder.path().string() + "/sub.dat"};
    std::filesystem::create_directories(folder / "sub.dat");  // a folder, not a deck
    std::string console;
    std::string errors;
    std::vector<std::string> args = {"-j", "3", "--out", out};
    args.insert(args.end(), decks.begin(), decks.end());
    const batch::BatchEnd end = runBatch(args, &console, &errors);
    EXPECT_EQ(end.status, 2);
    EXPECT_FALSE(end.givenUp);
    const auto rows = csvRecords(readFile(out + "/batch.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "deck,status,jobs,cancelled_jobs,failure");
    EXPECT_EQ(rows[1], NORMAL + ",0,1,0,");
    // A deck with cancelled jobs gives the line of the first in its failure field, so that one field
    // finds every deck that did not end normally.
    EXPECT_EQ(rows[2], CANCELLED + ",1,2,1," + CANCELLED +
                           ": job 2 cancelled at record 30: JOB NO. 2 TERMINATED DUE TO ERRORS IN RUNOFF RECORD.");
    // The failing deck's first job was cancelled, its second ended the run at a field it cannot read:
    // one cancelled job and the failure.
    EXPECT_EQ(rows[3], FAILING + ",2,2,1,\"" + FAILING + ": record 33, columns 7-9: unreadable number 'CTN'\"");
    EXPECT_EQ(rows[4], folder / "missing.dat" + ",2,0,0," + folder / "missing.dat" +
                           ": cannot be read: no such file or directory");
    EXPECT_EQ(rows[5], folder / "sub.dat" + ",2,0,0," + folder / "sub.dat" + ": cannot be read: is a directory");
    // One line on standard error for each failed deck, and the final line on standard output.
    EXPECT_NE(errors.find("floodrun-batch: " + FAILING + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find("floodrun-batch: " + folder / "missing.dat" + ": cannot be read"), std::string::npos);
    EXPECT_NE(console.find("5 decks in "), std::string::npos) << console;
    EXPECT_NE(console.find("1 ended normally, 1 with cancelled jobs, 3 failed"), std::string::npos) << console;
    EXPECT_EQ(console.find('\r'), std::string::npos) << "a pipe gets no progress line";

    // peaks.csv: one row per entry of summary table 1 of every deck, in the order of the list.
    floodrun::api::RunOptions options;
    options.listInput = false;
    options.notesRead = true;
    const auto normal = floodrun::api::run(readFile(NORMAL), options);
    const auto cancelled = floodrun::api::run(readFile(CANCELLED), options);
    const auto peaks = csvRecords(readFile(out + "/peaks.csv"));
    ASSERT_GE(normal.summary.table1.size(), 10u);
    ASSERT_EQ(peaks.size(), 1 + normal.summary.table1.size() + cancelled.summary.table1.size() +
                                floodrun::api::run(readFile(FAILING), options).summary.table1.size());
    const auto& first = normal.summary.table1.front();
    std::string expected;
    batch::peaksCsvRow(
        NORMAL,
        {first.job, first.alternate, first.storm, first.structure != 0 ? -first.structure : first.crossSection,
         first.drainageArea, first.peakRate, first.peakTime, first.peakElevation, first.runoffVolume},
        expected);
    EXPECT_EQ(peaks[1] + "\r\n", expected);
    EXPECT_EQ(peaks[1].substr(0, NORMAL.size() + 10), NORMAL + ",1,1,1,XSE");
}

TEST(RunBatch, ExportsGoToTheDecksOwnFolderAsTheProgramWritesThem) {
    batch_test::Folder folder;
    folder.write("w.dat", readFile(NORMAL));
    ASSERT_EQ(runBatch({"--quiet", "--csv", "--plots", "--out", folder / "out", folder / "w.dat"}).status, 0);
    platform::MemoryFileSystem files;
    files.add("w.dat", readFile(NORMAL));
    program_run::runProgram(floodrun::runFloodrun, {"--no-list", "--csv", "x", "--plots", "x", "w.dat", "NUL"}, files);
    const std::string summary = readFile(folder / "out/w/job1/table1.csv");
    EXPECT_GT(summary.size(), 500u);
    EXPECT_EQ(summary, files.contents("x/job1/table1.csv"));
    bool svg = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "out/w/job1")) {
        svg = svg || entry.path().extension() == ".svg";
    }
    EXPECT_TRUE(svg);
}

// With --csv and --plots every deck is still run once: its exports come from that one run.
TEST(RunBatch, ExportsComeFromTheOneRunOfEachDeck) {
    batch_test::Folder folder;
    folder.write("a.dat", readFile(NORMAL));
    folder.write("b.dat", readFile(NORMAL));
    std::atomic<int32_t> runs{0};
    const batch::DeckRunner counting = [&](const std::string& text, const std::string& path,
                                           const batch::DeckSettings& settings) {
        ++runs;
        return batch::runThroughLibrary(text, path, settings);
    };
    std::ostringstream out;
    std::ostringstream err;
    const batch::BatchEnd end = batch::runBatch(
        {"--quiet", "--csv", "--plots", "-j", "2", "--out", folder / "out", folder / "a.dat", folder / "b.dat"}, out,
        err, false, counting);
    EXPECT_EQ(end.status, 0) << err.str();
    EXPECT_EQ(runs.load(), 2);
    for (const char* deck : {"a", "b"}) {
        const std::filesystem::path job = std::filesystem::path(folder / "out") / deck / "job1";
        EXPECT_TRUE(std::filesystem::exists(job / "table1.csv")) << job;
        EXPECT_TRUE(std::filesystem::exists(job / "001-xsec20-rating.svg")) << job;
    }
    // One writer: a value that both tables hold is the same text in both (a peak time is the float the
    // run held in each, not rounded in one of them).
    const auto fieldsOf = [](const std::string& record) {
        std::vector<std::string> fields;
        std::istringstream in(record);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        return fields;
    };
    const auto peaks = csvRecords(readFile(folder / "out/peaks.csv"));
    const auto table1 = csvRecords(readFile(folder / "out/a/job1/table1.csv"));
    ASSERT_GT(table1.size(), 5u);
    const std::vector<std::string> peakHeading = fieldsOf(peaks[0]);
    const std::vector<std::string> tableHeading = fieldsOf(table1[0]);
    int32_t compared = 0;
    for (size_t row = 1; row < table1.size(); ++row) {
        const auto peakFields = fieldsOf(peaks[row]);
        const auto tableFields = fieldsOf(table1[row]);
        for (size_t p = 0; p < peakHeading.size(); ++p) {
            const auto t = std::find(tableHeading.begin(), tableHeading.end(), peakHeading[p]);
            if (t == tableHeading.end() || p >= peakFields.size()) continue;
            EXPECT_EQ(peakFields[p], tableFields[size_t(t - tableHeading.begin())]) << peakHeading[p] << " row " << row;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

TEST(RunBatch, StatusIsOneWhenTheWorstIsACancelledJobAndZeroWhenAllEndNormally) {
    batch_test::Folder folder;
    EXPECT_EQ(runBatch({"--quiet", "--out", folder / "a", NORMAL, CANCELLED}).status, 1);
    std::string console;
    EXPECT_EQ(runBatch({"--out", folder / "b", NORMAL}, &console).status, 0);
    EXPECT_NE(console.find("1 deck in "), std::string::npos);
    std::string quiet;
    runBatch({"--quiet", "--out", folder / "c", NORMAL}, &quiet);
    EXPECT_EQ(quiet, "");
}

TEST(RunBatch, EveryOutputIsThatOfASingleRun) {
    batch_test::Folder folder;
    // Many copies under names of their own, on more threads than decks at a time.
    std::string list;
    const std::vector<std::string> sources = {NORMAL, CANCELLED, FAILING, std::string(EXAMPLES_DIR) + "/edits.dat",
                                              std::string(TESTS_DIR) + "/decks/summary/peaks_between.dat"};
    for (int copy = 0; copy < 8; ++copy) {
        for (size_t s = 0; s < sources.size(); ++s) {
            const std::string name = "decks/d" + std::to_string(copy) + "_" + std::to_string(s) + ".dat";
            folder.write(name, readFile(sources[s]));
            list += folder / name + "\n";
        }
    }
    folder.write("list.txt", list);
    runBatch({"-j", "8", "--quiet", "--out", folder / "out", "--list", folder / "list.txt"});
    for (size_t s = 0; s < sources.size(); ++s) {
        const Single alone = runAlone(sources[s]);
        for (int copy = 0; copy < 8; ++copy) {
            const std::string name = folder / ("out/d" + std::to_string(copy) + "_" + std::to_string(s));
            EXPECT_EQ(unstamped(readFile(name + ".out")), alone.print) << name;
            EXPECT_EQ(readFile(name + ".pun"), alone.punch) << name;
        }
    }
    EXPECT_EQ(csvRecords(readFile(folder / "out/batch.csv")).size(), 41u);
}

TEST(RunBatch, AClashOfNamesIsRefusedBeforeAnythingRuns) {
    batch_test::Folder folder;
    folder.write("a/w.dat", readFile(NORMAL));
    folder.write("b/w.dat", readFile(NORMAL));
    std::string errors;
    EXPECT_EQ(runBatch({"--out", folder / "out", folder / "a/w.dat", folder / "b/w.dat"}, nullptr, &errors).status, 2);
    EXPECT_NE(errors.find("would all write"), std::string::npos) << errors;
    EXPECT_NE(errors.find("floodrun-batch: nothing was run"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out/w.out"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out/batch.csv"));
}

TEST(RunBatch, ABadCommandLineIsOneLineAndStatusTwo) {
    std::string errors;
    EXPECT_EQ(runBatch({"-j", "x", "a.dat"}, nullptr, &errors).status, 2);
    EXPECT_EQ(errors, "floodrun-batch: -j needs a whole number of threads from 1 to 1024, not 'x' (try --help)\n");
}

}  // namespace

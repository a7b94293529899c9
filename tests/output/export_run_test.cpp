// Runs of floodrun with --csv and --plots: the print and punch files unchanged, READHD ordinates given
// back exactly, unique names over passes and alternates, one summary row per table 1 row, folders that
// cannot be written, files kept inside the folders, and plots that parse and that a browser draws.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "export_xml_check.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/deck_text.h"
#include "tests/support/program_run.h"

// POSIX leaves the declaration of this variable to the program. It must stand outside the
// namespaces to name the C library's own variable, which passes the environment on to the browser
// started below.
extern char** environ;

namespace floodrun {
namespace {

using testing_xml::xmlProblem;

using Result = program_run::ProgramRun;

Result runWith(platform::FileSystem& files, const std::vector<std::string>& args) {
    return program_run::runProgram(runFloodrun, args, files);
}

using floodrun::harness::readFile;

std::string watershedDeck() { return readFile(std::string(EXAMPLES_DIR) + "/watershed.dat"); }

// The lines of a text, or its records ended by `end`.
std::vector<std::string> lines(const std::string& text, std::string_view end = "\n") {
    // The record counts below rely on the last end mark adding no empty record: a heading and
    // seven ordinates are 8 records, not 9.
    return floodrun::harness::splitRecords(text, end);
}

// Splits at every comma and knows nothing of quotes. getline gives no field after a final comma,
// so that one is added by hand: "a,b," yields "a", "b" and an empty text. Without it a record
// whose last column is blank would come out one field short.
std::vector<std::string> fields(const std::string& record) {
    std::vector<std::string> out;
    std::stringstream in(record);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    if (!record.empty() && record.back() == ',') out.push_back("");
    return out;
}

// Two ADDHYD records at one cross section, reported in two passes for two alternates: every report
// has the same operation and section, so only the pass, the alternate and the sequence tell them apart.
const char* const READHD_DECK =
    "JOB KELPO                                          SUMMARY\n"
    "TITLE     READHD HYDROGRAPHS REPORTED BY ADDHYD, TWO PASSES, TWO ALTERNATES\n"
    " 6 ADDHYD 4  10   1 2 3                                     1 1   1     ADD10\n"
    " 6 ADDHYD 4  10   3 2 4                                     1 1   1     ADD10B\n"
    "   ENDATA\n"
    " 7 INCREM 6                      0.5\n"
    " 7 READHD 8     1                                                       LOC 1\n"
    " 7 READHD 9          0.0         0.5         1.0         0.0\n"
    " 8                 0.12       10.37     3000.01       20.05      7.3125\n"
    " 8                 1.23          0.          0.          0.          0.\n"
    " 9 ENDTBL\n"
    " 7 READHD 8     2                                                       LOC 2\n"
    " 7 READHD 9          0.0         0.5         1.0         0.0\n"
    " 8                   0.          0.          0.          0.          0.\n"
    " 9 ENDTBL\n"
    " 7 COMPUT 7  10    10            0.0         5.0         1.02 2   1   1 PASS1\n"
    "   ENDCMP 1\n"
    " 7 READHD 8     1                                                       LOC 1\n"
    " 7 READHD 9          0.0         0.5         1.0         0.0\n"
    " 8                 0.12       10.37     3000.01       20.05      7.3125\n"
    " 8                 1.23          0.          0.          0.          0.\n"
    " 9 ENDTBL\n"
    " 7 READHD 8     2                                                       LOC 2\n"
    " 7 READHD 9          0.0         0.5         1.0         0.0\n"
    " 8                   0.          0.          0.          0.          0.\n"
    " 9 ENDTBL\n"
    " 7 COMPUT 7  10    10            0.0         5.0         1.02 2   2   1 PASS2\n"
    "   ENDJOB 2\n";

TEST(ExportRun, PrintAndPunchFilesAreTheSameWithOrWithoutTheExport) {
    // Two separate file systems let both runs use the same file names, so the command lines differ
    // only in the export options.
    platform::MemoryFileSystem plain;
    platform::MemoryFileSystem exported;
    plain.add("deck.dat", watershedDeck());
    exported.add("deck.dat", watershedDeck());
    const Result a = runWith(plain, {"--notes-read", "deck.dat", "out.txt", "pun.txt"});
    const Result b =
        runWith(exported, {"--csv", "csv", "--notes-read", "--plots", "svg", "deck.dat", "out.txt", "pun.txt"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.error, "");
    // Two empty files would be equal too, so both outputs of the plain run must hold something
    // before they are compared.
    ASSERT_FALSE(plain.contents("out.txt").empty());
    ASSERT_FALSE(plain.contents("pun.txt").empty());
    // Comparing inside EXPECT_TRUE keeps a failure from pouring two whole print files into the
    // test log.
    EXPECT_TRUE(plain.contents("out.txt") == exported.contents("out.txt")) << "the print file changed";
    EXPECT_TRUE(plain.contents("pun.txt") == exported.contents("pun.txt")) << "the punch file changed";
    EXPECT_EQ(a.console, b.console);
    EXPECT_TRUE(exported.isDirectory("csv") && exported.isDirectory("svg/job1"));
    EXPECT_FALSE(exported.contents("csv/job1/table1.csv").empty());
    EXPECT_FALSE(exported.contents("svg/job1/001-xsec20-rating.svg").empty());
}

TEST(ExportRun, ReadhdOrdinatesComeBackExactlyUnderUniqueNames) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", READHD_DECK);
    // The folder is given with a trailing slash, yet the files are looked up under out/job1/ with
    // a single one.
    const Result r = runWith(files, {"--notes-read", "--csv", "out/", "deck.dat", "print.txt"});
    ASSERT_EQ(r.status, 0) << r.error;
    // The sequence number runs on over both passes, so 003 opens the second pass and does not
    // start again at 001.
    const char* const names[] = {"001-pass1-alt1-storm1-addhyd-xsec10.csv", "002-pass1-alt1-storm1-addhyd-xsec10.csv",
                                 "003-pass2-alt2-storm1-addhyd-xsec10.csv", "004-pass2-alt2-storm1-addhyd-xsec10.csv"};
    // The hydrograph at location 2 is all zeros in the deck, so each ADDHYD sum equals the
    // hydrograph of location 1 and the four files must hold the same values. The deck gives ten
    // ordinates; the report ends with the first of the trailing zeros.
    const char* const deckValues[] = {"0.12", "10.37", "3000.01", "20.05", "7.3125", "1.23", "0."};
    for (const char* name : names) {
        const std::vector<std::string> records = lines(files.contents(std::string("out/job1/") + name), "\r\n");
        ASSERT_EQ(records.size(), 8u) << name;  // the heading and the seven ordinates reported
        EXPECT_EQ(records[0], "time_h,discharge_cfs");
        for (size_t i = 1; i < records.size(); ++i) {
            const std::vector<std::string> f = fields(records[i]);
            ASSERT_EQ(f.size(), 2u);
            // The increment of 0.5 hour is exact in a float, so the times can be compared without
            // a tolerance: record 1 is at 0 and record 7 at 3 hours.
            EXPECT_EQ(std::strtof(f[0].c_str(), nullptr), 0.5f * static_cast<float>(i - 1));
            // Both texts go through strtof, so the test asks for the same float and not the same
            // spelling. A value such as 3000.01 passes only if the file carries enough digits to
            // give that float back.
            EXPECT_EQ(std::strtof(f[1].c_str(), nullptr), std::strtof(deckValues[i - 1], nullptr)) << records[i];
        }
    }
    // Together with the four names above this shows that each report is exported once.
    EXPECT_FALSE(files.exists("out/job1/005-pass2-alt2-storm1-addhyd-xsec10.csv"));
    // Four reports give four rows, and the heading makes five.
    EXPECT_EQ(lines(files.contents("out/job1/table1.csv"), "\r\n").size(), 5u);
}

// The rows of summary table 1 in the print file, in order (the carriage control is not part of a line).
std::vector<std::string> tableOneRows(const std::string& print) {
    // Both location words fill nine characters, with a blank after XSECTION, and each operation
    // fills six, so REACH carries a blank as well. The column positions used by the next test rest
    // on these widths.
    static const std::regex row("^(XSECTION |STRUCTURE)[ 0-9]{3}  (RUNOFF|RESVOR|REACH |ADDHYD|DIVERT) .*");
    std::vector<std::string> out;
    for (const std::string& l : lines(print))
        if (std::regex_match(l, row)) out.push_back(l);
    return out;
}

TEST(ExportRun, SummaryAndPeaksHoldTheRowsOfTablesOneAndThree) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", watershedDeck());
    ASSERT_EQ(runWith(files, {"--notes-read", "--no-list", "--csv", "csv", "deck.dat", "out.txt"}).status, 0);
    const std::vector<std::string> printed = tableOneRows(files.contents("out.txt"));
    const std::vector<std::string> summary = lines(files.contents("csv/job1/table1.csv"), "\r\n");
    ASSERT_FALSE(printed.empty());
    // The heading accounts for the one extra record; from here on printed row i belongs to record
    // i + 1.
    ASSERT_EQ(summary.size(), printed.size() + 1);
    for (size_t i = 0; i < printed.size(); ++i) {
        const std::vector<std::string> f = fields(summary[i + 1]);
        // The count is checked before fields are taken by position: 2 is the kind of location, 3
        // its number, 4 the operation and 15 the peak rate.
        ASSERT_EQ(f.size(), 18u) << summary[i + 1];
        char expected[64];
        // Number, operation, and the peak rate as the row prints it (F11.2 after the flag).
        std::snprintf(expected, sizeof expected, "%3d  %-6s", std::atoi(f[3].c_str()), f[4].c_str());
        // After the nine characters of the location word come three for the number, two blanks and
        // six for the operation, 11 in all, for example " 20  RESVOR".
        EXPECT_EQ(printed[i].substr(9, 11), expected) << printed[i];
        // The CSV file has the peak with more digits than the print. It is read back as a float
        // and rounded to two decimals in the same width, so it must give the very characters of
        // the printed row.
        std::snprintf(expected, sizeof expected, "%11.2f", static_cast<double>(std::strtof(f[15].c_str(), nullptr)));
        EXPECT_NE(printed[i].find(expected), std::string::npos) << printed[i] << " / " << summary[i + 1];
        // Only STRUCTURE begins with S, so the first letter is enough to tell the two kinds of
        // location apart.
        EXPECT_EQ(printed[i][0] == 'S', f[2] == "STRUCTURE");
    }

    // Table 3: one record per alternate row printed under it (table 4 follows with rows of its own).
    const std::string print = files.contents("out.txt");
    const size_t three = print.find("SUMMARY TABLE 3");
    ASSERT_NE(three, std::string::npos);
    // The search starts at table 3. Where no table 4 follows, the rest of the print file is taken.
    const size_t four = print.find("SUMMARY TABLE 4", three);
    size_t tableThreeRows = 0;
    for (const std::string& l :
         lines(print.substr(three, four == std::string::npos ? std::string::npos : four - three)))
        if (l.rfind("   ALTERNATE", 0) == 0 && l.find("STORM") == std::string::npos) ++tableThreeRows;
    // If the row pattern ever stopped matching, a table3.csv with only its heading would agree
    // with a count of zero; this check prevents that.
    EXPECT_GT(tableThreeRows, 0u);
    EXPECT_EQ(lines(files.contents("csv/job1/table3.csv"), "\r\n").size(), tableThreeRows + 1);
}

TEST(ExportRun, AFolderThatCannotBeWrittenEndsTheRunBeforeAnything) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", READHD_DECK);
    // A regular file holds the name wanted for the folder, which is found before the deck is
    // computed.
    files.add("busy", "a file, not a folder");
    const Result r = runWith(files, {"--csv", "busy", "deck.dat", "print.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "floodrun: cannot write CSV files into folder 'busy': a file of that name is in the way\n");
    EXPECT_FALSE(files.exists("print.txt"));  // nothing computed, nothing printed

    // On the disk: a folder below a regular file.
    const std::string base = (std::filesystem::temp_directory_path() / "exportXXXXXX").string();
    // mkdtemp changes its argument in place, so it works on a copy.
    std::string dir = base;
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::ofstream(dir + "/deck.dat") << READHD_DECK;
    std::ofstream(dir + "/plain") << "x";
    platform::DiskFileSystem disk;
    // A folder cannot be made below a regular file, so the failure here comes from the operating
    // system. The run uses --plots, which covers the second wording of the message as well.
    const Result d = runWith(disk, {"--plots", dir + "/plain/plots", dir + "/deck.dat", dir + "/print.txt"});
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.error, "floodrun: cannot write plots into folder '" + dir +
                           "/plain/plots': a part of the path is not a directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/print.txt"));
    std::filesystem::remove_all(dir);
}

// A file system on which the export's files cannot be created, as on a full or broken disk.
class NoExportFiles final : public platform::FileSystem {
public:
    // Held as a public member so that the test can add the deck and read the print file directly,
    // past the refusal below.
    platform::MemoryFileSystem memory;
    std::unique_ptr<std::istream> openForReading(const std::string& path) override {
        return memory.openForReading(path);
    }
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override {
        // Only paths that begin with "out/" are refused. The print and punch files still open, so
        // the run gets as far as its first export file.
        if (path.rfind("out/", 0) == 0) return nullptr;
        return memory.openForWriting(path);
    }
    bool spool(const std::string& text) override { return memory.spool(text); }
    // Folders can still be made. If this failed, the run would end at the folder check before
    // computing, which is the case of the test before.
    bool makeDirectory(const std::string& path) override { return memory.makeDirectory(path); }
    // The run adds this text to its own message, which is how the test knows that the reason is
    // passed on to the user.
    std::string lastFailure() const override { return "no space left on the disk"; }
};

TEST(ExportRun, AnExportFileThatCannotBeWrittenIsAFailureOfTheSystem) {
    NoExportFiles files;
    files.memory.add("deck.dat", READHD_DECK);
    const Result r = runWith(files, {"--csv", "out", "deck.dat", "print.txt", "punch.txt"});
    // The status is the same 2 as for an unusable folder, although this failure comes in the
    // middle of the computation.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error,
              "floodrun: cannot create export file 'out/job1/001-pass1-alt1-storm1-addhyd-xsec10.csv': "
              "no space left on the disk\n");
    // What was printed before the failure is kept: the report of the hydrograph that was being exported.
    EXPECT_NE(files.memory.contents("print.txt").find("OPERATION ADDHYD   CROSS SECTION  10"), std::string::npos);
}

TEST(ExportRun, CommandLineOfTheExport) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", READHD_DECK);
    struct Case {
        std::vector<std::string> args;
        const char* firstErrorLine;
    };
    // An option with nothing after it, and one followed by another option, both lack a folder:
    // "--no-list" is not taken as a name. A name that is empty or only blanks is given but
    // refused, with a message of its own.
    const Case cases[] = {
        {{"deck.dat", "--csv"}, "floodrun: a folder name is wanted after --csv and --plots"},
        {{"--csv", "--no-list", "deck.dat"}, "floodrun: a folder name is wanted after --csv and --plots"},
        {{"--plots", "  ", "deck.dat"}, "floodrun: a blank folder name"},
        {{"--csv", ""}, "floodrun: a blank folder name"},
    };
    for (const Case& c : cases) {
        const Result r = runWith(files, c.args);
        EXPECT_EQ(r.status, 2);
        // Only the first line is compared, so text that follows it may change freely. With no line
        // break, find gives npos and substr takes the whole message.
        EXPECT_EQ(r.error.substr(0, r.error.find('\n')), c.firstErrorLine);
    }
    const Result help = runWith(files, {"--help"});
    EXPECT_NE(help.console.find("--csv DIR"), std::string::npos);
    EXPECT_NE(help.console.find("--plots DIR"), std::string::npos);
    // After "--" a name that looks like the option is a file name.
    const Result named = runWith(files, {"--", "deck.dat", "--csv"});
    // Here "--csv" stands in the place of the print file, so the run must succeed and write its
    // print there.
    EXPECT_EQ(named.status, 0) << named.error;
    EXPECT_FALSE(files.contents("--csv").empty());
}

// Googletest builds a new fixture for each test, so every test gets its own folder and its own
// full run, and none depends on what another left. A failed ASSERT in SetUp skips the test body,
// but TearDown still removes the folder.
class DiskRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() / "exportXXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        std::ofstream(dir + "/deck.dat") << watershedDeck();
        platform::DiskFileSystem disk;
        // The plots folder lies two levels down inside the CSV folder and neither exists yet, so
        // the run must create the parents and keep the two kinds of file apart.
        const Result r = runWith(disk, {"--notes-read", "--csv", dir + "/out", "--plots", dir + "/out/a/b",
                                        dir + "/deck.dat", dir + "/print.txt", dir + "/punch.txt"});
        ASSERT_EQ(r.status, 0) << r.error;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(DiskRun, FilesStayInsideTheFoldersAndEveryPlotParses) {
    // The whole leaf name must match. A hydrograph name carries pass, alternate, storm, operation
    // and place, while a rating has only its section, as it does not depend on a pass or storm.
    static const std::regex name(
        "[0-9]{3}-(pass[0-9]+-alt[0-9]+-storm[0-9]+-[a-z]+-(xsec|str)[0-9]+(-diverted)?|"
        "xsec[0-9]+-rating)\\.(csv|svg)|table1\\.csv|table3\\.csv|"
        "[0-9]{3}-pass[0-9]+-alt[0-9]+-storm[0-9]+-[a-z]+-(xsec|str)[0-9]+(-diverted)?-elevation\\.svg");
    size_t csv = 0, hydrographSvgs = 0, ratingSvgs = 0, elevationSvgs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        const std::string relative = path.substr(dir.size() + 1);
        // Only the deck and the two outputs named on the command line may lie outside the job
        // folders; a stray file anywhere else under dir fails the folder check below.
        if (relative == "deck.dat" || relative == "print.txt" || relative == "punch.txt") continue;
        const std::string leaf = entry.path().filename().string();
        const std::string folder = entry.path().parent_path().string();
        EXPECT_TRUE(folder == dir + "/out/job1" || folder == dir + "/out/a/b/job1") << relative;
        EXPECT_TRUE(std::regex_match(leaf, name)) << relative;
        if (leaf.ends_with(".svg")) {
            EXPECT_EQ(xmlProblem(readFile(path)), "") << relative;
            if (leaf.ends_with("-elevation.svg")) {
                // Beside the discharge plot of a hydrograph whose CSV file has the elevations.
                ++elevationSvgs;
                // Cutting the ending leads back to the hydrograph:
                // "012-pass1-alt1-storm1-addhyd-xsec30-elevation.svg" gives
                // "012-pass1-alt1-storm1-addhyd-xsec30", the stem shared by its discharge plot and
                // its CSV file.
                const std::string stem = leaf.substr(0, leaf.size() - std::string("-elevation.svg").size());
                EXPECT_TRUE(std::filesystem::exists(folder + "/" + stem + ".svg")) << relative;
                const std::string table = readFile(dir + "/out/job1/" + stem + ".csv");
                // The search with position 0 asks whether the file begins with this heading. The
                // third column must be there, or the elevation plot would show values that its
                // table lacks.
                EXPECT_EQ(table.rfind("time_h,discharge_cfs,elevation_ft\r\n", 0), 0u) << relative;
            } else {
                (leaf.find("rating") != std::string::npos ? ratingSvgs : hydrographSvgs) += 1;
            }
        } else if (leaf != "table1.csv" && leaf != "table3.csv") {
            ++csv;
        }
    }
    EXPECT_GT(csv, 0u);
    // Elevation and rating plots are counted apart, so this compares discharge plots with
    // hydrograph tables alone.
    EXPECT_EQ(csv, hydrographSvgs);  // one plot per reported hydrograph
    EXPECT_GT(ratingSvgs, 0u);
    EXPECT_GT(elevationSvgs, 0u);
}

// Every discharge row of the print file is a run of ten values of some hydrograph's CSV file, written by
// the row layout: the rows of one hydrograph stand in order, at most a few lines apart (elevation rows,
// page headers), from the first row the print shows to the last.
TEST_F(DiskRun, EveryDischargeRowOfThePrintFileComesFromAHydrographFile) {
    // Bounds the search for the next row, so that equal rows in a distant report, such as rows of
    // zeros, are not joined into one chain.
    constexpr size_t MOST_LINES_BETWEEN_ROWS = 12;
    const std::vector<std::string> print = lines(readFile(dir + "/print.txt"));
    // One flag per print line, set when a complete chain of rows covers it. The last loop asks for
    // the flag on each discharge row.
    std::vector<bool> explained(print.size(), false);
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/out/job1")) {
        const std::string leaf = entry.path().filename().string();
        if (!leaf.ends_with(".csv") || leaf == "table1.csv" || leaf == "table3.csv") continue;
        std::vector<float> q;
        std::vector<float> t;
        for (const std::string& record : lines(readFile(entry.path().string()), "\r\n")) {
            const std::vector<std::string> f = fields(record);
            if (f[0] == "time_h") continue;
            t.push_back(std::strtof(f[0].c_str(), nullptr));
            q.push_back(std::strtof(f[1].c_str(), nullptr));
        }
        std::vector<std::string> rows;
        // Each printed row holds ten values and begins with the time of its first one: 35 values
        // give four rows, the last with five.
        for (size_t first = 0; first < q.size(); first += 10) {
            // A full row takes 7 characters for the time, 12 for the label with its blanks and 10
            // for each of ten values, 119 in all, so 160 leave room to spare.
            char text[160];
            int at = std::snprintf(text, sizeof text, "%7.2f    DISCHG  ", static_cast<double>(t[first]));
            for (size_t i = first; i < q.size() && i < first + 10; ++i)
                at += std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "%10.2f",
                                    static_cast<double>(q[i]));
            rows.push_back(text);
        }
        // The print may leave out the first rows of a hydrograph, so each row is tried as the
        // first one shown.
        for (size_t from = 0; from < rows.size(); ++from) {
            for (size_t k = 0; k < print.size(); ++k) {
                if (print[k] != rows[from]) continue;
                // The same row can stand in several places in the print, so a chain is begun at
                // each match rather than at the first alone.
                std::vector<size_t> chain{k};
                for (size_t r = from + 1; r < rows.size(); ++r) {
                    size_t next = chain.back() + 1;
                    while (next < print.size() && next <= chain.back() + MOST_LINES_BETWEEN_ROWS &&
                           print[next] != rows[r])
                        ++next;
                    if (next >= print.size() || print[next] != rows[r]) break;
                    chain.push_back(next);
                }
                // Only a chain that reaches the hydrograph's last row counts. With four rows and
                // from = 1 it must hold three lines; a shorter one may be a chance match and marks
                // nothing.
                if (chain.size() != rows.size() - from) continue;
                for (size_t c : chain) explained[c] = true;
            }
        }
    }
    size_t dischargeRows = 0;
    for (size_t k = 0; k < print.size(); ++k) {
        // The time fills columns 0 to 6, so the label of a discharge row starts at 7. The word at
        // any other place does not make a discharge row.
        if (print[k].find("    DISCHG  ") != 7) continue;
        ++dischargeRows;
        EXPECT_TRUE(explained[k]) << "print line " << k + 1 << ": " << print[k];
    }
    EXPECT_GT(dischargeRows, 0u);
}

// Where Debian's chromium is installed: a hydrograph plot and a cross-section plot drawn headless to
// PNG are pictures of the size asked for and far from blank (a blank page of the same size, drawn the
// same way, compresses to a small fraction of it).
class ChromiumRender : public DiskRun {
protected:
    // Gives the first of the two paths that can be executed, or an empty text, which the test
    // takes as the sign to skip.
    static std::string chromium() {
        for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
            if (::access(candidate, X_OK) == 0) return candidate;
        return "";
    }

    // Draws `svg` into `png`; false when the browser failed.
    bool render(const std::string& svg, const std::string& png, const char* size) {
        // The browser runs under timeout, so one that hangs is stopped after 120 seconds and the
        // nonzero exit makes render return false. Each call gets a new profile folder, so no state
        // or lock passes from one picture to the next; it lies in dir and goes with it.
        std::vector<std::string> args = {"timeout",
                                         "120",
                                         chromium(),
                                         "--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--user-data-dir=" + dir + "/profile-" + std::to_string(++profiles),
                                         std::string("--window-size=") + size,
                                         "--screenshot=" + png,
                                         "file://" + svg};
        // Chromium does not start its sandbox as root. Position 4 is just after "--headless"; the
        // option has to stand behind the browser's path, or timeout would take it as its own.
        if (::geteuid() == 0) args.insert(args.begin() + 4, "--no-sandbox");
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so they are collected only after the
        // insertion, which may move those strings. The list must end with a null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both output streams of the browser are dropped to keep its messages out of the test log.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // The program is looked up on PATH. Failure is reported through the returned error number,
        // and no child exists to wait for then.
        const int spawned = posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first. The
        // file is checked too, as an exit of 0 does not by itself prove that a picture was
        // written.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(png);
    }

    // The width and height of a PNG from its header, {0, 0} when it is not a PNG.
    static std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
        // The first 24 bytes hold the signature (8), the length of the first chunk (4), its type
        // IHDR (4), the width (4) and the height (4). The size check comes first so that the reads
        // at 16 and 20 stay inside the text.
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
            return {0, 0};
        auto word = [&](size_t at) {
            uint32_t v = 0;
            // PNG numbers have the high byte first: 00 00 03 84 gives 3 * 256 + 132 = 900. The
            // cast stops a byte of 0x80 or more from being extended as a negative number.
            for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
            return v;
        };
        return {word(16), word(20)};
    }

    // Counts the calls of render within one test, so that no two of them share a profile folder.
    int32_t profiles = 0;
};

TEST_F(ChromiumRender, HydrographAndCrossSectionAreDrawn) {
    if (chromium().empty()) GTEST_SKIP() << "chromium is not installed";
    const std::string plots = dir + "/out/a/b/job1/";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the browser opens it.
    std::ofstream(dir + "/blank.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"600\">"
                                         "<rect width=\"900\" height=\"600\" fill=\"white\"/></svg>";
    ASSERT_TRUE(render(dir + "/blank.svg", dir + "/blank.png", "900,600"));
    // The blank page is measured on the spot and not written as a constant, so the bar follows the
    // PNG compression of the browser installed.
    const size_t blank = readFile(dir + "/blank.png").size();
    struct Picture {
        std::string svg;
        const char* size;
        std::pair<uint32_t, uint32_t> pixels;
    };
    // The window is set to the size of each plot, and the same size is then expected in the header
    // of the PNG.
    const Picture pictures[] = {{plots + "006-pass1-alt1-storm1-resvor-str5.svg", "900,560", {900, 560}},
                                {plots + "012-pass1-alt1-storm1-addhyd-xsec30-elevation.svg", "900,560", {900, 560}},
                                {plots + "001-xsec20-rating.svg", "900,600", {900, 600}}};
    for (const Picture& p : pictures) {
        ASSERT_TRUE(std::filesystem::exists(p.svg)) << p.svg;
        const std::string png = p.svg + ".png";
        ASSERT_TRUE(render(p.svg, png, p.size)) << p.svg;
        const std::string bytes = readFile(png);
        EXPECT_EQ(pngSize(bytes), p.pixels);
        // If the blank page took 2000 bytes, a plot would have to take more than 8000. Lines and
        // lettering compress far worse than plain white.
        EXPECT_GT(bytes.size(), 4 * blank) << p.svg << " looks blank";
    }
}

}  // namespace
}  // namespace floodrun

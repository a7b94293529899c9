// An export folder used again: the files an earlier run wrote into its job subfolders are removed before
// the new run writes, in memory and on the disk, and every other file or folder stays; the names the
// export knows as its own; times of the CSV files to the nearest 1e-4 hour.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_names.h"
#include "platform/host.h"
#include "tests/support/program_run.h"

namespace floodrun {
namespace {

using Result = program_run::ProgramRun;

// Reads in binary so that the bytes come back as they stand, "\r" included. A file that cannot be
// opened gives an empty text and no error, so a comparison with "mine" below fails for a file that
// was removed as well as for one that was changed.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string watershedDeck() { return fileText(std::string(EXAMPLES_DIR) + "/watershed.dat"); }

// One RUNOFF reported at section 10, at a time increment of 0.1 hour: its times are sums of a float
// increment that is not exact.
const char* const RUNOFF_DECK =
    "JOB KELPO\n"
    "TITLE     ONE RUNOFF, A TENTH OF AN HOUR\n"
    " 6 RUNOFF 1  10       1         1.00         80.         1.00 1 1   1 1     AREA\n"
    "   ENDATA\n"
    " 7 INCREM 6                      0.1\n"
    " 7 COMPUT 7  10    10            0.0         5.0         1.02 2   1   1 STORM\n"
    "   ENDJOB 2\n";

// The file system is passed by reference, so one test can run the program twice over the same
// files and then look at what the second run left.
Result runWith(platform::FileSystem& files, const std::vector<std::string>& args) {
    return program_run::runProgram(runFloodrun, args, files);
}

TEST(ExportReuse, TheFilesOfAnEarlierRunAreRemovedAndNoOthers) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", watershedDeck());
    files.add("small.dat", RUNOFF_DECK);
    // The first run sends CSV files and plots to the same folder. The two checks after it prove
    // that there is something to remove; without them a missing file below could mean that it was
    // never written.
    ASSERT_EQ(runWith(files, {"--notes-read", "--csv", "out", "--plots", "out", "deck.dat", "print.txt"}).status, 0);
    ASSERT_TRUE(files.exists("out/job1/table1.csv"));
    ASSERT_TRUE(files.exists("out/job1/001-xsec20-rating.svg"));
    // The tables under the names of earlier versions are results of an earlier run too.
    files.add("out/job1/summary.csv", "old");
    files.add("out/job1/peaks.csv", "old");
    // The order matters: entries 7 and 8 are put in place by index further down, because no run of
    // this test writes into job3.
    const std::string stale[] = {"out/job1/table1.csv",
                                 "out/job1/table3.csv",
                                 "out/job1/summary.csv",
                                 "out/job1/peaks.csv",
                                 "out/job1/001-xsec20-rating.svg",
                                 "out/job1/006-pass1-alt1-storm1-resvor-str5.svg",
                                 "out/job1/006-pass1-alt1-storm1-resvor-str5.csv",
                                 "out/job3/010-pass1-alt1-storm1-divert-xsec35-diverted.csv",  // a job not run again
                                 "out/job3/010-pass1-alt1-storm1-addhyd-xsec40-elevation.svg"};
    files.add(stale[7], "old");
    files.add(stale[8], "old");
    // Each name misses the export's own pattern in one respect: an ending added, capitals in the
    // extension, two digits in place of three, a word in front, a job number with a leading zero,
    // a folder that is no job folder, a file directly in the export folder, or a folder below the
    // job folder.
    const std::string kept[] = {"out/job1/notes.txt",
                                "out/job1/summary.csv.bak",
                                "out/job1/summary.CSV",
                                "out/job1/01-pass1-alt1-storm1-runoff-xsec10.csv",
                                "out/job1/my-peaks.csv",
                                "out/job01/summary.csv",
                                "out/results/001-xsec20-rating.svg",
                                "out/summary.csv",
                                "out/job1/keep/summary.csv"};
    // The text "mine" lets the check after the second run catch a file that was overwritten, not
    // only one that was removed.
    for (const std::string& k : kept) files.add(k, "mine");

    // The second run has another deck and asks for plots alone. Its only job is job1, so the stale
    // files of job3 can go only if the removal looks into every job folder it finds, not just
    // those about to be written.
    const Result r = runWith(files, {"--notes-read", "--plots", "out", "small.dat", "print.txt"});
    ASSERT_EQ(r.status, 0) << r.error;
    for (const std::string& s : stale) EXPECT_FALSE(files.exists(s)) << s;  // CSV files too, under --plots alone
    for (const std::string& k : kept) EXPECT_EQ(files.contents(k), "mine") << k;
    EXPECT_TRUE(files.exists("out/job1/001-pass1-alt1-storm1-runoff-xsec10.svg"));
}

TEST(ExportReuse, TheHelpSaysSo) {
    platform::MemoryFileSystem files;
    const Result help = runWith(files, {"--help"});
    EXPECT_EQ(help.status, 0);
    // The text is compared with its indentation and its line break, so wrapping the help
    // differently makes this test fail.
    EXPECT_NE(help.console.find("                Before writing, the files an earlier run wrote into DIR/jobN/\n"
                                "                (its own file names only) are removed; other files stay.\n"),
              std::string::npos)
        << help.console;
}

TEST(ExportReuse, OnTheDiskOnlyTheProgramsFilesGo) {
    // mkdtemp writes the name it chose over the six X characters in place, so the string must not
    // be const.
    std::string dir = (std::filesystem::temp_directory_path() / "reuseXXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::ofstream(dir + "/deck.dat") << RUNOFF_DECK;
    // A name that fits the pattern is not enough for removal: this one belongs to a folder, which
    // must still be there after the run.
    std::filesystem::create_directories(dir + "/csv/job2/003-xsec1-rating.svg");  // a folder of such a name
    std::filesystem::create_directories(dir + "/plots/job1");
    std::ofstream(dir + "/csv/job2/summary.csv") << "old";
    std::ofstream(dir + "/csv/job2/peaks.csv") << "old";
    std::ofstream(dir + "/csv/job2/readme.txt") << "mine";
    std::ofstream(dir + "/plots/job1/002-pass1-alt1-storm1-reach-xsec3.svg") << "old";
    std::ofstream(dir + "/plots/job1/drawing.svg") << "mine";
    std::ofstream(dir + "/elsewhere.csv") << "mine";
    // The link has the name of an export file, but its target lies outside the export folder.
    std::filesystem::create_symlink(dir + "/elsewhere.csv", dir + "/csv/job2/001-pass1-alt1-storm1-runoff-xsec1.csv");

    platform::DiskFileSystem disk;
    // The plots folder is given with a trailing slash and the CSV folder without one; both forms
    // must lead to the same job subfolders.
    const Result r = runWith(disk, {"--notes-read", "--csv", dir + "/csv", "--plots", dir + "/plots/",
                                    dir + "/deck.dat", dir + "/print.txt"});
    ASSERT_EQ(r.status, 0) << r.error;
    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(dir + "/csv/job2/summary.csv"));
    EXPECT_FALSE(fs::exists(dir + "/csv/job2/peaks.csv"));
    // symlink_status looks at the link itself. A plain exists() follows it, and would also report
    // false for a link left behind whose target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/csv/job2/001-pass1-alt1-storm1-runoff-xsec1.csv")));
    EXPECT_EQ(fileText(dir + "/elsewhere.csv"), "mine");  // the link goes, not what it points to
    EXPECT_FALSE(fs::exists(dir + "/plots/job1/002-pass1-alt1-storm1-reach-xsec3.svg"));
    EXPECT_TRUE(fs::is_directory(dir + "/csv/job2/003-xsec1-rating.svg"));
    EXPECT_EQ(fileText(dir + "/csv/job2/readme.txt"), "mine");
    EXPECT_EQ(fileText(dir + "/plots/job1/drawing.svg"), "mine");
    // The deck holds one job, so the new files go to job1 while the stale CSV files were in job2:
    // the old folder is cleared though nothing new is written there.
    EXPECT_TRUE(fs::exists(dir + "/csv/job1/001-pass1-alt1-storm1-runoff-xsec10.csv"));
    EXPECT_TRUE(fs::exists(dir + "/plots/job1/001-pass1-alt1-storm1-runoff-xsec10.svg"));
    fs::remove_all(dir);
}

TEST(ExportReuse, AFileThatCannotBeRemovedEndsTheRunBeforeAnything) {
    if (::geteuid() == 0) GTEST_SKIP() << "root removes files from a folder it cannot write";
    std::string dir = (std::filesystem::temp_directory_path() / "reuseXXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::ofstream(dir + "/deck.dat") << RUNOFF_DECK;
    std::filesystem::create_directories(dir + "/csv/job1");
    std::ofstream(dir + "/csv/job1/summary.csv") << "old";
    // Removing a file needs write permission on its folder, not on the file. With read and execute
    // left, the run can still list the folder and find summary.csv, but the removal is refused.
    std::filesystem::permissions(dir + "/csv/job1",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    platform::DiskFileSystem disk;
    const Result r = runWith(disk, {"--csv", dir + "/csv", dir + "/deck.dat", dir + "/print.txt"});
    // The permissions are given back before the checks, since remove_all at the end could not
    // empty the folder otherwise.
    std::filesystem::permissions(dir + "/csv/job1", std::filesystem::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "floodrun: cannot remove export file '" + dir +
                           "/csv/job1/summary.csv' of an earlier run: permission denied\n");
    // No print file shows that the removal comes before any output is opened.
    EXPECT_FALSE(std::filesystem::exists(dir + "/print.txt"));
    std::filesystem::remove_all(dir);
}

TEST(ExportReuse, TheDeckIsNeverRemovedWhateverItsName) {
    std::string dir = (std::filesystem::temp_directory_path() / "reuseXXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::filesystem::create_directories(dir + "/csv/job1");
    // The deck lies in a job folder under a name the export counts as its own, so by name alone it
    // would be removed before it was read.
    const std::string deck = dir + "/csv/job1/summary.csv";
    std::ofstream(deck) << RUNOFF_DECK;
    platform::DiskFileSystem disk;
    const Result r = runWith(disk, {"--csv", dir + "/csv", deck, dir + "/print.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "floodrun: cannot remove export file '" + deck +
                           "' of an earlier run: it is the input deck being read\n");
    // The run must stop with an error and leave the deck byte for byte as it was; status 2 alone
    // would not show that.
    EXPECT_EQ(fileText(deck), RUNOFF_DECK);
    std::filesystem::remove_all(dir);
}

TEST(ExportNames, EveryNameTheExportMakesIsKnownAsItsOwn) {
    HydrographExport h;
    h.passNumber = 12;
    h.alternate = 3;
    h.storm = 10;
    // Eight operations, four places and three sequence numbers make 96 combinations, so a change
    // to the way names are built that the recogniser does not follow is caught here.
    for (int32_t operation = 0; operation <= 7; ++operation) {
        // The places are a cross section alone, a structure alone, neither of them, and a diverted
        // hydrograph at a section.
        for (const auto& [section, structure, diverted] :
             {std::tuple{20, 0, false}, std::tuple{0, 99, false}, std::tuple{0, 0, false}, std::tuple{35, 0, true}}) {
            h.operation = operation;
            h.crossSection = section;
            h.structure = structure;
            h.diverted = diverted;
            // 1 is padded to 001, 999 is the last number that fits three digits, and 1234 outgrows
            // them; a longer number must still be recognised.
            for (int32_t sequence : {1, 999, 1234}) {
                EXPECT_TRUE(isExportFileName(hydrographFileName(h, sequence) + ".csv"));
                EXPECT_TRUE(isExportFileName(hydrographFileName(h, sequence) + ".svg"));
                EXPECT_TRUE(isExportFileName(elevationFileName(h, sequence) + ".svg"));
                // Elevations have a plot of their own but no CSV file of their own, so this name
                // must stay unknown or a user's file could be removed.
                EXPECT_FALSE(isExportFileName(elevationFileName(h, sequence) + ".csv"));
                EXPECT_TRUE(isExportFileName(crossSectionFileName(section, sequence) + ".svg"));
            }
        }
    }
    // Near misses: the match must cover the whole name, respect capitals, accept only known
    // operations, and take a rating as a plot but not as a CSV file.
    for (const char* other : {"summary.csv~", "peaks.csv.bak", "Summary.csv", "001-xsec20-rating.csv", "notes.txt",
                              "001-pass1-alt1-storm1-runoff-xsec10.csv.old", "001-pass1-alt1-storm1-flood-xsec10.svg",
                              "x001-pass1-alt1-storm1-runoff-xsec10.csv", ""})
        EXPECT_FALSE(isExportFileName(other)) << other;
    // Job numbers start at 1 and have no leading zero, so job0 and job01 are not folders of the
    // export.
    for (const char* job : {"job1", "job20", "job1234"}) EXPECT_TRUE(isJobFolderName(job));
    for (const char* other : {"job", "job0", "job01", "Job1", "job1a", "jobs"}) EXPECT_FALSE(isJobFolderName(other));
}

TEST(ExportCsvTimes, RoundedToATenThousandthOfAnHour) {
    struct Case {
        float hours;
        const char* text;
    };
    // Worked cases: 0.00004 is under half of 0.0001 and becomes 0, while 23.99996 rounds up to 24.
    // Trailing zeros and the point are dropped, negative zero loses its sign, and very large or
    // infinite values still give a readable text.
    const Case cases[] = {{12.400001f, "12.4"},
                          {12.399999f, "12.4"},
                          {0.083333336f, "0.0833"},
                          {6.0f, "6"},
                          {0.0f, "0"},
                          {-0.0f, "0"},
                          {-0.25f, "-0.25"},
                          {0.00004f, "0"},
                          {23.99996f, "24"},
                          {0.1234f, "0.1234"},
                          {1.0e5f, "100000"},
                          {1.0e20f, "1e+20"},
                          {std::numeric_limits<float>::infinity(), "inf"}};
    for (const Case& c : cases) {
        std::string text;
        appendTime(text, c.hours);
        EXPECT_EQ(text, c.text) << c.hours;
    }
}

// Every time of a hydrograph file is its row's time to 1e-4 hour, whatever noise the float sums carry.
TEST(ExportCsvTimes, AHydrographAtATenthOfAnHourHasNoNoise) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", RUNOFF_DECK);
    ASSERT_EQ(runWith(files, {"--notes-read", "--csv", "out", "deck.dat", "print.txt"}).status, 0);
    std::istringstream csv(files.contents("out/job1/001-pass1-alt1-storm1-runoff-xsec10.csv"));
    // At most four decimals, the last of them not zero: "12.4" and "0.0833" match, "0.10" and
    // "0.30000001" do not. A whole hour has no point at all.
    static const std::regex time("-?[0-9]+(\\.[0-9]{0,3}[1-9])?");
    std::string record;
    std::getline(csv, record);
    // getline cuts at "\n" only, so the "\r" of the record end stays on the heading. In the rows
    // below it does no harm, as the time is cut off at the comma.
    ASSERT_EQ(record, "time_h,discharge_cfs\r");
    int32_t rows = 0;
    while (std::getline(csv, record)) {
        const std::string t = record.substr(0, record.find(','));
        EXPECT_TRUE(std::regex_match(t, time)) << record;
        ++rows;
    }
    // Without this a file with only its heading would pass, since the loop would check nothing.
    EXPECT_GT(rows, 10);
}

}  // namespace
}  // namespace floodrun

// The built floodrun-batch tried as an unlucky user would: links and FIFOs among the outputs, names
// that leave the folder, earlier results, a second batch into the same folder, lists with NUL bytes or
// on a pipe, closed pipes, file size and memory limits, SIGINT and SIGTERM, and the time limit. Each
// case runs the program in a folder of its own and looks at what it left there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/batch_folder.h"
#include "tests/batch/batch_program.h"

namespace {

namespace fs = std::filesystem;
using batch_test::Folder;
using batch_test::Launch;
using batch_test::launch;
using batch_test::Ran;
using batch_test::readFile;
using namespace std::chrono_literals;

const std::string EXAMPLE = std::string(EXAMPLES_DIR) + "/watershed.dat";
const std::string FAILING = std::string(EXAMPLES_DIR) + "/mistakes.dat";

// The example deck `jobs` times over: a deck that runs for a while (a job takes about a millisecond).
std::string longDeck(int jobs) {
    const std::string one = readFile(EXAMPLE);
    std::string all;
    all.reserve(one.size() * size_t(jobs));
    for (int i = 0; i < jobs; ++i) all += one;
    return all;
}

// The names in a folder that are temporary files of the batch (hidden, ".part" or ".exports.").
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".part") != std::string::npos || name.find(".exports.") != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

std::vector<std::string> tableRows(const std::string& path) {
    std::vector<std::string> rows;
    const std::string text = readFile(path);
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(text.substr(start, end - start));
    return rows;
}

Ran runIn(const Folder& folder, std::vector<std::string> args) {
    Launch how;
    how.args = std::move(args);
    return launch(how, folder);
}

// A link or a hard link in DIR that reaches a deck, or a deck named through one, is refused for that
// deck (a status 2 row, nothing written, the deck intact); the other decks run.
struct LinkCase {
    const char* what;
    void (*make)(const Folder&);
    const char* deck;     // as named to the batch
    const char* refusal;  // in its row
    bool report = false;  // with --report, where the deck's page is an output too
};

TEST(BatchProgram, AnOutputThatReachesADeckIsRefusedNeverFollowed) {
    const LinkCase cases[] = {
        {"a symbolic link to the deck", [](const Folder& f) { fs::create_symlink("../decks/x.dat", f / "out/x.out"); },
         "decks/x.dat", "cannot write out/x.out: it is a symbolic link, which is never followed"},
        {"a hard link of the deck", [](const Folder& f) { fs::create_hard_link(f / "decks/x.dat", f / "out/x.pun"); },
         "decks/x.dat", "cannot write out/x.pun: it is a deck of the batch"},
        {"the deck named through a link in DIR",
         [](const Folder& f) { fs::create_symlink("../decks/x.dat", f / "out/x.out"); }, "out/x.out",
         "cannot write out/x.out: it is a symbolic link, which is never followed"},
        {"another deck's hard link", [](const Folder& f) { fs::create_hard_link(f / "decks/y.dat", f / "out/x.out"); },
         "decks/x.dat", "cannot write out/x.out: it is a deck of the batch"},
        {"a symbolic link where the deck's page goes",
         [](const Folder& f) { fs::create_symlink("../decks/x.dat", f / "out/x.html"); }, "decks/x.dat",
         "cannot write out/x.html: it is a symbolic link, which is never followed", true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string deck = readFile(EXAMPLE);
        folder.write("decks/x.dat", deck);
        folder.write("decks/y.dat", deck);
        fs::create_directories(folder / "out");
        c.make(folder);
        std::vector<std::string> args = {"--out", "out", c.deck, "decks/y.dat"};
        if (c.report) args.insert(args.begin(), "--report");
        const Ran ran = runIn(folder, args);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(readFile(folder / "decks/x.dat"), deck);
        EXPECT_EQ(readFile(folder / "decks/y.dat"), deck);
        const auto rows = tableRows(folder / "out/batch.csv");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_NE(rows[1].find(std::string(c.deck) + ",2,0,0,"), std::string::npos) << rows[1];
        EXPECT_NE(rows[1].find(c.refusal), std::string::npos) << rows[1];
        EXPECT_NE(ran.error.find(c.refusal), std::string::npos) << ran.error;
        EXPECT_EQ(rows[2], "decks/y.dat,0,1,0,");
        EXPECT_TRUE(fs::is_regular_file(folder / "out/y.out"));
        EXPECT_TRUE(leftovers(folder.path()).empty());
    }
}

// A FIFO, a folder or a device where an output goes is refused at once (the batch never hangs on it,
// and the FIFO stays); a deck that is a FIFO is refused too, never opened to wait for a writer.
TEST(BatchProgram, OutputsAndDecksThatAreNotRegularFilesAreRefusedAtOnce) {
    Folder folder;
    folder.write("decks/x.dat", readFile(EXAMPLE));
    folder.write("decks/y.dat", readFile(EXAMPLE));
    fs::create_directories(folder / "out/y.pun");
    ASSERT_EQ(::mkfifo((folder / "out/x.out").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((folder / "decks/z.dat").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", folder / "out/w.out");
    fs::copy_file(folder / "decks/x.dat", folder / "decks/w.dat");
    Launch how;
    how.args = {"--out", "out", "decks/x.dat", "decks/y.dat", "decks/z.dat", "decks/w.dat"};
    how.timeLimit = 30s;
    const Ran ran = launch(how, folder);
    EXPECT_EQ(ran.status, 2);
    const auto rows = tableRows(folder / "out/batch.csv");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NE(rows[1].find("cannot write out/x.out: it is not a regular file (a FIFO, a device or a socket)"),
              std::string::npos);
    EXPECT_NE(rows[2].find("cannot write out/y.pun: is a directory"), std::string::npos);
    EXPECT_EQ(rows[3], "decks/z.dat,2,0,0,decks/z.dat: cannot be read: is not a regular file");
    EXPECT_NE(rows[4].find("cannot write out/w.out: it is a symbolic link"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::lstat((folder / "out/x.out").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(fs::is_symlink(folder / "out/w.out"));
}

// A deck whose name gives its outputs no name of their own ("...dat" would be "..", its export folder
// the one above DIR) refuses the batch before anything is written.
TEST(BatchProgram, ANameThatWouldLeaveTheFolderIsRefusedBeforeAnythingRuns) {
    for (const char* name : {"...dat", "..dat"}) {
        SCOPED_TRACE(name);
        Folder folder;
        folder.write(std::string("decks/") + name, readFile(EXAMPLE));
        const Ran ran = runIn(folder, {"--csv", "--out", "out/inner", std::string("decks/") + name});
        EXPECT_EQ(ran.status, 2);
        EXPECT_NE(ran.error.find("gives its outputs no name of their own"), std::string::npos) << ran.error;
        EXPECT_NE(ran.error.find("floodrun-batch: nothing was run"), std::string::npos);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file() && entry.path().filename() != name)
                ADD_FAILURE() << "written: " << entry.path();
    }
}

// The export cleaning of floodrun and of floodrun-batch never goes through a job folder that is a
// link: the files of the folder it points to stay, and the link is named on standard error.
TEST(BatchProgram, ExportCleaningNeverFollowsALinkedJobFolder) {
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    folder.write("U/summary.csv", "keep me");
    folder.write("U/hydrograph-001.csv", "keep me too");
    fs::create_directories(folder / "D");
    fs::create_symlink("../U", folder / "D/job2");

    Launch floodrun;
    floodrun.program = batch_test::builtProgram("floodrun");
    floodrun.args = {"--no-list", "--notes-read", "--csv", "D", "x.dat", "x.out", "NUL"};
    const Ran alone = launch(floodrun, folder);
    EXPECT_EQ(alone.status, 0) << alone.error;
    EXPECT_NE(alone.error.find("floodrun: x.dat: export folder 'D/job2' is a symbolic link: it is left alone"),
              std::string::npos)
        << alone.error;
    EXPECT_EQ(readFile(folder / "U/summary.csv"), "keep me");
    EXPECT_EQ(readFile(folder / "U/hydrograph-001.csv"), "keep me too");
    EXPECT_TRUE(fs::is_regular_file(folder / "D/job1/table1.csv"));
    // A deck with a second job never writes its exports through the link: the run fails there.
    folder.write("two.dat", longDeck(2));
    floodrun.args = {"--no-list", "--notes-read", "--csv", "D", "two.dat", "two.out", "NUL"};
    const Ran twoJobs = launch(floodrun, folder);
    EXPECT_EQ(twoJobs.status, 2);
    EXPECT_NE(
        twoJobs.error.find("cannot write export files into 'D/job2': it is a symbolic link, which is never followed"),
        std::string::npos)
        << twoJobs.error;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "U"), fs::directory_iterator()), 2);

    fs::create_directories(folder / "out/x");
    fs::create_symlink("../../U", folder / "out/x/job2");
    const Ran batch = runIn(folder, {"--csv", "--out", "out", "x.dat"});
    EXPECT_EQ(batch.status, 2);
    EXPECT_NE(batch.error.find("x.dat: cannot write exports into out/x/job2: it is a symbolic link"), std::string::npos)
        << batch.error;
    EXPECT_EQ(readFile(folder / "U/summary.csv"), "keep me");
    EXPECT_EQ(readFile(folder / "U/hydrograph-001.csv"), "keep me too");
}

// A deck that fails to be read, or is refused, leaves none of an earlier run's results under its
// names; a deck that runs replaces them whole, with its exports moved into place.
TEST(BatchProgram, NoResultOfAnEarlierRunStaysBesideANewOne) {
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    const Ran first = runIn(folder, {"--csv", "--out", "out", "x.dat"});
    ASSERT_EQ(first.status, 0) << first.error;
    ASSERT_TRUE(fs::is_regular_file(folder / "out/x/job1/table1.csv"));
    folder.write("out/x/job1/notes.txt", "the user's own");
    folder.write("out/x/job7/summary.csv", "of a job the deck no longer has");

    fs::remove(folder / "x.dat");
    const Ran gone = runIn(folder, {"--csv", "--out", "out", "x.dat"});
    EXPECT_EQ(gone.status, 2);
    EXPECT_FALSE(fs::exists(folder / "out/x.out"));
    EXPECT_FALSE(fs::exists(folder / "out/x.pun"));
    EXPECT_FALSE(fs::exists(folder / "out/x/job1/table1.csv"));
    EXPECT_FALSE(fs::exists(folder / "out/x/job7/summary.csv"));
    EXPECT_EQ(readFile(folder / "out/x/job1/notes.txt"), "the user's own");

    folder.write("x.dat", readFile(EXAMPLE));
    folder.write("out/x/job7/summary.csv", "of a job the deck no longer has");
    const Ran again = runIn(folder, {"--csv", "--out", "out", "x.dat"});
    EXPECT_EQ(again.status, 0) << again.error;
    EXPECT_TRUE(fs::is_regular_file(folder / "out/x/job1/table1.csv"));
    EXPECT_FALSE(fs::exists(folder / "out/x/job7/summary.csv"));
    EXPECT_TRUE(fs::is_regular_file(folder / "out/x.out"));
    EXPECT_TRUE(leftovers(folder.path()).empty());
}

// Under a file size limit each program gets the write error, says so in one line and exits 2; the
// batch leaves no cut file under a final name.
TEST(BatchProgram, AFileSizeLimitIsOneLineAndExitTwoInEveryProgram) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"floodrun", {"--no-list", "--notes-read", "x.dat", "x.out", "x.pun"}, "floodrun: cannot write to 'x.out'"},
        {"deckcheck", {"x.dat", "x.lst"}, "deckcheck: cannot write to 'x.lst'"},
        {"floodrun-batch", {"--out", "out", "x.dat"}, "floodrun-batch: x.dat: cannot write out/x.out: file too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Folder folder;
        folder.write("x.dat", longDeck(3));
        Launch how;
        how.program = batch_test::builtProgram(c.program);
        how.args = c.args;
        how.fileSizeLimit = 8192;
        const Ran ran = launch(how, folder);
        EXPECT_EQ(ran.signal, 0) << "ended by signal " << ran.signal;
        EXPECT_EQ(ran.status, 2);
        EXPECT_NE(ran.error.find(c.says), std::string::npos) << ran.error;
        if (std::string(c.program) == "floodrun-batch") {
            EXPECT_FALSE(fs::exists(folder / "out/x.out"));
            EXPECT_TRUE(leftovers(folder.path()).empty());
            EXPECT_EQ(tableRows(folder / "out/batch.csv").size(), 2u);
        }
    }
}

// A closed pipe on both streams never kills the batch: it runs every deck, writes its tables, and
// exits 2 for the output it could not write; a full device on standard output is named on stderr.
TEST(BatchProgram, ClosedPipesAndFullDevicesAreFailedWritesNotDeath) {
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    folder.write("y.dat", readFile(FAILING));
    Launch piped;
    piped.args = {"--out", "out", "x.dat", "y.dat"};
    piped.outputsToGonePipe = true;
    const Ran ran = launch(piped, folder);
    EXPECT_EQ(ran.signal, 0);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(tableRows(folder / "out/batch.csv").size(), 3u);
    EXPECT_TRUE(fs::is_regular_file(folder / "out/y.out"));

    Launch full;
    full.args = {"--out", "out2", "x.dat"};
    full.outputPath = "/dev/full";
    const Ran toFull = launch(full, folder);
    EXPECT_EQ(toFull.status, 2);
    EXPECT_NE(toFull.error.find("floodrun-batch: cannot write to standard output"), std::string::npos) << toFull.error;
    EXPECT_EQ(tableRows(folder / "out2/batch.csv").size(), 2u);
}

// SIGINT and SIGTERM stop the batch: no further deck starts, the decks in flight stop and leave no
// file, every finished deck has its row and its files, and the status says which signal stopped it.
TEST(BatchProgram, AStopSignalLeavesTablesThatMatchTheFiles) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        Folder folder;
        folder.write("quick.dat", readFile(EXAMPLE));
        folder.write("slow.dat", longDeck(3000));
        std::vector<std::string> args = {"-j", "2", "--out", "out", "quick.dat"};
        for (int i = 0; i < 6; ++i) {
            const std::string name = "slow" + std::to_string(i) + ".dat";
            fs::create_hard_link(folder / "slow.dat", folder / name);
            folder.write("out/slow" + std::to_string(i) + ".out", "an earlier run's print");
            args.push_back(name);
        }
        Launch how;
        how.args = args;
        how.signal = signal;
        how.signalAfter = 700ms;
        const Ran ran = launch(how, folder);
        EXPECT_EQ(ran.status, 128 + signal) << ran.error;
        EXPECT_NE(ran.error.find(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")),
                  std::string::npos)
            << ran.error;
        const auto rows = tableRows(folder / "out/batch.csv");
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], "quick.dat,0,1,0,");
        // Every row has its print file, and every print file its row.
        std::vector<std::string> printed;
        for (const auto& entry : fs::directory_iterator(folder / "out"))
            if (entry.path().extension() == ".out") printed.push_back(entry.path().stem().string());
        EXPECT_EQ(printed.size(), rows.size() - 1);
        for (size_t i = 1; i < rows.size(); ++i) {
            const std::string deck = rows[i].substr(0, rows[i].find(','));
            EXPECT_TRUE(fs::exists(folder / ("out/" + deck.substr(0, deck.size() - 4) + ".out"))) << deck;
        }
        EXPECT_TRUE(leftovers(folder.path()).empty());
        EXPECT_FALSE(fs::exists(folder / "out/floodrun-batch.lock"));
        EXPECT_LT(ran.seconds, 30.0);
    }
}

// A stop that comes while the list is still being checked ends the batch before anything of an
// earlier run is replaced or removed.
TEST(BatchProgram, AStopDuringTheCheckOfTheListChangesNothing) {
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    folder.write("out/batch.csv", "an earlier batch's table");
    folder.write("out/x.out", "an earlier run's print");
    ASSERT_EQ(::mkfifo((folder / "list.fifo").c_str(), 0644), 0);
    // The list comes slowly down a FIFO: the signal is sent once the batch has opened it, while it
    // reads it.
    std::atomic<pid_t> batch{0};
    std::thread writer([&] {
        // Opened without waiting (it fails until the batch has opened its end), for ten seconds at most.
        int fd = -1;
        for (int i = 0; i < 2000 && fd < 0; ++i) {
            fd = ::open((folder / "list.fifo").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(5ms);
        }
        if (fd < 0) return;
        EXPECT_EQ(::write(fd, "x.dat\n", 6), 6);
        std::this_thread::sleep_for(100ms);
        if (batch != 0) ::kill(batch, SIGINT);
        std::this_thread::sleep_for(300ms);
        ::close(fd);
    });
    Launch how;
    how.args = {"--out", "out", "--list", "list.fifo"};
    how.pid = &batch;
    const Ran ran = launch(how, folder);
    writer.join();
    EXPECT_EQ(ran.status, 128 + SIGINT) << ran.error;
    EXPECT_NE(ran.error.find("floodrun-batch: stopped by SIGINT before any deck ran; nothing was changed"),
              std::string::npos)
        << ran.error;
    EXPECT_EQ(readFile(folder / "out/batch.csv"), "an earlier batch's table");
    EXPECT_EQ(readFile(folder / "out/x.out"), "an earlier run's print");
}

// A second batch into a folder that a batch is writing is refused at once; the first runs on, and
// its end releases the folder.
TEST(BatchProgram, OneBatchAtATimeWritesIntoAFolder) {
    Folder folder;
    folder.write("slow.dat", longDeck(3000));
    folder.write("x.dat", readFile(EXAMPLE));
    Launch first;
    first.args = {"--out", "out", "slow.dat"};
    first.signal = SIGTERM;
    first.signalAfter = 3s;  // in case the run outlasts the second batch by much
    std::thread running([&] {
        const Ran ran = launch(first, folder);
        EXPECT_TRUE(ran.status == 0 || ran.status == 128 + SIGTERM) << ran.error;
    });
    // The first batch holds the lock once its lock file is there.
    for (int i = 0; i < 400 && !fs::exists(folder / "out/floodrun-batch.lock"); ++i) std::this_thread::sleep_for(5ms);
    const Ran second = runIn(folder, {"--out", "out", "x.dat"});
    running.join();
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.error.find("floodrun-batch: another floodrun-batch is writing into out (it holds "
                                "out/floodrun-batch.lock); nothing was run"),
              std::string::npos)
        << second.error;
    EXPECT_FALSE(fs::exists(folder / "out/x.out"));
    EXPECT_FALSE(fs::exists(folder / "out/floodrun-batch.lock"));
    const Ran third = runIn(folder, {"--out", "out", "x.dat"});
    EXPECT_EQ(third.status, 0) << third.error;
}

// A list on a pipe is read once and kept for the second pass; a list line holding a NUL byte refuses
// the list, never filing one deck under another's name.
TEST(BatchProgram, ListsOnAPipeAreReadOnceAndNulBytesAreRefused) {
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    folder.write("y.dat", readFile(EXAMPLE));
    Launch piped;
    piped.args = {"--out", "out", "--list", "/dev/stdin"};
    piped.input = "x.dat\r\ny.dat\n\n";
    const Ran ran = launch(piped, folder);
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_EQ(tableRows(folder / "out/batch.csv"),
              (std::vector<std::string>{"deck,status,jobs,cancelled_jobs,failure", "x.dat,0,1,0,", "y.dat,0,1,0,"}));

    folder.write("list.txt", std::string("x.dat\0y.dat\n", 12));
    const Ran nul = runIn(folder, {"--out", "out2", "--list", "list.txt"});
    EXPECT_EQ(nul.status, 2);
    EXPECT_NE(nul.error.find("floodrun-batch: the list list.txt holds a NUL byte in line 1"), std::string::npos)
        << nul.error;
    EXPECT_FALSE(fs::exists(folder / "out2/x.out"));
}

// --time-limit stops the deck's run at the engine's next check: the batch ends soon after the limit,
// the row says where the run stopped and the limit as given, and the deck leaves no file.
TEST(BatchProgram, TheTimeLimitStopsTheRun) {
    Folder folder;
    folder.write("slow.dat", longDeck(3000));
    folder.write("x.dat", readFile(EXAMPLE));
    Launch how;
    how.args = {"-j", "1", "--time-limit", "0.25", "--out", "out", "slow.dat", "x.dat"};
    how.timeLimit = 60s;
    const Ran ran = launch(how, folder);
    EXPECT_EQ(ran.status, 2);
    const auto rows = tableRows(folder / "out/batch.csv");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(std::regex_match(rows[1], std::regex("slow\\.dat,2,[0-9]+,[0-9]+,\"slow\\.dat: run stopped at record "
                                                     "[0-9]+, inside job [0-9]+, after 0\\.25 seconds\"")))
        << rows[1];
    EXPECT_EQ(rows[2], "x.dat,0,1,0,");
    EXPECT_FALSE(fs::exists(folder / "out/slow.out"));
    EXPECT_TRUE(leftovers(folder.path()).empty());
}

// Short of memory: a deck too large to be read is a failed deck ("out of memory"), never half a deck
// run; threads the system will not give leave the batch to those it gave.
TEST(BatchProgram, ShortOfMemoryADeckFailsAndFewerThreadsRun) {
    if (batch_test::sanitizedBuild()) GTEST_SKIP() << "a sanitizer reserves more address space than the limit leaves";
    Folder folder;
    folder.write("x.dat", readFile(EXAMPLE));
    {
        std::ofstream big(folder / "big.dat", std::ios::binary);
        big << readFile(EXAMPLE);
    }
    fs::resize_file(folder / "big.dat", uintmax_t(3) << 30);  // 3 GB, mostly a hole
    Launch how;
    how.args = {"-j", "1024", "--out", "out", "big.dat", "x.dat"};
    how.addressSpaceLimit = rlim_t(768) << 20;
    const Ran ran = launch(how, folder);
    EXPECT_EQ(ran.signal, 0);
    EXPECT_EQ(ran.status, 2) << ran.error;
    const auto rows = tableRows(folder / "out/batch.csv");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "big.dat,2,0,0,big.dat: cannot be read: out of memory");
    EXPECT_EQ(rows[2], "x.dat,0,1,0,");
    EXPECT_TRUE(
        std::regex_search(ran.error, std::regex("floodrun-batch: only [0-9]+ of 1024 threads could be started")))
        << ran.error;
}

// Messages show the bytes of a name that would not print as \xNN, and name the deck.
TEST(BatchProgram, MessagesShowNonPrintingBytesEscaped) {
    Folder folder;
    const Ran ran = runIn(folder, {"--out", "out", "bad\x1b[2Jname.dat"});
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.error.find("floodrun-batch: bad\\x1b[2Jname.dat: cannot be read: no such file or directory"),
              std::string::npos)
        << ran.error;
    EXPECT_EQ(ran.error.find('\x1b'), std::string::npos);
    const Ran option = runIn(folder, {"--time-limit", "1\x07"});
    EXPECT_NE(option.error.find("not '1\\x07'"), std::string::npos) << option.error;
}

}  // namespace

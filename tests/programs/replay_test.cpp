// Replays the fuzzing corpus and every reproducer kept from a fuzzing finding through both programs,
// in memory: each run ends with a documented status, throws nothing and ends within a time limit, a
// run of the same deck after a run of another deck writes exactly the same, and floodrun prints no
// number as NaN or infinity.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/printed_numbers.h"
#include "fuzz/run_in_memory.h"

namespace {

const std::filesystem::path FUZZ_DIR = std::filesystem::path(TESTS_DIR).parent_path() / "fuzz";

// A deck that takes longer than this (both programs, three runs each, under the sanitizers on a busy
// machine) is taken to hang. The fuzzers allow 10 seconds for one run of one program.
constexpr auto TIME_LIMIT = std::chrono::seconds(30);

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in the child process: returns 0 when all is well, else 1 after a line on standard error.
int replayOne(const std::string& deck, const std::string& other) {
    try {
        for (auto run : {fuzz::runFloodrunOn, fuzz::runDeckcheckOn}) {
            const char* program = run == fuzz::runFloodrunOn ? "floodrun" : "deckcheck";
            fuzz::Outcome first = run(deck);
            if (!fuzz::documentedStatus(first.status)) {
                std::fprintf(stderr, "%s ended with status %d\n", program, first.status);
                return 1;
            }
            if (run == fuzz::runFloodrunOn) {
                for (const std::string* output : {&first.print, &first.punch}) {
                    const std::string line = fuzz::nonFiniteLine(*output, deck);
                    if (!line.empty()) {
                        std::fprintf(stderr, "floodrun printed a number as NaN or infinity: %s\n", line.c_str());
                        return 1;
                    }
                }
            }
            // Another deck, then this one again: nothing of a run may survive into the next.
            run(other);
            if (!(run(deck) == first)) {
                std::fprintf(stderr, "%s wrote something else when the deck was run again\n", program);
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "an exception escaped: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "an exception escaped\n");
        return 1;
    }
    return 0;
}

// Each deck in a process of its own, so that a crash, a sanitizer report or a hang names its deck
// and the others are still replayed.
void replay(const std::vector<std::filesystem::path>& files) {
    std::string previous = bytesOf(FUZZ_DIR / "corpus" / "floodrun" / "example_watershed.dat");
    for (const auto& path : files) {
        const std::string deck = bytesOf(path);
        std::fflush(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(replayOne(deck, previous));
        int status = 0;
        auto started = std::chrono::steady_clock::now();
        bool hung = false;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - started > TIME_LIMIT) {
                hung = true;
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (hung) {
            ADD_FAILURE() << path << ": no end within " << TIME_LIMIT.count() << " seconds (a hang)";
        } else if (WIFSIGNALED(status)) {
            ADD_FAILURE() << path << ": stopped by signal " << WTERMSIG(status) << " (a crash or a sanitizer report)";
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << path << ": see the line above on standard error";
        }
        previous = deck;
    }
}

TEST(Replay, FloodrunCorpus) {
    auto files = filesIn(FUZZ_DIR / "corpus" / "floodrun");
    ASSERT_FALSE(files.empty()) << "no corpus in " << FUZZ_DIR;
    replay(files);
}

TEST(Replay, DeckcheckCorpus) {
    auto files = filesIn(FUZZ_DIR / "corpus" / "deckcheck");
    ASSERT_FALSE(files.empty()) << "no corpus in " << FUZZ_DIR;
    replay(files);
}

TEST(Replay, Reproducers) {
    auto files = filesIn(FUZZ_DIR / "reproducers");
    ASSERT_FALSE(files.empty()) << "no reproducers in " << FUZZ_DIR;
    replay(files);
}

}  // namespace

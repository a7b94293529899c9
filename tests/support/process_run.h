// The built programs run as a user runs them, each run a process of its own in a fresh working
// folder: standard input from a text or a file, standard output and standard error kept for the test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/deck_text.h"

namespace process_run {

// What a run of a built program left: its exit status (-1 when it did not exit), standard output and
// standard error.
struct Ran {
    int status = -1;
    std::string out;
    std::string error;
};

// Where standard input comes from and standard output goes, when not the files of the test.
struct Streams {
    std::string input;              // the text on standard input (a file of the test)
    std::string inputPath;          // or this file of the working folder (or directory) as standard input
    bool inputClosed = false;       // or no standard input at all
    std::string outputPath;         // standard output appended to this file (or device) in place of the test's
    bool outputClosed = false;      // no standard output at all
    bool outputToGonePipe = false;  // standard output a pipe whose reader has gone
};

using floodrun::harness::readFile;

// In a child process: becomes `program` with `args`, or ends with status 127 when it cannot.
[[noreturn]] inline void execProgram(const std::filesystem::path& program, std::vector<std::string> args) {
    std::string name = program.string();
    std::vector<char*> argv{name.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(name.c_str(), argv.data());
    ::_exit(127);
}

// A test fixture with the built floodrun and deckcheck (beside the test program) and an empty working
// folder of its own. A program that is not built fails the test: it never skips it. Standard input,
// output and error pass through files beside the working folder, so that the folder holds only what
// the test and the program put there.
class BuiltPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
        floodrunProgram = here / "floodrun";
        deckcheckProgram = here / "deckcheck";
        ASSERT_TRUE(std::filesystem::exists(floodrunProgram)) << "floodrun is not built beside " << here;
        ASSERT_TRUE(std::filesystem::exists(deckcheckProgram)) << "deckcheck is not built beside " << here;
        std::string pattern = (std::filesystem::temp_directory_path() / "builtprogramXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder = root_ / "work";
        std::filesystem::create_directory(folder);
    }
    void TearDown() override {
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ignored);
            std::filesystem::remove_all(root_, ignored);
        }
    }

    Ran run(const std::filesystem::path& program, const std::vector<std::string>& args, const std::string& input = "") {
        Streams streams;
        streams.input = input;
        return run(program, args, streams);
    }

    Ran run(const std::filesystem::path& program, const std::vector<std::string>& args, const Streams& streams) {
        const std::filesystem::path in = root_ / "stdin", out = root_ / "stdout", err = root_ / "stderr";
        std::ofstream(in, std::ios::binary) << streams.input;
        int pipeEnds[2] = {-1, -1};
        if (streams.outputToGonePipe) {
            if (::pipe(pipeEnds) != 0) {
                ADD_FAILURE() << "no pipe";
                return {};
            }
            ::close(pipeEnds[0]);
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no process for " << program;
            return {};
        }
        if (child == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(127);
            const std::string inputName = streams.inputPath.empty() ? in.string() : streams.inputPath;
            if (!std::freopen(inputName.c_str(), "r", stdin) || !std::freopen(out.c_str(), "w", stdout) ||
                !std::freopen(err.c_str(), "w", stderr))
                ::_exit(127);
            if (!streams.outputPath.empty() && !std::freopen(streams.outputPath.c_str(), "a", stdout)) ::_exit(127);
            if (streams.inputClosed) ::close(STDIN_FILENO);
            if (streams.outputClosed) ::close(STDOUT_FILENO);
            if (streams.outputToGonePipe) ::dup2(pipeEnds[1], STDOUT_FILENO);
            execProgram(program, args);
        }
        if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        Ran r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(out);
        r.error = readFile(err);
        for (const auto& name : {in, out, err}) std::filesystem::remove(name);
        return r;
    }

    // A file of the working folder with this text.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // The names in the working folder, sorted.
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path floodrunProgram;
    std::filesystem::path deckcheckProgram;
    std::filesystem::path folder;  // the working folder of every run

private:
    std::filesystem::path root_;
};

}  // namespace process_run

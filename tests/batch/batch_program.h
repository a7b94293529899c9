// The built floodrun-batch (and floodrun, deckcheck) run as a user runs them, in a folder of the
// test: limits on file size and memory, a signal sent while it runs, standard streams on a pipe whose
// reader has gone or on a full device. Every run is bounded in time: a program still running after
// its limit is killed and the test fails.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/batch_folder.h"
#include "tests/support/process_run.h"

namespace batch_test {

struct Launch {
    std::filesystem::path program;  // default: floodrun-batch beside the test program
    std::vector<std::string> args;
    std::string input;               // standard input: this text through a pipe
    rlim_t fileSizeLimit = 0;        // ulimit -f, in bytes; 0: none
    rlim_t addressSpaceLimit = 0;    // ulimit -v, in bytes; 0: none
    bool outputsToGonePipe = false;  // standard output and error a pipe whose reader has gone
    std::string outputPath;          // or standard output to this file or device
    int signal = 0;                  // sent once `signalAfter` has passed
    std::chrono::milliseconds signalAfter{0};
    std::chrono::seconds timeLimit{120};
    std::atomic<pid_t>* pid = nullptr;  // set to the program's process while it runs (for a signal of the test's own)
};

struct Ran {
    int status = -1;      // the exit status; -1 when the program did not exit
    int signal = 0;       // the signal that ended it, if one did
    bool killed = false;  // it ran past the launch's time limit
    std::string out;
    std::string error;
    double seconds = 0;
};

inline std::filesystem::path builtProgram(const std::string& name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / name;
}

// Runs the launch with `folder` as the working folder.
inline Ran launch(const Launch& how, const Folder& folder) {
    const std::filesystem::path program = how.program.empty() ? builtProgram("floodrun-batch") : how.program;
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    const std::string outPath = folder / ".stdout", errPath = folder / ".stderr";
    int input[2];
    int gone[2] = {-1, -1};
    if (::pipe(input) != 0 || (how.outputsToGonePipe && ::pipe(gone) != 0)) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        const std::string out = how.outputPath.empty() ? outPath : how.outputPath;
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0) ::_exit(127);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        if (how.outputsToGonePipe) {
            ::close(gone[0]);
            ::dup2(gone[1], STDOUT_FILENO);
            ::dup2(gone[1], STDERR_FILENO);
        }
        // The test program's own signal settings are not the user's shell's.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (how.fileSizeLimit != 0) {
            const rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (how.addressSpaceLimit != 0) {
            const rlimit limit{how.addressSpaceLimit, how.addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        process_run::execProgram(program, how.args);
    }
    if (how.pid != nullptr) *how.pid = child;
    ::close(input[0]);
    // A program that ended before reading its input must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    if (gone[1] >= 0) ::close(gone[1]);
    if (gone[0] >= 0) ::close(gone[0]);
    // The input is small: it fits the pipe, and its end tells the program there is no more.
    if (!how.input.empty() && ::write(input[1], how.input.data(), how.input.size()) < 0) ADD_FAILURE() << "no input";
    ::close(input[1]);
    Ran ran;
    bool signalled = how.signal == 0;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        const auto now = std::chrono::steady_clock::now();
        if (!signalled && now - start >= how.signalAfter) {
            ::kill(child, how.signal);
            signalled = true;
        }
        if (now - start >= how.timeLimit) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ran.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ran.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) ran.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ran.signal = WTERMSIG(status);
    ran.out = readFile(outPath);
    ran.error = readFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    EXPECT_FALSE(ran.killed) << program << " ran past " << how.timeLimit.count() << " s";
    return ran;
}

// Whether the programs were built with a sanitizer, which reserves more address space than any
// limit on it leaves.
inline bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

}  // namespace batch_test

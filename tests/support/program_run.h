// One whole run of a program (runFloodrun or runDeckcheck) in memory, on files the caller provides: the
// console reads the given answers, the clock stands at 12-23-26 10:30:00. Shared by the program tests and
// the fuzz targets, which add their files and read back what the run wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"

namespace program_run {

struct ProgramRun {
    int status = -1;
    std::string console;  // what the program wrote to the console
    std::string error;    // standard error
};

template <typename Program>
ProgramRun runProgram(Program program, const std::vector<std::string>& args, platform::FileSystem& files,
                      const std::string& answers = "") {
    std::istringstream in(answers);
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun r;
    {
        platform::Console console(in, out);
        platform::FixedClock clock({"12-23-26", "10:30:00"});
        platform::Host host{console, err, clock, files};
        r.status = program(args, host);
        console.finish();
    }
    r.console = out.str();
    r.error = err.str();
    return r;
}

// The signature of both programs' entry points.
using Program = int (*)(const std::vector<std::string>&, platform::Host&);

// A machine with files in memory on which one program is run, again and again: each run sees the
// files the runs before it left.
class Machine {
public:
    explicit Machine(Program program) : program_(program) {}

    ProgramRun run(const std::vector<std::string>& args, const std::string& answers = "") {
        return runProgram(program_, args, files, answers);
    }

    platform::MemoryFileSystem files;

private:
    Program program_;
};

}  // namespace program_run

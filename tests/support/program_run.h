// One whole run of a program (runFloodrun or runDeckcheck) in memory, on files the caller provides: the
// console reads the given answers, the clock stands at 12-23-26 10:30:00 unless the caller sets it. Shared
// by the program tests and the fuzz targets, which add their files and read back what the run wrote.
#pragma once

#include <sstream>
#include <string>
#include <utility>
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

// The date and time of a run unless the caller gives another.
inline platform::Stamp runStamp() { return platform::Stamp{"12-23-26", "10:30:00"}; }

template <typename Program>
ProgramRun runProgram(Program program, const std::vector<std::string>& args, platform::FileSystem& files,
                      const std::string& answers = "", const platform::Stamp& stamp = runStamp()) {
    std::istringstream in(answers);
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun r;
    {
        platform::Console console(in, out);
        platform::FixedClock clock(stamp);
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
    explicit Machine(Program program, platform::Stamp stamp = runStamp())
        : program_(program), stamp_(std::move(stamp)) {}

    ProgramRun run(const std::vector<std::string>& args, const std::string& answers = "") {
        return runProgram(program_, args, files, answers, stamp_);
    }

    platform::MemoryFileSystem files;

private:
    Program program_;
    platform::Stamp stamp_;
};

}  // namespace program_run

// Micro-benchmarks of the hydrograph operations: RUNOFF of one subarea, REACH routing on a rating
// table and on given coefficients, and RESVOR routing through a structure, on the example's tables.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>

#include "floodrun/deck/blkd.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/input/read.h"
#include "floodrun/operations/reac.h"
#include "floodrun/operations/resv.h"
#include "floodrun/operations/resv_prepare.h"
#include "floodrun/operations/rnof.h"
#include "floodrun/printer/printer.h"
#include "platform/host.h"

namespace {

using floodrun::HydrographLocation;

constexpr int32_t INFLOW = 1;   // the location every operation here reads
constexpr int32_t OUTFLOW = 2;  // and the one it writes
constexpr int32_t SECTION = 2;
constexpr int32_t STRUCTURE = 10;
constexpr float ACRE_FEET_TO_CFS_HOURS = 12.1f;

// A run with its print file discarded and a job as the first COMPUT of the example deck leaves it:
// built-in tables, main time increment 0.2 hours, 5.0 inches on rain table 2 at duration 1.0.
struct Setting {
    std::istringstream consoleIn;
    std::ostringstream consoleOut, errors;
    platform::Console console{consoleIn, consoleOut};
    platform::FixedClock clock{platform::Stamp{"12-23-26", "07:00:00"}};
    platform::MemoryFileSystem files;
    platform::Host host{console, errors, clock, files};
    floodrun::Run run{host};
    std::unique_ptr<floodrun::Job> job = std::make_unique<floodrun::Job>();

    Setting() {
        run.print = platform::makeNullOutput("PRINT");
        run.punch = platform::makeNullOutput("PUNCH");
        floodrun::installBuiltInTables(*job);
        job->status.pageNumber = 1;
        job->storm.rainDepth = 5.0f;
        job->storm.rainDuration = 1.0f;
        job->storm.mainTimeIncrement = 0.2f;
        job->storm.rainTable = 2;
        job->storm.antecedentMoisture = 2;
        job->lastExecutive.alternate = 1;
        job->lastExecutive.storm = 1;
        sectionTable();
        structureTable();
    }
    // Cross section 2 of the example deck (drainage area 1.0, so the discharges are cfs).
    void sectionTable() {
        const float e[] = {100.0f, 101.0f, 102.0f, 104.0f, 106.0f, 108.0f, 110.0f};
        const float q[] = {0.0f, 120.0f, 553.0f, 2198.0f, 6800.0f, 15200.0f, 28450.0f};
        const float a[] = {0.0f, 50.0f, 150.0f, 400.0f, 900.0f, 1600.0f, 2500.0f};
        floodrun::CrossSection& t = job->sections[SECTION];
        for (int32_t i = 1; i <= 7; ++i) {
            t.elevation[i] = e[i - 1];
            t.discharge[i] = q[i - 1];
            t.endArea[i] = a[i - 1];
        }
        t.pointCount = 7;
        t.drainageArea = 1.0f;
        floodrun::weig(*job, SECTION);
    }
    // Structure 10 of the example deck, its storage in cfs-hours as the job table holds it.
    void structureTable() {
        const float e[] = {100.0f, 102.0f, 104.0f, 106.0f, 108.0f, 110.0f, 112.0f, 114.0f};
        const float q[] = {0.0f, 20.0f, 60.0f, 150.0f, 600.0f, 1500.0f, 3200.0f, 6000.0f};
        const float s[] = {0.0f, 40.0f, 110.0f, 220.0f, 380.0f, 600.0f, 900.0f, 1300.0f};
        floodrun::Structure& t = job->structures[STRUCTURE];
        for (int32_t i = 1; i <= 8; ++i) {
            t.elevation[i] = e[i - 1];
            t.discharge[i] = q[i - 1];
            t.storage[i] = s[i - 1] * ACRE_FEET_TO_CFS_HOURS;
        }
        t.pointCount = 8;
    }
    HydrographLocation& location(int32_t l) { return job->hydrographs.locations[l]; }
    // The runoff of the example's first subarea (1.5 sq mi, CN 75, Tc 1.2 h) into `l`.
    void runoff(int32_t l) {
        HydrographLocation& loc = location(l);
        loc.baseflow = 0.0f;
        loc.drainageArea = 1.5f;
        loc.startTime = 0.0f;
        floodrun::Printer printer(run, *job);
        floodrun::rnof(printer, *job, 75.0f, 1.2f, 1.5f, 2, l);
    }
};

void BM_Rnof(benchmark::State& state) {
    Setting s;
    for (auto _ : state) {
        s.runoff(OUTFLOW);
        benchmark::DoNotOptimize(s.location(OUTFLOW).ordinates[1]);
    }
    state.counters["points"] = static_cast<double>(s.location(OUTFLOW).pointCount);
    if (s.job->status.jobErrorFlag != 0) state.SkipWithError("RUNOFF refused the example's subarea");
}
BENCHMARK(BM_Rnof);

// REACH at section 2 over 5000 feet; `x` and `m` of 0 take the coefficients from the rating table.
// The inflow is restored before every routing, since REACH may re-sample and extend it, and the reach
// summary file is rewound so that it holds one record.
void reach(benchmark::State& state, float x, float m) {
    Setting s;
    s.runoff(INFLOW);
    const HydrographLocation inflow = s.location(INFLOW);
    floodrun::Printer printer(s.run, *s.job);
    for (auto _ : state) {
        s.location(INFLOW) = inflow;
        s.run.temp1.rewind();
        float xWork = x;
        float mWork = m;
        floodrun::reac(printer, *s.job, s.run.temp1, INFLOW, OUTFLOW, 5000.0f, xWork, mWork, SECTION);
        benchmark::DoNotOptimize(s.location(OUTFLOW).ordinates[1]);
    }
    state.counters["points"] = static_cast<double>(s.location(OUTFLOW).pointCount);
    if (s.job->status.jobErrorFlag != 0) state.SkipWithError("REACH refused the example's reach");
}
void BM_ReacRatingTable(benchmark::State& state) { reach(state, 0.0f, 0.0f); }
void BM_ReacGivenCoefficients(benchmark::State& state) { reach(state, 1.2f, 1.3f); }
BENCHMARK(BM_ReacRatingTable);
BENCHMARK(BM_ReacGivenCoefficients);

// RESVOR at structure 10 from a starting elevation of 100.0, as setu prepares and calls it.
void BM_Resv(benchmark::State& state) {
    Setting s;
    s.runoff(INFLOW);
    const HydrographLocation inflow = s.location(INFLOW);
    floodrun::Printer printer(s.run, *s.job);
    for (auto _ : state) {
        s.location(INFLOW) = inflow;
        int32_t given = 0;
        float outflow = 0.0f;
        const int32_t points = floodrun::prepareResvor(*s.job, STRUCTURE, 100.0f, INFLOW, OUTFLOW, given, outflow);
        floodrun::resv(printer, *s.job, INFLOW, OUTFLOW, given, outflow, points, STRUCTURE);
        benchmark::DoNotOptimize(s.location(OUTFLOW).ordinates[1]);
    }
    state.counters["points"] = static_cast<double>(s.location(OUTFLOW).pointCount);
    if (s.job->status.jobErrorFlag != 0) state.SkipWithError("RESVOR refused the example's structure");
}
BENCHMARK(BM_Resv);

// The copy of one hydrograph location, which the REACH and RESVOR loops above include.
void BM_RestoreInflow(benchmark::State& state) {
    Setting s;
    s.runoff(INFLOW);
    const HydrographLocation inflow = s.location(INFLOW);
    floodrun::Printer printer(s.run, *s.job);
    for (auto _ : state) {
        s.location(INFLOW) = inflow;
        benchmark::DoNotOptimize(s.location(INFLOW).ordinates[1]);
    }
}
BENCHMARK(BM_RestoreInflow);

}  // namespace

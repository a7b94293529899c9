// The clearing of the job tables at every JOB record, so that a job inherits nothing of the tables,
// list and record values of the job before it.
#include "floodrun/control/zap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace floodrun {

namespace {

constexpr uintptr_t PAGE = 4096;

bool allZero(const unsigned char* bytes, size_t count) {
    unsigned char any = 0;
    for (size_t i = 0; i < count; ++i) any |= bytes[i];
    return any == 0;
}

// Sets a large table to its cleared value, all zero bytes (as a fresh Job holds it), a page of memory
// at a time, leaving alone the pages that are zero already. A job writes to few of the 200 KB of
// tables, and a page the run never wrote to is then only read, never written, so its memory is not
// taken up for it.
template <typename T>
void clearToZeroBytes(T& table) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto* bytes = reinterpret_cast<unsigned char*>(&table);
    const uintptr_t start = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t end = start + sizeof(T);
    for (uintptr_t at = start; at < end;) {
        const uintptr_t next = std::min(end, (at / PAGE + 1) * PAGE);
        unsigned char* block = bytes + (at - start);
        const auto count = static_cast<size_t>(next - at);
        if (!allZero(block, count)) std::memset(block, 0, count);
        at = next;
    }
}

// The large tables, whose cleared value is all zero bytes.
void clearLargeTables(Job& job) {
    clearToZeroBytes(job.structures);
    clearToZeroBytes(job.list.records);
    clearToZeroBytes(job.rainTables);
    clearToZeroBytes(job.ratingWork);
    clearToZeroBytes(job.summaryTables.summaryMatrix);
    clearToZeroBytes(job.summaryTables.summaryAreas);
    clearToZeroBytes(job.sections);
}

}  // namespace

void zap(Job& job) {
    // Tables that still hold the zero bytes they were allocated with are clear already.
    if (job.tablesUntouched != 1) clearLargeTables(job);
    job.tablesUntouched = 0;

    job.list.recordCount = 0;
    job.current = CurrentRecord{};
    job.executive = ExecutiveRecord{};

    job.dimensionless = DimensionlessHydrograph{};
    job.storm = StormValues{};

    job.lastExecutive = ExecutiveRecord{};
    job.operation = CurrentOperation{};
    job.recordId.clear();
    job.reach = ReachSequence{};

    // The summary area; the HOLDOUT and VALK options are kept with the job status, outside it. The
    // job-end summary tables (cleared with the large tables) belong to the job that built them.
    job.summary = SummaryArea{};
    // What the last job told standard error is its own.
    job.notices = JobNotices{};
}

}  // namespace floodrun

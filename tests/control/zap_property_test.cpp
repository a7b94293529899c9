// The clearing of the job tables as a property: whatever the job before wrote, a cleared job is byte
// for byte the job a fresh run starts with, all but the parts the clearing leaves to the job driver.
#include "floodrun/control/zap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "floodrun/deck/new_job.h"

namespace floodrun {
namespace {

const unsigned char* bytesOf(const Job& job) { return reinterpret_cast<const unsigned char*>(&job); }
unsigned char* bytesOf(Job& job) { return reinterpret_cast<unsigned char*>(&job); }

template <typename Member>
size_t offsetIn(const Job& job, const Member& member) {
    return static_cast<size_t>(reinterpret_cast<const unsigned char*>(&member) - bytesOf(job));
}

// The parts of a job the clearing does not own: the options and status (set from the JOB record
// before the clearing), the baseflow setting (set afresh by the driver right after it) and the
// hydrograph locations (emptied by ENDCMP and ENDJOB). Everything else is the clearing's.
struct KeptPart {
    const char* name;
    size_t offset;
    size_t size;
};

std::vector<KeptPart> keptParts(const Job& job) {
    return {{"status", offsetIn(job, job.status), sizeof job.status},
            {"baseflow", offsetIn(job, job.baseflow), sizeof job.baseflow},
            {"hydrographs", offsetIn(job, job.hydrographs), sizeof job.hydrographs}};
}

bool isKept(const std::vector<KeptPart>& kept, size_t offset) {
    for (const auto& k : kept)
        if (offset >= k.offset && offset < k.offset + k.size) return true;
    return false;
}

// The job as a run's first JOB record leaves it: fresh tables, cleared once.
std::unique_ptr<Job> firstJob() {
    auto job = std::make_unique<Job>();
    zap(*job);
    return job;
}

// The parts the clearing does not own, copied from `from`, so that the whole job can be compared.
void takeKeptParts(Job& job, const Job& from) {
    job.status = from.status;
    job.baseflow = from.baseflow;
    job.hydrographs = from.hydrographs;
}

// The padding between members is never read, and a member set to its starting value need not set it:
// the comparison is of the values. The compiler knows where the padding lies.
#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
#define FLOODRUN_CLEARS_PADDING 1
#endif
#endif

std::unique_ptr<Job> withoutPadding(const Job& job) {
    auto copy = std::make_unique<Job>();
    std::memcpy(bytesOf(*copy), bytesOf(job), sizeof(Job));
#ifdef FLOODRUN_CLEARS_PADDING
    __builtin_clear_padding(copy.get());
#endif
    return copy;
}

// The first byte where the two jobs differ in value, with the job member it lies in; empty when they
// are equal.
std::string firstDifference(const Job& gotJob, const Job& expectedJob) {
    const auto got = withoutPadding(gotJob);
    const auto expected = withoutPadding(expectedJob);
    const unsigned char* a = bytesOf(*got);
    const unsigned char* b = bytesOf(*expected);
    for (size_t i = 0; i < sizeof(Job); ++i) {
        if (a[i] == b[i]) continue;
        struct Named {
            const char* name;
            size_t offset;
        };
        const Named members[] = {
            {"status", offsetIn(*expected, expected->status)},
            {"baseflow", offsetIn(*expected, expected->baseflow)},
            {"storm", offsetIn(*expected, expected->storm)},
            {"executive", offsetIn(*expected, expected->executive)},
            {"lastExecutive", offsetIn(*expected, expected->lastExecutive)},
            {"recordId", offsetIn(*expected, expected->recordId)},
            {"operation", offsetIn(*expected, expected->operation)},
            {"current", offsetIn(*expected, expected->current)},
            {"reach", offsetIn(*expected, expected->reach)},
            {"list", offsetIn(*expected, expected->list)},
            {"sections", offsetIn(*expected, expected->sections)},
            {"structures", offsetIn(*expected, expected->structures)},
            {"dimensionless", offsetIn(*expected, expected->dimensionless)},
            {"rainTables", offsetIn(*expected, expected->rainTables)},
            {"hydrographs", offsetIn(*expected, expected->hydrographs)},
            {"ratingWork", offsetIn(*expected, expected->ratingWork)},
            {"summary", offsetIn(*expected, expected->summary)},
            {"summaryTables", offsetIn(*expected, expected->summaryTables)},
            {"tablesUntouched", offsetIn(*expected, expected->tablesUntouched)},
        };
        // Only to name the place of a difference: the comparison itself is of every byte.
        const char* in = "?";
        size_t from = 0;
        for (const auto& m : members) {
            if (m.offset <= i && m.offset >= from) {
                in = m.name;
                from = m.offset;
            }
        }
        return "byte " + std::to_string(i) + " of " + std::to_string(sizeof(Job)) + " (" + in + " + " +
               std::to_string(i - from) + "): " + std::to_string(a[i]) + " where a fresh job has " +
               std::to_string(b[i]);
    }
    return {};
}

// Every byte of every table written, by a job that filled them all; then the clearing. Whatever
// member the clearing forgets keeps the pattern and shows here, a member added later included.
TEST(ZapProperty, AJobThatWroteEveryByteIsClearedToAFreshJob) {
#ifndef FLOODRUN_CLEARS_PADDING
    GTEST_SKIP() << "this compiler cannot tell the padding of a job from its values";
#endif
    for (const int pattern : {0xA5, 0xFF, 0x01}) {
        auto dirty = std::make_unique<Job>();
        std::memset(bytesOf(*dirty), pattern, sizeof(Job));
        zap(*dirty);
        const auto fresh = firstJob();
        takeKeptParts(*dirty, *fresh);
        EXPECT_EQ(firstDifference(*dirty, *fresh), "") << "pattern " << pattern;
    }
}

// One byte written anywhere in the tables after an earlier clearing: the clearing that follows must
// find it, wherever it lies in a table and however little else the job wrote. The offsets step by a
// prime, so that they fall at every position of a page and of a table element.
TEST(ZapProperty, ASingleByteWrittenAnywhereIsCleared) {
    auto job = firstJob();
    const auto fresh = firstJob();
    const std::vector<KeptPart> kept = keptParts(*job);
    constexpr size_t STRIDE = 1021;
    for (size_t offset = 0; offset < sizeof(Job); offset += STRIDE) {
        if (isKept(kept, offset)) continue;
        bytesOf(*job)[offset] ^= 0x5Au;
        zap(*job);
        ASSERT_EQ(firstDifference(*job, *fresh), "") << "written at byte " << offset;
    }
    // The last byte of the job, at the far end of the last table.
    bytesOf(*job)[sizeof(Job) - 1] ^= 0x5Au;
    zap(*job);
    EXPECT_EQ(firstDifference(*job, *fresh), "");
}

// The same property from the storage a run really allocates its job in.
TEST(ZapProperty, TheRunsOwnJobTablesAreClearedToAFreshJob) {
#ifndef FLOODRUN_CLEARS_PADDING
    GTEST_SKIP() << "this compiler cannot tell the padding of a job from its values";
#endif
    JobTables job = newJob();
    zap(*job);
    std::memset(bytesOf(*job), 0xC3, sizeof(Job));
    zap(*job);
    const auto fresh = firstJob();
    takeKeptParts(*job, *fresh);
    EXPECT_EQ(firstDifference(*job, *fresh), "");
}

// The parts the clearing does not own come through it unchanged, byte for byte.
TEST(ZapProperty, ThePartsLeftToTheDriverSurviveUnchanged) {
    auto job = std::make_unique<Job>();
    std::memset(bytesOf(*job), 0x6B, sizeof(Job));
    auto before = std::make_unique<Job>();
    std::memcpy(bytesOf(*before), bytesOf(*job), sizeof(Job));
    zap(*job);
    for (const auto& k : keptParts(*job))
        EXPECT_EQ(std::memcmp(bytesOf(*job) + k.offset, bytesOf(*before) + k.offset, k.size), 0) << k.name;
}

}  // namespace
}  // namespace floodrun

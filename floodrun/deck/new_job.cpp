// The job tables of a run from storage the system hands out as zero bytes. Every table whose cleared
// value is all zero bytes (the rating tables, the standard control list, the rain and work tables, the
// hydrograph locations, the summary matrix) is left as it comes, so its pages are only mapped in when
// a job writes to them; the small records with blank texts or other starting values are built in place.
#include "floodrun/deck/new_job.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace floodrun {

// Storage from calloc holds a Job as soon as it is allocated (a Job is an aggregate of trivially
// copyable members, so calloc creates it), with every byte zero. Kept for what it saves: built by
// `new Job{}`, which writes all its bytes, the example watershed deck takes 0.40 M instructions more
// (9.26 M against 8.86 M, 4.5 %) and 36 more page faults (215 against 179), which would bring that
// deck to 2.0 times the start-up time of the program, the limit the benchmark holds it to.
static_assert(std::is_aggregate_v<Job> && std::is_trivially_destructible_v<Job> && std::is_trivially_copyable_v<Job>);

void JobStorageRelease::operator()(Job* job) const { std::free(job); }

JobTables newJob() {
    void* storage = std::calloc(1, sizeof(Job));
    if (storage == nullptr) throw std::bad_alloc();
    JobTables job(static_cast<Job*>(storage));
    std::construct_at(&job->status);
    std::construct_at(&job->baseflow);
    std::construct_at(&job->storm);
    std::construct_at(&job->executive);
    std::construct_at(&job->lastExecutive);
    std::construct_at(&job->recordId);
    std::construct_at(&job->operation);
    std::construct_at(&job->current);
    std::construct_at(&job->reach);
    std::construct_at(&job->dimensionless);
    std::construct_at(&job->summary);
    job->hydrographs.maxPoints = MAX_POINTS;
    job->tablesUntouched = 1;
    return job;
}

}  // namespace floodrun

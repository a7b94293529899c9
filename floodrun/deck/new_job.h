// The job tables of a run, allocated once: fresh zero storage with the few starting values that are
// not zero filled in, so that the 200 KB of tables cost nothing until a job fills them.
#pragma once

#include <memory>

#include "floodrun/deck/job.h"

namespace floodrun {

struct JobStorageRelease {
    void operator()(Job* job) const;
};

using JobTables = std::unique_ptr<Job, JobStorageRelease>;

// A Job equal to a value-initialized one (`Job{}`), with `tablesUntouched` 1. Throws std::bad_alloc
// when there is no room.
JobTables newJob();

}  // namespace floodrun

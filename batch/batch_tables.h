// The two tables of a batch: batch.csv, one row per deck, and peaks.csv, the main peak of every row of
// summary table 1 of every deck, as CSV records (CR LF) with every number exactly the float the run held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace batch {

// How a deck ended, as the floodrun program's exit status would say.
inline constexpr int DECK_NORMAL = 0;
inline constexpr int DECK_CANCELLED_JOBS = 1;
inline constexpr int DECK_FAILED = 2;

struct DeckRow {
    std::string deck;  // the path as listed
    int status = DECK_NORMAL;
    int32_t jobs = 0;
    int32_t cancelledJobs = 0;
    std::string failureLine;  // the one line of a failure of the system; empty otherwise
};

struct PeakRow {
    int32_t job = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t identifier = 0;      // cross section, or minus the structure number
    float drainageArea = 0.0f;   // square miles
    float peakRate = 0.0f;       // cfs
    float peakTime = 0.0f;       // hours
    float peakElevation = 0.0f;  // feet; 0 where no rating gives one (the field is left empty)
    float runoff = 0.0f;         // watershed inches
};

void batchCsvHeading(std::string& out);
void batchCsvRow(const DeckRow& row, std::string& out);
void peaksCsvHeading(std::string& out);
void peaksCsvRow(const std::string& deck, const PeakRow& row, std::string& out);

}  // namespace batch

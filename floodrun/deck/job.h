// The job tables of floodrun: options and status, rating tables, the standard control list, runoff
// tables, the seven hydrograph locations, the record values and the summary data, all fixed-capacity.
#pragma once

#include <cstdint>

#include "floodrun/base/capacities.h"
#include "floodrun/base/operation.h"
#include "floodrun/base/output_options.h"
#include "floodrun/deck/job_notices.h"
#include "floodrun/deck/text.h"
#include "platform/table.h"

namespace floodrun {

using platform::Table;

// Job options and status, set at every JOB record.
struct JobStatus {
    int32_t fullPrint = 0;
    int32_t holdout = 0;
    bool valkOption = false;  // VALK: flow-frequency records are punched
    Text<4> summaryWord;      // JOB columns 51-54; not blank forces output option SUM
    Text<4> plotWord;         // JOB columns 61-64; "NOPL" no plots, "ENDP" plot-only job
    int32_t passNumber = 1;
    Text<70> titleLine1;
    Text<70> titleLine2;
    int32_t fileNumber = 0;
    int32_t jobErrorFlag = 0;
    bool afterEndata = false;  // once ENDATA has been read
    int32_t runoffRecordError = 0;
    // Set by RUNOFF when its baseflow would run past the store's capacity: the hydrograph without
    // baseflow is still reported, then the job ends (jobErrorFlag is set as well).
    int32_t baseflowNotAdded = 0;
    int32_t deleteMode = 0;
    int32_t summaryPhase = 0;
    int32_t pageNumber = 0;
    int32_t linesOnPage = 0;  // carries over from job to job
};

struct BaseflowSetting {
    int32_t baseflowMode = 2;  // 1 constant, 2 triangular hydrograph
    float baseflowValue = 0.0f;
    float baseflowPeakTime = 0.0f;
    float baseflowBaseTime = 0.0f;
};

struct StormValues {
    float startTime = 0.0f;
    float rainDepth = 0.0f;
    float rainDuration = 0.0f;
    float mainTimeIncrement = 0.0f;
    int32_t rainTable = 0;
    int32_t antecedentMoisture = 0;
};

// The fields of an executive control record in the columns of the executive layout.
struct ExecutiveRecord {
    int32_t dataCode = 0;
    Text<4> keyword1;
    Text<2> keyword2;
    int32_t operationNumber = 0;
    int32_t fromSection = 0;
    int32_t fromStructure = 0;
    int32_t thruSection = 0;
    int32_t thruStructure = 0;
    float dataField1 = 0.0f;
    float dataField2 = 0.0f;
    float dataField3 = 0.0f;
    int32_t rainTable = 0;           // column 61
    int32_t antecedentMoisture = 0;  // 62-63
    int32_t oldRainTable = 0;        // 64-65
    int32_t alternate = 0;           // 66-67
    int32_t oldMoisture = 0;         // 68-69
    int32_t storm = 0;               // 70-71
    Text<8> recordId;                // 73-80
};

// A standard control record of the working list: an operation, where it stands, its locations, its
// three data fields and its output options. The operation in hand (Job::operation) is one too.
struct StandardControlRecord {
    Operation operation = Operation::None;
    int32_t crossSection = 0;
    int32_t structure = 0;
    int32_t location1 = 0;
    int32_t location2 = 0;
    int32_t location3 = 0;
    // Floats as the system keeps them: the saved list on TEMP2 writes them with four decimals and
    // reads them back, so a record read back after an edit holds the rounded value.
    float dataField1 = 0.0f;
    float dataField2 = 0.0f;
    float dataField3 = 0.0f;
    OutputOptions output;  // the options whose columns were not 0
};

// The record read last by the tabular data reader, in the general layout. Read as a standard control
// record (data code 6), it is one: its operation and options are those of the number and the option
// columns, and it goes into the working list by assignment. For any other record they are None and
// the columns' flags, and mean nothing.
struct CurrentRecord : StandardControlRecord {
    int32_t dataCode = 0;
    Text<4> keyword1;
    Text<2> keyword2;
    int32_t number = 0;                      // operation or table number, columns 10-11
    Table<int32_t, OUTPUT_OPTIONS> options;  // columns 61, 62-63, ..., 70-71, as read
    Text<8> recordId;
    Text<80> image;
};

struct StandardControlList {
    Table<StandardControlRecord, MAX_RECORDS> records;
    int32_t recordCount = 0;
};

struct CrossSection {
    Table<float, MAX_RATING_POINTS> elevation;
    Table<float, MAX_RATING_POINTS> discharge;  // cfs (body discharge times the header's drainage area)
    Table<float, MAX_RATING_POINTS> endArea;    // square feet
    Table<float, MAX_RATING_POINTS> exponent;   // computed
    int32_t pointCount = 0;                     // 0 = not loaded
    float drainageArea = 0.0f;
};

struct Structure {
    Table<float, MAX_RATING_POINTS> elevation;
    Table<float, MAX_RATING_POINTS> discharge;  // cfs
    Table<float, MAX_RATING_POINTS> storage;    // cfs-hours
    int32_t pointCount = 0;                     // 0 = not loaded
};

struct DimensionlessHydrograph {
    Table<float, DIMHYD_SLOTS> ordinates;
    int32_t pointCount = 0;
    float peakRateFactor = 0.0f;
    float timeIncrement = 0.0f;
    int32_t intervalsToPeak = 0;
    float ordinateSum = 0.0f;
    float risingLimbArea = 0.0f;
};

struct RainTable {
    Table<float, RAIN_SLOTS> values;
    int32_t pointCount = 0;  // 0 = not loaded
    float timeIncrement = 0.0f;
    int32_t runoffIndicator = 0;
};

struct HydrographLocation {
    Table<float, MAX_POINTS> ordinates;  // cfs at startTime + (i - 1) * timeIncrement
    int32_t pointCount = 0;              // 0 = empty
    float timeIncrement = 0.0f;          // 0 = no hydrograph
    float startTime = 0.0f;
    float baseflow = 0.0f;
    float drainageArea = 0.0f;
    int32_t crossSectionId = 0;
    int32_t structureId = 0;
};

struct HydrographStore {
    Table<HydrographLocation, LOCATIONS> locations;
    int32_t maxPoints = MAX_POINTS;  // stored again at every job start
};

// Filled by the hydrograph output during a job; read at the job end.
struct SummaryArea {
    Table<int32_t, SUMMARY_ALTERNATES> alternates;
    int32_t alternateCount = 0;
    Table<int32_t, SUMMARY_STORMS> storms;
    int32_t stormCount = 0;
    Table<int32_t, SUMMARY_IDENTIFIERS> identifiers;  // cross section, or minus the structure number
    int32_t identifierCount = 0;
    int32_t summaryWritten = 0;
    float lastRunoffRainfall = 0.0f;  // total rainfall of the last RUNOFF
    float lastRunoffDuration = 0.0f;  // storm duration of the last RUNOFF
    int32_t entryCount = 0;
    // The end points of the last PEAKS record of the job, as positions in the sorted identifiers
    // (0: none): a PEAKS record whose FROM and THRU fields are blank uses them again.
    int32_t peaksFromPosition = 0;
    int32_t peaksThruPosition = 0;
};

// Built by the job-end summary, read by the intermediate peaks.
struct SummaryTables {
    Table<float, SUMMARY_MATRIX> summaryMatrix;
    // The pass whose entry gave each peak of summaryMatrix; 0 where no pass computed the combination.
    Table<int32_t, SUMMARY_MATRIX> summaryPass;
    Table<float, SUMMARY_IDENTIFIERS> summaryAreas;
};

// The values of a reach sequence that ADDHYD uses for the reach summary.
struct ReachSequence {
    int32_t lastWasReach = 0;
    int32_t runoffAfterReach = 0;
    int32_t lastReachSection = 0;
};

// All the tables of a job. One object lives for the whole run; `zap` clears it at every JOB record.
struct Job {
    JobStatus status;
    BaseflowSetting baseflow;
    StormValues storm;
    ExecutiveRecord executive;
    ExecutiveRecord lastExecutive;
    Text<8> recordId;
    // The working-list record being executed, copied from the list before each operation; the
    // hydrograph report changes its output options.
    StandardControlRecord operation;
    CurrentRecord current;
    ReachSequence reach;
    StandardControlList list;
    Table<CrossSection, MAX_SECTIONS> sections;
    Table<Structure, MAX_STRUCTURES> structures;
    DimensionlessHydrograph dimensionless;
    Table<RainTable, RAIN_TABLES> rainTables;
    HydrographStore hydrographs;
    Table<float, RATING_WORK> ratingWork;
    SummaryArea summary;
    SummaryTables summaryTables;
    JobNotices notices;  // told on standard error at the job end
    // 1 from newJob until the first clearing: the tables still hold the zero bytes of fresh storage,
    // which are their cleared values, so that clearing has nothing to do (and the pages of tables a
    // run never uses are never written).
    int32_t tablesUntouched = 0;
};

}  // namespace floodrun

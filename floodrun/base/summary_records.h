// The records of the summary scratch files: one operation summary per summary entry (TEMP4) and one
// reach summary per REACH routing (TEMP1), in the order of their values.
#pragma once

#include <cstdint>

#include "floodrun/base/peak_kind.h"

namespace floodrun {

struct OperationSummaryRecord {
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t identifier = 0;  // cross section, or minus the structure number
    float drainageArea = 0.0f;
    int32_t rainTable = 0;
    int32_t antecedentMoisture = 0;
    float mainTimeIncrement = 0.0f;
    float startTime = 0.0f;
    float totalRainfall = 0.0f;  // of the last RUNOFF
    float stormDuration = 0.0f;  // of the last RUNOFF
    float mainPeakRate = 0.0f;
    float mainPeakTime = 0.0f;
    float mainPeakElevation = 0.0f;  // 0 when no rating elevation
    PeakKind mainPeakKind = PeakKind::Ordinary;
    float runoffVolume = 0.0f;  // watershed inches
    int32_t operation = 0;
    int32_t operationAgain = 0;
    int32_t pass = 0;  // the pass of computations the entry belongs to

    bool operator==(const OperationSummaryRecord&) const = default;
};

struct ReachSummaryRecord {
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t crossSection = 0;
    float reachLength = 0.0f;       // L, feet
    float inflowPeak = 0.0f;        // Qi
    float inflowPeakTime = 0.0f;    // Ti
    float outflowPeak = 0.0f;       // Qo
    float outflowPeakTime = 0.0f;   // To
    float combinedPeak = 0.0f;      // Qc, filled by a following ADDHYD at the same section
    float combinedPeakTime = 0.0f;  // Tc
    float baseflow = 0.0f;          // QB; -1.0 marks a triangular baseflow with zero baseflow
    float inflowVolume = 0.0f;      // Vin, inches above baseflow
    float endFlowPercent = 0.0f;    // Pt
    float mainTimeIncrement = 0.0f;
    float coefficientX = 0.0f;
    float exponentM = 0.0f;
    int32_t routingPasses = 0;
    float lengthFactor = 0.0f;         // K*
    float peakRatio = 0.0f;            // Q*
    float travelParameter = 0.0f;      // T
    float attKinCoefficient = 0.0f;    // C
    float storagePeakTravel = 0.0f;    // Ts
    float kinematicPeakTravel = 0.0f;  // Tt

    bool operator==(const ReachSummaryRecord&) const = default;
};

}  // namespace floodrun

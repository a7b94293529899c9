// Capacities of the job tables and the fixed values of the system, each written once.
// Every table of a job is sized by these; nothing grows while a job runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace floodrun {

inline constexpr int32_t MAX_SECTIONS = 200;        // cross sections 1-200
inline constexpr int32_t MAX_STRUCTURES = 99;       // structures 1-99
inline constexpr int32_t MAX_RATING_POINTS = 20;    // points of one rating table
inline constexpr int32_t MAX_RECORDS = 600;         // standard control records of a job
inline constexpr int32_t LOCATIONS = 7;             // hydrograph locations 1-7
inline constexpr int32_t MAX_POINTS = 300;          // ordinates of one hydrograph
inline constexpr int32_t RAIN_TABLES = 9;           // rain tables 1-9
inline constexpr int32_t RAIN_SLOTS = 305;          // values of one rain table
inline constexpr int32_t RAIN_BODY_RECORDS = 60;    // body records of a RAINFL table (300 values)
inline constexpr int32_t DIMHYD_SLOTS = 60;         // ordinates of the dimensionless hydrograph
inline constexpr int32_t DIMHYD_BODY_RECORDS = 11;  // body records of a DIMHYD table (55 ordinates)
inline constexpr int32_t RATING_WORK = 600;         // slots of the work table
inline constexpr int32_t CURVE_NUMBER_VALUES = 40;  // the curve number conversion table
inline constexpr int32_t SUMMARY_ALTERNATES = 100;
inline constexpr int32_t SUMMARY_STORMS = 10;
inline constexpr int32_t SUMMARY_IDENTIFIERS = 300;
inline constexpr int32_t SUMMARY_MATRIX = 16000;
inline constexpr int32_t OUTPUT_OPTIONS = 6;  // PEAK, HYD, ELEV, VOL, FILE, SUM
inline constexpr int32_t PAGE_LINES = 50;     // counted lines of a print page

// Slots of the work table where COMPUT execution puts the rating table columns an operation needs.
inline constexpr int32_t WORK_ELEVATION = 300;  // elevation in 301-320
inline constexpr int32_t WORK_DISCHARGE = 400;  // discharge in 401-420
inline constexpr int32_t WORK_THIRD = 500;      // end area or storage in 501-520

inline constexpr std::string_view VERSION_TEXT = "PC 09/83(.2)";
inline constexpr std::string_view OPERATION_NAMES = "RUNOFF  RESVOR  REACH   ADDHYD  SAVMOV  DIVERT  ENDATA  ";

// The name of operation n (1-7) as 8 characters of OPERATION_NAMES.
inline std::string_view operationName(int32_t n) {
    return (n >= 1 && n <= 7) ? OPERATION_NAMES.substr(static_cast<size_t>((n - 1) * 8), 8)
                              : std::string_view("        ");
}

}  // namespace floodrun

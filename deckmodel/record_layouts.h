// The layouts by which the records of a job deck are read: one definition for the computation
// program, the check program and the deck model, so that all three read every field in the same columns.
#pragma once

#include "layout/layout.h"

namespace deckmodel::layouts {

// The JOB record (the item at columns 4-7 identifies a PEAKS record where a JOB record is sought).
inline constexpr const auto& job = layout::compiled<"(A4,T4,A4,T11,A4,T21,A4,T31,A4,T46,A3,T51,A4,T61,A4,T1,20A4)">;
// The pass number of the JOB record, read again when columns 46-48 are not blank.
inline constexpr const auto& passNumber = layout::compiled<" (45X, I3)">;
// Both TITLE records; the second is a title only when its columns 1-4 are TITL.
inline constexpr const auto& titles = layout::compiled<" (6X,I3,1X,17A4,A2/T11,17A4,A2,T1,20A4)">;
// The file number of the first TITLE record alone.
inline constexpr const auto& titleNumber = layout::compiled<" (6X,I3)">;
// Standard control records and table headers.
inline constexpr const auto& general = layout::compiled<"(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,1X,2A4,T1,20A4)">;
// Executive control records.
inline constexpr const auto& executive =
    layout::compiled<"(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,1X,2A4,T1,20A4)">;
// Body records of XSECTN and STRUCT tables: elevation, discharge, end area or storage.
inline constexpr const auto& ratingBody = layout::compiled<"(I2,T25,3F12.2,T1,20A4)">;
// Body records of DIMHYD and RAINFL tables: five values.
inline constexpr const auto& fiveValueBody = layout::compiled<"(I2,T13,5F12.4,T1,20A4)">;
// The parameters record of a READHD group (operation number 9).
inline constexpr const auto& readhdParameters = layout::compiled<"(I2,1X,A4,A2,I2,1X,4F12.4,T1,20A4)">;
// The value records of a READHD group: five discharges.
inline constexpr const auto& readhdValues = layout::compiled<"(20A4,T1,I2,1X,A4,A2,3X,5F12.4)">;
// PEAKS records.
inline constexpr const auto& peaks = layout::compiled<"(T4,A4,T13,2(I3,I2,1X),4(A3,A3,F6.2),T1,20A4)">;

}  // namespace deckmodel::layouts

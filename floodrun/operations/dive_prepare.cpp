// DIVERT preparation in COMPUT execution: output 1 takes the ids of the operation's place, output 2
// those of the diverted-flow section, and the area fraction is held to 0-1.
#include "floodrun/operations/dive_prepare.h"

#include <cmath>

namespace floodrun {

float prepareDivert(Job& job) {
    const StandardControlRecord& op = job.operation;
    HydrographLocation& output1 = job.hydrographs.locations[op.location2];
    HydrographLocation& output2 = job.hydrographs.locations[op.location3];
    output1.crossSectionId = op.crossSection;
    output1.structureId = op.structure;
    output2.structureId = 0;
    // Rounded; a field too large for an integer names no section.
    const float rounded = op.dataField3 + 0.5f;
    output2.crossSectionId = fabsf(rounded) < 1.0e9f ? static_cast<int32_t>(rounded) : 0;
    const float fraction = op.dataField2;
    return (fraction < 0.0f || fraction > 1.0f) ? 0.0f : fraction;
}

}  // namespace floodrun

// Two-point linear interpolation, used by RESVOR between the rows of its storage-indication table.
// Given the points (x1, y1) and (x2, y2), the value at x on the line through them.
#pragma once

namespace floodrun {

// y1 + (y2 - y1) * (x - x1) / (x2 - x1), evaluated in that order. The caller keeps x1 != x2.
inline float interpolate(float y1, float x, float x1, float x2, float y2) {
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

}  // namespace floodrun

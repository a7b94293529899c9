// Two-point linear interpolation, used by RESVOR between the rows of its storage-indication table.
// Given the points (x1, y1) and (x2, y2), the value at x on the line through them.
#pragma once

namespace floodrun {

// One point of a table: x is the value looked up, y the value read from the table. Callers name the
// members (Point{.x = ..., .y = ...}), so a table's two columns cannot be swapped unseen.
struct Point {
    float x;
    float y;
};

// The value at x on the line through `from` and `to`:
// from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x), evaluated in that order.
// The caller keeps from.x != to.x.
inline float interpolate(Point from, Point to, float x) {
    return from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x);
}

}  // namespace floodrun

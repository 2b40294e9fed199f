#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Tarmavion {

/// The way a pedestrian or a car of a parking course goes: points in order, round in a loop or
/// there and back, measured along its length.
struct ParkingRoute {
    std::vector<engine::Vec3> points;
    bool loop = true;
    std::vector<float> lengths;  ///< of each segment; with `loop` the last closes back to the first
    std::vector<float> marks;    ///< distance along the route of each point
    float total = 0.0f;

    /// Fills `lengths`, `marks` and `total` from the points.
    void Measure();

    struct Spot {
        int segment = 0;
        float t = 0.0f;  ///< 0 to 1 along the segment
    };
    /// Where a distance along the route falls, on the segment reached or the last one.
    Spot Locate(float distance) const;
    /// Wrapped into [0, total] with `loop`, else clamped.
    float Bound(float distance) const;
    /// The point this far along, in the points' space.
    engine::Vec3 PointAt(float distance) const;
    /// The segment at a spot, from its start to its end.
    engine::Vec3 SegmentVector(int segment) const;
    /// Whether a move from `before` to `after` reaches the mark. A move that starts on the mark
    /// never passes it, so that a mover waiting at a stop can leave it.
    bool Passes(float mark, float before, float after) const;
};

}  // namespace Tarmavion

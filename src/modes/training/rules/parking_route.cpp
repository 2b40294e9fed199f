/*
 * Lets a mover be described by one number, its distance along a line of points. Measure must run
 * after the points change, since the other lookups rely on its lengths and total. PointAt bounds
 * the distance, finds the segment and interpolates, while Passes compares two distances with a
 * stop's mark.
 */
#include "modes/training/rules/parking_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarmavion {

using engine::Vec3;

void ParkingRoute::Measure() {
    lengths.clear();
    marks.clear();
    total = 0.0f;
    const int count = static_cast<int>(points.size());
    // A loop has one more segment, back to the start. Sides of 3, 4 and 5 give marks 0, 3, 7 and
    // total 12; left open, the total is 7.
    const int segments = count < 2 ? 0 : (loop ? count : count - 1);
    for (int i = 0; i < count; ++i) {
        marks.push_back(total);
        if (i < segments) {
            lengths.push_back(glm::distance(points[i], points[(i + 1) % count]));
            total += lengths.back();
        }
    }
    if (!loop && count >= 2) marks.back() = total;
}

ParkingRoute::Spot ParkingRoute::Locate(float distance) const {
    const int segments = static_cast<int>(lengths.size());
    int segment = 0;
    // On that loop, 8 leaves 1 on the third segment, so t is 0.2. A distance exactly at a corner
    // stays on the earlier segment with t at 1.
    while (segment < segments - 1 && distance > lengths[segment]) {
        distance -= lengths[segment];
        ++segment;
    }
    const float length = segments > 0 ? lengths[segment] : 0.0f;
    return {segment, length > 0.0f ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f};
}

float ParkingRoute::Bound(float distance) const {
    if (!loop || total <= 0.0f) return std::clamp(distance, 0.0f, std::max(total, 0.0f));
    // fmod keeps the sign, so -2 on a loop of 12 becomes 10.
    const float wrapped = std::fmod(distance, total);
    return wrapped < 0.0f ? wrapped + total : wrapped;
}

Vec3 ParkingRoute::SegmentVector(int segment) const {
    const int count = static_cast<int>(points.size());
    if (count < 2) return Vec3(0.0f);
    return points[(segment + 1) % count] - points[segment];
}

Vec3 ParkingRoute::PointAt(float distance) const {
    if (points.empty()) return Vec3(0.0f);
    if (points.size() < 2) return points.front();
    const Spot spot = Locate(Bound(distance));
    return points[spot.segment] + SegmentVector(spot.segment) * spot.t;
}

bool ParkingRoute::Passes(float mark, float before, float after) const {
    const float near = std::max(1e-6f * std::max(std::abs(before), std::abs(mark)),
                                8.0f * std::numeric_limits<float>::denorm_min());
    if (std::abs(mark - before) < near) return false;
    if (after < before) return before > mark && after <= mark;
    if (before < mark && after >= mark) return true;
    // Needs `after` before it is wrapped: on a loop of 12, a move from 11 to 15.5 reaches mark 3
    // at 15.
    return loop && after > total && after >= total + mark;
}

}  // namespace Tarmavion

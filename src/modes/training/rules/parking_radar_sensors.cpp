/*
 * Measures free space around a car with six sphere sweeps and turns each into a grade. A scan
 * places the start points from the footprint, fans the corner sweeps outward and keeps the
 * shortest distance of all six. The previous grades stay in the object, so the scan can tell its
 * caller whether the display is out of date.
 */
#include "modes/training/rules/parking_radar_sensors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modes/training/rules/parking_sensor_grades.h"

namespace Tarmavion {

using engine::Vec3;

namespace {

// Cosine and sine of CornerAngle, 32 degrees; all three must change together.
constexpr float CornerCos = 0.8480481f;
constexpr float CornerSin = 0.52991927f;

Vec3 Normalised(Vec3 v) {
    const float length = glm::length(v);
    return length < 0.00001f ? Vec3{0.0f} : v / length;
}

}  // namespace

float ParkingRadarSensors::Sweep(Career::WorldQuery& world, Vec3 origin, Vec3 direction,
                                 std::uint32_t layers, const void* subject) {
    const int count =
        world.SphereCastAll(origin, SensorRadius, direction, ParkingSensorGrades::DetectionRange,
                            layers, subject, hits);
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        // A normal steeper than 0.75 upward or downward means a surface within about 41 degrees of
        // level.
        const Career::GroundHit& hit = hits[static_cast<std::size_t>(i)];
        // Floors, kerbs seen from above and ceilings are no obstacles.
        if (hit.ofSubject || !hit.hasCollider || std::abs(hit.normal.y) > 0.75f) continue;
        best = std::min(best, hit.distance);
    }
    return best;
}

bool ParkingRadarSensors::Scan(Career::WorldQuery& world, const engine::Mat4& carToWorld,
                               const engine::Bounds& footprint, std::uint32_t layers,
                               const void* subject) {
    const Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward = Vec3(carToWorld[2]);
    // The heading is flattened, so a car pitched on a ramp still sweeps level instead of into the
    // ground or the sky.
    forward = Normalised(forward - up * glm::dot(forward, up));
    const Vec3 right = glm::cross(up, forward);
    const Vec3& c = footprint.center;
    const Vec3& e = footprint.extents;
    // The sphere's centre starts 0.24 above the footprint's underside, which leaves 0.10 below its
    // 0.14 radius.
    const float height = c.y - e.y + 0.24f;

    bool changed = false;
    nearest = std::numeric_limits<float>::infinity();
    for (int lane = 0; lane < 3; ++lane) {
        // Lanes 0, 1 and 2 become -1, 0 and 1: left, centre and right, with the outer ones at 80
        // percent of the half width.
        const float side = static_cast<float>(lane - 1);
        const float x = c.x + e.x * side * 0.8f;
        const Vec3 frontOrigin = Vec3(carToWorld * engine::Vec4(x, height, c.z + e.z - 0.08f, 1));
        const Vec3 rearOrigin = Vec3(carToWorld * engine::Vec4(x, height, c.z - e.z + 0.08f, 1));
        Vec3 ahead = forward, behind = -forward;
        if (lane != 1) {
            ahead = Normalised(forward * CornerCos + right * side * CornerSin);
            behind = Normalised(right * side * CornerSin - forward * CornerCos);
        }
        const float toFront = Sweep(world, frontOrigin, ahead, layers, subject);
        const float toRear = Sweep(world, rearOrigin, behind, layers, subject);
        nearest = std::min({nearest, toFront, toRear});
        const int frontLevel = ParkingSensorGrades::Level(toFront);
        const int rearLevel = ParkingSensorGrades::Level(toRear);
        // Compared before the new grades are stored; a change in distance alone does not count.
        changed |= frontLevel != front[lane] || rearLevel != rear[lane];
        front[lane] = frontLevel;
        rear[lane] = rearLevel;
    }
    return changed;
}

}  // namespace Tarmavion

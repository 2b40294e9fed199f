/*
 * Checks the rules behind the parking aids with plain numbers and no scene: sensor grades and
 * beeps, the bay marker, the gate cycle, the level grid and the radar. The first four work on
 * distances, times or counts and are probed at thresholds and midpoints. The radar needs a world
 * to cast into, so WallAhead answers its sphere casts with a wall that the test moves. Grades are
 * kept from one scan to the next, so the order of scans counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modes/training/rules/parking_gate_cycle.h"
#include "modes/training/rules/parking_marker_pose.h"
#include "modes/training/rules/parking_radar_sensors.h"
#include "modes/training/rules/parking_sensor_grades.h"
#include "modes/training/rules/training_grid_layout.h"

namespace Tarmavion {
namespace {

using engine::Vec3;

TEST(ParkingSensorGradesTest, GradesAndBeepsByDistance) {
    EXPECT_EQ(ParkingSensorGrades::Level(0.6f), 3);
    EXPECT_EQ(ParkingSensorGrades::Level(1.5f), 2);
    EXPECT_EQ(ParkingSensorGrades::Level(2.9f), 1);
    EXPECT_EQ(ParkingSensorGrades::Level(3.1f), 0);
    EXPECT_EQ(ParkingSensorGrades::Level(std::numeric_limits<float>::infinity()), 0);

    EXPECT_TRUE(ParkingSensorGrades::Continuous(0.35f));
    EXPECT_FLOAT_EQ(ParkingSensorGrades::BeepInterval(0.35f), 0.0f);
    // 1.675 m is halfway between 0.35 and 3.0 m. 0.435 s here and 0.75 s at the far end fit a
    // straight line that starts at 0.12 s.
    EXPECT_NEAR(ParkingSensorGrades::BeepInterval(1.675f), 0.435f, 1e-5f);
    EXPECT_FLOAT_EQ(ParkingSensorGrades::BeepInterval(3.0f), 0.75f);
    // Zero stands for both a steady tone and silence out of range, so a caller needs Continuous()
    // to tell them apart.
    EXPECT_FLOAT_EQ(ParkingSensorGrades::BeepInterval(3.01f), 0.0f);
}

TEST(ParkingMarkerPoseTest, GrowsAndRisesFromNearToFar) {
    const Vec3 bay{10.0f, 0.0f, 5.0f};
    // Farness takes the squared distance: 0 at 18 m and nearer, 1 at 70 m.
    EXPECT_FLOAT_EQ(ParkingMarkerPose::Farness(18.0f * 18.0f), 0.0f);
    EXPECT_FLOAT_EQ(ParkingMarkerPose::ScaleFactor(ParkingMarkerPose::Farness(100.0f)), 1.0f);
    EXPECT_EQ(ParkingMarkerPose::Position(bay, 0.0f, 2.3f, 0.0f), (Vec3{10.0f, 2.3f, 5.0f}));
    const float far = ParkingMarkerPose::Farness(70.0f * 70.0f);
    EXPECT_FLOAT_EQ(far, 1.0f);
    EXPECT_FLOAT_EQ(ParkingMarkerPose::ScaleFactor(far), 3.0f);
    EXPECT_FLOAT_EQ(ParkingMarkerPose::Position(bay, far, 2.3f, 0.1f).y, 1.8f + 2.3f + 0.1f);
}

TEST(ParkingGateCycleTest, ShutOpeningOpenClosingOverOneCycle) {
    ParkingGateCycle gate;  // 3.5 shut, 1.2 opening, 3 open, 1.2 closing
    EXPECT_FLOAT_EQ(gate.Length(), 8.9f);
    EXPECT_FLOAT_EQ(gate.Openness(3.4), 0.0f);
    // 3.5 s shut plus half of the 1.2 s opening. At 3.8 s a quarter of the opening has passed,
    // where an even slide would stand at 0.25.
    EXPECT_NEAR(gate.Openness(4.1), 0.5f, 1e-4f);
    EXPECT_GT(gate.Openness(3.8), 0.0f);
    EXPECT_LT(gate.Openness(3.8), 0.25f);  // eased, so slower than linear at first
    EXPECT_FLOAT_EQ(gate.Openness(6.0), 1.0f);
    // Closing starts at 3.5 + 1.2 + 3 = 7.7 s, so 8.3 s is halfway down. The next check wraps
    // round to 1.0 s into a new cycle.
    EXPECT_NEAR(gate.Openness(8.3), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(gate.Openness(8.9 + 1.0), 0.0f);
    gate.phase = 4.1f;
    EXPECT_NEAR(gate.Openness(0.0), 0.5f, 1e-4f);
}

TEST(TrainingGridLayoutTest, RowsAreEvenAndFewLevelsAreCentred) {
    struct Case {
        int levels, rows, perRow;
        bool authored;
    } cases[] = {{20, 4, 5, true}, {7, 2, 4, false}, {12, 3, 4, true}, {6, 2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        const auto layout = TrainingGridLayout::For(c.levels, 20);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.perRow, c.perRow);
        EXPECT_EQ(layout.authoredRect, c.authored);
    }
    const auto six = TrainingGridLayout::For(6, 20);
    EXPECT_NEAR(six.anchorMin.x, 0.2f, 1e-5f);
    EXPECT_NEAR(six.anchorMin.y, 0.24f, 1e-5f);
    EXPECT_NEAR(six.anchorMax.x, 0.8f, 1e-5f);
    EXPECT_NEAR(six.anchorMax.y, 0.76f, 1e-5f);
    // A used tile divides by this layout's row length, 3 / 3 = 1; a tile past the six levels
    // divides by five, 12 / 5 = 2.
    EXPECT_EQ(six.RowOf(3, 6), 1);
    EXPECT_EQ(six.RowOf(12, 6), 2);  // unused tiles keep rows of five
    EXPECT_TRUE(TrainingGridLayout::For(3, 3).authoredRect);
}

/// One wall across the way ahead of the car, plus the car's own body and the floor.
class WallAhead final : public Career::WorldQuery {
public:
    float wallZ = 0.0f;

    int RaycastAll(Vec3, Vec3, float, std::uint32_t, std::span<Career::GroundHit>) override {
        return 0;
    }
    int OverlapSphere(Vec3, float, std::uint32_t, const void*,
                      std::span<Career::GroundHit>) override {
        return 0;
    }
    // Reports up to three hits, so the span needs room for three. The car's body and the road come
    // at 0 and 0.3 m, and the radar must pass over both to find the wall.
    int SphereCastAll(Vec3 origin, float, Vec3 direction, float distance, std::uint32_t,
                      const void*, std::span<Career::GroundHit> hits) override {
        int count = 0;
        hits[count++] = {origin, {0, 0, -1}, 0.0f, true, true, false, true};  // own body
        hits[count++] = {origin, {0, 1, 0}, 0.3f, true};                      // the road
        if (direction.z > 0.0f) {
            // Length along a slanted cast: a wall 1 m ahead is 1.25 m away when direction.z is
            // 0.8.
            const float along = (wallZ - origin.z) / direction.z;
            if (along >= 0.0f && along <= distance) hits[count++] = {{}, {0, 0, -1}, along, true};
        }
        return count;
    }
};

TEST(ParkingRadarSensorsTest, GradesTheLanesByTheWallAheadOnly) {
    WallAhead world;
    ParkingRadarSensors radar;
    const engine::Bounds footprint{{0.0f, 0.7f, 0.0f}, {0.9f, 0.7f, 2.2f}};
    // Distances count from 0.08 m inside the front face of the footprint, which lies 2.2 m ahead
    // of its centre.
    const float bumper = 2.2f - 0.08f;
    struct Case {
        float gap;
        int centre;
    } cases[] = {{0.59f, 3}, {1.49f, 2}, {2.9f, 1}, {3.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        world.wallZ = bumper + c.gap;
        radar.Scan(world, engine::Mat4{1.0f}, footprint, ~0u, nullptr);
        EXPECT_EQ(radar.front[1], c.centre);
        EXPECT_EQ(radar.rear, (std::array<int, 3>{0, 0, 0}));
    }
    world.wallZ = bumper + 1.0f;
    // Scan tells whether the grades changed: the last row left the centre at 0 and 1.0 m gives 2,
    // while the second scan finds the same world.
    EXPECT_TRUE(radar.Scan(world, engine::Mat4{1.0f}, footprint, ~0u, nullptr));
    EXPECT_FALSE(radar.Scan(world, engine::Mat4{1.0f}, footprint, ~0u, nullptr));
    EXPECT_NEAR(radar.nearest, 1.0f, 1e-4f);
    EXPECT_GE(radar.front[0], 1);  // the corners see the wall at a slant, farther off
}

}  // namespace
}  // namespace Tarmavion

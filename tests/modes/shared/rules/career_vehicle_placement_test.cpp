/*
 * Places a car at a marker over made-up ground and checks the height it ends up at. The placement
 * sends one ray down per wheel through FakeWorld, drops hits that are not ground, and lifts the
 * pose until the tyres are clear. Each test sets the ground callback before asking for a pose.
 * Failure is reported by the return value, and the pose then equals the marker.
 */
#include "modes/shared/rules/career_vehicle_placement.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tarmavion::Career {
namespace {

using engine::Vec3;

/// Ground made of a callback: what the ray from above a point meets.
class FakeWorld final : public WorldQuery {
public:
    // Must be set before the first ray, because calling an empty std::function throws.
    std::function<std::vector<GroundHit>(Vec3 origin)> ground;
    int rays = 0;

    int RaycastAll(Vec3 origin, Vec3, float distance, std::uint32_t,
                   std::span<GroundHit> hits) override {
        ++rays;
        EXPECT_FLOAT_EQ(distance, 6.0f);
        int count = 0;
        for (const GroundHit& hit : ground(origin)) {
            // Stops at the caller's buffer and returns the number written. A count equal to the
            // buffer size is therefore the only sign that hits may have been cut off.
            if (count == static_cast<int>(hits.size())) break;
            hits[count++] = hit;
        }
        return count;
    }
    // Overlaps and sphere casts find nothing, so rays alone decide the results here.
    int OverlapSphere(Vec3, float, std::uint32_t, const void*, std::span<GroundHit>) override {
        return 0;
    }
    int SphereCastAll(Vec3, float, Vec3, float, std::uint32_t, const void*,
                      std::span<GroundHit>) override {
        return 0;
    }
};

// The distance is worked out from the ray's own origin, which keeps it in agreement with the hit
// point.
GroundHit Road(float height, Vec3 origin) {
    return {{origin.x, height, origin.z}, {0, 1, 0}, origin.y - height, true};
}

// Each entry is a bottom point and a radius, so the tyres reach 0.3 + 0.35 = 0.65 below the pivot.
const std::vector<CareerVehiclePlacement::Wheel> FourWheels = {{{-0.8f, -0.3f, 1.3f}, 0.35f},
                                                               {{0.8f, -0.3f, 1.3f}, 0.35f},
                                                               {{-0.8f, -0.3f, -1.3f}, 0.35f},
                                                               {{0.8f, -0.3f, -1.3f}, 0.35f}};

TEST(CareerVehiclePlacement, RaisesTheCarUntilEveryTyreClearsTheGround) {
    FakeWorld world;
    // A kerb under the front wheels.
    world.ground = [](Vec3 o) { return std::vector{Road(o.z > 0 ? 0.3f : 0.0f, o)}; };
    CareerVehiclePlacement placement(FourWheels, world);
    const engine::Pose marker{{10, 0, 20}, {}};
    engine::Pose pose;
    ASSERT_TRUE(placement.TryGetPose(&marker, pose, ~0u));
    // 0.3 ground + 0.65 from pivot to tyre bottom + 0.15 clearance.
    EXPECT_NEAR(pose.position.y, 1.1f, 1e-5f);
    EXPECT_EQ(pose.position.x, 10.0f);
    EXPECT_EQ(world.rays, 4);

    // Over a high marker the car never goes below the marker.
    const engine::Pose high{{0, 5, 0}, {}};
    // The ground asks for a height of only 1.1, so the marker's 5 stands.
    ASSERT_TRUE(placement.TryGetPose(&high, pose, ~0u));
    EXPECT_EQ(pose.position.y, 5.0f);
}

TEST(CareerVehiclePlacement, SkipsCarsWalkersAndWallsAndFailsWithoutGround) {
    FakeWorld world;
    // The three false hits all lie above the road, so accepting one would show in the result: the
    // car roof at 0.9 would give 1.7 where the road gives 0.65 + 0.15 = 0.8.
    world.ground = [](Vec3 o) {
        GroundHit car = Road(0.9f, o);
        car.onBody = true;
        GroundHit walker = Road(1.0f, o);
        walker.character = true;
        GroundHit wall = Road(1.2f, o);
        // An upward part of 0.4 is too steep to count as ground.
        wall.normal = {0.9f, 0.4f, 0.0f};
        return std::vector{car, walker, wall, Road(0.0f, o)};
    };
    CareerVehiclePlacement placement(FourWheels, world);
    const engine::Pose marker{{0, 0, 0}, {}};
    engine::Pose pose;
    ASSERT_TRUE(placement.TryGetPose(&marker, pose, ~0u));
    EXPECT_NEAR(pose.position.y, 0.8f, 1e-5f);

    world.ground = [](Vec3 o) {
        GroundHit wall = Road(0.0f, o);
        wall.normal = {0.0f, 0.3f, 0.95f};
        return std::vector{wall};
    };
    EXPECT_FALSE(placement.TryGetPose(&marker, pose, ~0u));
    // The pose still held 0.8 from the earlier success; a failed call overwrites it with the
    // marker.
    EXPECT_EQ(pose, marker);

    // A ray that fills the whole buffer may have missed the road behind.
    world.ground = [](Vec3 o) { return std::vector<GroundHit>(16, Road(0.0f, o)); };
    EXPECT_FALSE(placement.TryGetPose(&marker, pose, ~0u));
    EXPECT_FALSE(placement.TryGetPose(nullptr, pose, ~0u));
}

TEST(CareerVehiclePlacement, ACarWithoutWheelsRestsOnABareWheelBelowItsPivot) {
    FakeWorld world;
    world.ground = [](Vec3 o) { return std::vector{Road(0.0f, o)}; };
    // An empty list is replaced by one default wheel, which reaches 0.8 below the pivot: 0.8 +
    // 0.15 clearance = 0.95.
    CareerVehiclePlacement bare(std::vector<CareerVehiclePlacement::Wheel>{}, world);
    ASSERT_EQ(bare.Wheels()->size(), 1u);
    const engine::Pose marker{{0, 0, 0}, {}};
    engine::Pose pose;
    ASSERT_TRUE(bare.TryGetPose(&marker, pose, ~0u));
    EXPECT_NEAR(pose.position.y, 0.95f, 1e-5f);

    // No list at all makes the placement fail, unlike the empty list above.
    CareerVehiclePlacement none(std::nullopt, world);
    EXPECT_FALSE(none.TryGetPose(&marker, pose, ~0u));
}

}  // namespace
}  // namespace Tarmavion::Career

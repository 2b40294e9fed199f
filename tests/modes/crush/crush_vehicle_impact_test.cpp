#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_collision_proxy.h"
#include "modes/crush/crush_impact_camera.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_vehicle_impact.h"
#include "support/test_car.h"

#include "crush_ground_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// A 1500 kg car coasting along +z at 15 m/s towards a wall of eight 50 kg blocks at 20 m.
class CrushVehicleImpactTest : public CrushGroundTest {
protected:
    CrushVehicleImpactTest() {
        // The course stays inactive until the level knows the wall and the wall knows its blocks,
        // then all wake up together.
        Object& course = Object::Create("Course");
        course.SetActive(false);
        level = &course.Add<CrushLevel>();
        Object& wall = course.AddChild("Wall", {0, 0, 20});
        for (int i = 0; i < 8; ++i) {
            // Four columns and two rows: i / 4 is a whole-number division, so blocks 0 to 3 stand
            // at 0.5 m and 4 to 7 at 1.5 m. At 0.98 m wide they keep 2 cm between them and do not
            // push each other apart when released.
            Object& block = wall.AddChild("Block", {(i % 4) - 1.5f, 0.5f + (i / 4), 0});
            block.Add<BoxCollider>(Vec3(0.98f));
            block.Add<RigidBody>(50.0f).SetKinematic(true);
        }
        structure = &wall.Add<CrushBreakable>();
        structure->CollectPhysicsParts();
        level->structures.emplace_back(*structure);
        course.SetActive(true);
    }

    CrushLevel* level = nullptr;
    CrushBreakable* structure = nullptr;
};

TEST_F(CrushVehicleImpactTest, TheCarPloughsThroughLosingAtMostTheCapInOneHit) {
    support::TestCar car;
    CrushVehicleImpact& impact = car.object.Add<CrushVehicleImpact>();
    CrushImpactCamera& camera = Object::Create("Camera").Add<CrushImpactCamera>();
    impact.BindCamera(&camera);
    impact.Bind(level);
    ASSERT_NE(impact.Proxy(), nullptr);
    EXPECT_TRUE(Layers::Contains(car.body.ExcludedLayers(), CrushDestructionLayer));
    car.body.SetVelocity({0, 0, 15});

    float slowest = 15, fastestDrop = 0, previous = 15;
    bool kicked = false;
    // Three seconds, in which the car would cover 45 m unhindered. Sampling after each step makes
    // the largest drop that of one step, and catches the kick, which is over in a fraction of a
    // second.
    for (int i = 0; i < 150; ++i) {
        Frames();
        const float speed = car.body.Velocity().z;
        fastestDrop = std::max(fastestDrop, previous - speed);
        slowest = std::min(slowest, speed);
        previous = speed;
        kicked |= camera.Strength() > 0;
    }
    EXPECT_TRUE(structure->Released());
    EXPECT_TRUE(kicked);
    EXPECT_LE(fastestDrop, 2.45f);
    EXPECT_GT(slowest, 6.0f);  // slowed by hits, never stopped as by a wall
    EXPECT_GT(car.body.Position().z, 30);
    int destruction = 0, down = 0;
    level->Measure(destruction, down);
    // At least half of the wall has to count as destroyed, not merely released.
    EXPECT_GE(destruction, 50);
    // A block lying flat has its centre at 0.49 m, so one below 0.2 m would have sunk into the
    // ground.
    for (const Ref<RigidBody>& block : structure->bodies) EXPECT_GT(block->Position().y, 0.2f);
}

TEST_F(CrushVehicleImpactTest, UnbindingAndDestroyingPutTheCarBack) {
    support::TestCar car;
    CrushVehicleImpact& impact = car.object.Add<CrushVehicleImpact>();
    impact.Bind(level);
    const Ref<CrushCollisionProxy> proxy = impact.Proxy();
    impact.Bind(nullptr);
    EXPECT_TRUE(proxy);
    impact.Destroy();
    Frames();
    EXPECT_FALSE(proxy);
    EXPECT_EQ(car.body.ExcludedLayers(), 0u);
    // The wheels are checked apart from the body, since they have exclusions of their own to be
    // put back.
    EXPECT_EQ(car.wheels[0]->ExcludedLayers(), 0u);
}

/// Blocks released by the car's stand-in while they stand under the car, where its shortest way
/// out of them is down into the ground.
class CrushDebrisUnderTheCar : public CrushGroundTest {
protected:
    /// A block of `height` under the middle of a car, which the car's first step releases.
    RigidBody& ReleaseUnder(support::TestCar& car, float height) {
        Object& course = Object::Create("Course");
        course.SetActive(false);
        CrushLevel& level = course.Add<CrushLevel>();
        // Half its height up, so the block stands exactly on the ground.
        Object& block = course.AddChild("Block", {0, height / 2, 0});
        block.Add<BoxCollider>(Vec3(0.5f, height, 0.5f));
        RigidBody& body = block.Add<RigidBody>(15.0f);
        body.SetKinematic(true);
        // Sits on the course itself; it finds the block among the children, which therefore has to
        // be complete by now.
        CrushBreakable& heap = course.Add<CrushBreakable>();
        heap.CollectPhysicsParts();
        level.structures.emplace_back(heap);
        course.SetActive(true);
        car.object.Add<CrushVehicleImpact>().Bind(&level);
        Frames();
        // Not an ASSERT, which would return without a value and so cannot be used in a function
        // that returns a reference.
        EXPECT_TRUE(heap.Released());
        return body;
    }
};

TEST_F(CrushDebrisUnderTheCar, IsPushedOutSidewaysNeverThroughTheGround) {
    for (const float height : {0.45f, 0.6f}) {
        for (const float speed : {0.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << height << " m high, car at " << speed << " m/s");
            support::TestCar car({{0, 0, -0.5f}, {}});
            RigidBody& block = ReleaseUnder(car, height);
            const Collider& shape = *block.Owner().Get<BoxCollider>();
            // Set after the release, so the block comes free in the same way at both speeds and
            // only the pushing out differs.
            car.body.SetVelocity({0, 0, speed});
            // The ground is at height 0, so this follows how far the block's underside ever goes
            // below it, even if it comes up again later.
            float deepest = 0;
            for (int i = 0; i < 100; ++i) {
                Frames();
                deepest = std::min(deepest, shape.WorldBounds().Min().y);
            }
            EXPECT_GT(deepest, -0.1f);  // dented into the paving for a step at most
            EXPECT_GT(shape.WorldBounds().Min().y, -0.02f);
            // Sideways is along x, and either side will do. Being off to the side shows that the
            // block did not just stay put under a standing car.
            EXPECT_GT(std::abs(block.Position().x - car.body.Position().x), 0.9f);
            // The four runs share one world, so this car has to be gone before the next is
            // created; the frame completes its removal.
            car.object.Destroy();
            Frames();
        }
    }
}

}  // namespace
}  // namespace Tarmavion

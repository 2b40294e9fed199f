/*
 * Builds cars from real colliders in a test world and compares what is read from them with sizes
 * worked out by hand. Measure turns solid boxes into a footprint, and ReadPlacementWheels turns
 * wheel colliders into points in the car's axes. MakePlacement then uses such wheels to set the
 * car on real ground.
 */
#include "modes/shared/parking_vehicle_footprint.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "modes/shared/physics_world_query.h"
#include "support/world_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

class CarShapes : public support::WorldTest {
protected:
    static Object& At(Vec3 position, Quat rotation = {}) {
        Object& object = Object::Create("Thing");
        object.SetWorldPose({position, rotation});
        return object;
    }

    // The car stands off the origin and turned by 90 degrees, so a reading taken in world axes
    // would swap width and length and fail.
    Object& car = At({3, 0, 4}, AngleAxis(90.0f, Axis::Up));
};

TEST_F(CarShapes, TheFootprintHoldsTheBodysSolidBoxesOnly) {
    RigidBody& body = car.Add<RigidBody>();
    car.Add<BoxCollider>(Vec3(2, 1, 4), Vec3(0, 0.5f, 0));
    // The roof spans 1.0 to 1.4 and the body 0 to 1, so together they reach 1.4, with centre and
    // half height both 0.7.
    Object& roof = car.AddChild("Roof", {0, 1.2f, -0.5f});
    roof.Add<BoxCollider>(Vec3(1.6f, 0.4f, 2));
    roof.SetActive(false);  // still counted: a car may hide parts of itself
    // If this trigger counted, the half width would grow from 1 to 4.5.
    car.Add<BoxCollider>(Vec3(9)).SetTrigger(true);
    car.AddChild("Wheel", {1, 0, 1.3f}).Add<WheelCollider>();

    const Bounds box = ParkingVehicleFootprint::Measure(car, &body);
    EXPECT_NEAR(box.center.y, 0.7f, 1e-5f);
    EXPECT_NEAR(box.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.extents.y, 0.7f, 1e-5f);
    EXPECT_NEAR(box.extents.z, 2.0f, 1e-5f);

    Object& bare = At({});
    const Bounds fallback = ParkingVehicleFootprint::Measure(bare, nullptr);
    EXPECT_EQ(fallback.extents, Vec3(1.1f, 0.8f, 2.6f));
}

TEST_F(CarShapes, WheelsAreReadInTheCarsOwnAxes) {
    Object& wheel = car.AddChild("Wheel", {0.8f, 0, 1.3f});
    // The bottom point lies one suspension length below the wheel's pivot, hence -0.25; the tyre
    // radius is not included.
    wheel.Add<WheelCollider>().suspensionDistance = 0.25f;
    car.AddChild("Off").Add<WheelCollider>().SetEnabled(false);

    const auto wheels = ReadPlacementWheels(&car);
    ASSERT_EQ(wheels->size(), 1u);
    EXPECT_NEAR((*wheels)[0].bottom.x, 0.8f, 1e-5f);
    EXPECT_NEAR((*wheels)[0].bottom.y, -0.25f, 1e-5f);
    EXPECT_NEAR((*wheels)[0].bottom.z, 1.3f, 1e-5f);
    // A null car gives no list at all, which differs from an empty list.
    EXPECT_FALSE(ReadPlacementWheels(nullptr));
}

TEST_F(CarShapes, PlacementFindsTheStaticGroundUnderTheMarker) {
    // A slab 1 thick centred at -0.5 has its top at height 0.
    At({0, -0.5f, 0}).Add<BoxCollider>(Vec3(100, 1, 100));
    Object& wheel = car.AddChild("Wheel", {0.8f, 0, 1.3f});
    wheel.Add<WheelCollider>().radius = 0.3f;
    CareerVehiclePlacement placement = MakePlacement(&car);
    const Pose marker{{5, 0, 5}, {}};
    Pose pose;
    ASSERT_TRUE(placement.TryGetPose(&marker, pose, DefaultRaycastLayers));
    // Tyre bottom 0.2 + 0.3 below the pivot, kept 0.15 clear.
    EXPECT_NEAR(pose.position.y, 0.65f, 1e-4f);
}

}  // namespace
}  // namespace Tarmavion::Career

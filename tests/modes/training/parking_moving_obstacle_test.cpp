#include "modes/training/parking_moving_obstacle.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class CourseGate : public support::WorldTest {};

TEST_F(CourseGate, ASlidingGateMovesItsBodyWithTheClockUnderItsParent) {
    Object& course = Object::Create("Course");
    course.SetWorldPose({{10, 0, 0}, AngleAxis(90.0f, Axis::Up)});
    Object& gate = course.AddChild("Gate");
    gate.Add<RigidBody>();
    gate.Add<BoxCollider>(Vec3(4, 1, 0.2f));
    gate.AddWith<ParkingMovingObstacle>([](ParkingMovingObstacle& obstacle) {
        obstacle.Configure(false, 0.0f, {0, 0, 3}, 3.5f, 3.0f, 1.2f, 4.1f);  // starts half open
    });
    Frames(2);
    EXPECT_TRUE(gate.Get<RigidBody>()->IsKinematic());
    // Half of the 3 m slide along the course's turned z axis, which points along world x.
    const Vec3 start = gate.Get<RigidBody>()->Position();
    EXPECT_NEAR(start.x, 11.5f, 0.2f);
    EXPECT_NEAR(start.z, 0.0f, 1e-3f);

    Advance(3.0);  // well into the open time
    EXPECT_NEAR(gate.Get<RigidBody>()->Position().x, 13.0f, 1e-3f);
}

TEST_F(CourseGate, ASwingingBarrierTurnsAboutItsOwnX) {
    Object& barrier = Object::Create("Barrier");
    ParkingMovingObstacle& obstacle = barrier.Add<ParkingMovingObstacle>();
    const Pose open = obstacle.LocalPoseAt(1.0f);
    const Vec3 arm = open.rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(arm.y, 1.0f, 0.01f);  // -85 degrees about x lifts the arm almost upright
    EXPECT_EQ(obstacle.LocalPoseAt(0.0f).rotation, Quat{});
}

}  // namespace
}  // namespace Tarmavion

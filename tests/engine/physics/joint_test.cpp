/*
 * Drives joints through locked, limited, free and broken states and checks where the joined bodies
 * end up. Each test places bodies, adds a joint to one of them, sets connectedBody or leaves the
 * joint tied to the world, and advances time before measuring. Joint settings are changed between
 * advances, so the tests also cover a joint that is altered while in use.
 */
#include "engine/physics/joint.h"

#include "physics_test.h"

namespace engine {
namespace {

using Joints = PhysicsTest;

TEST_F(Joints, APanelIsLockedThenFlapsThenFallsOff) {
    // Frames of 1/60 s do not line up with steps of 0.02 s, so the interpolated panel is drawn
    // between steps while its joint holds it to the car.
    frameSeconds = 1.0 / 60;
    Ground();
    support::TestCar car;
    Object& hood = car.object.AddChild("Hood", {0, 1.4f, 1.5f});
    hood.Add<BoxCollider>(Vec3(1.4f, 0.05f, 1));
    RigidBody& panel = hood.Add<RigidBody>(35.0f);
    panel.SetInterpolated(true);
    ConfigurableJoint& hinge = hood.Add<ConfigurableJoint>();
    hinge.connectedBody = car.body;
    // The panel is 1 m long, so this puts the hinge on its rear edge, at z = 1 in the car's space.
    // The angular limits have no effect until angularXMotion becomes Limited.
    hinge.anchor = {0, 0, -0.5f};
    hinge.lowAngularXLimit.limit = -60;
    hinge.highAngularXLimit.limit = 10;

    car.Drive(1000);
    car.Steer(4);
    Advance(6);
    EXPECT_THAT(hood.LocalPosition(), IsNear(Vec3(0, 1.4f, 1.5f), 0.01f));
    EXPECT_LT(Angle(hood.LocalRotation(), Quat()), 1);

    hinge.angularXMotion = JointMotion::Limited;
    Advance(1);
    EXPECT_LT(Angle(hood.LocalRotation(), Euler(10, 0, 0)), 1);
    for (int i = 0; i < 60; ++i) {
        // The panel's weight turns it down with roughly 35 * 9.8 * 0.5 = 170 N m, so 400 N m lifts
        // it to the -60 limit. The torque is added again for each frame.
        panel.AddRelativeTorque({-400, 0, 0});
        Frames();
    }
    EXPECT_LT(Angle(hood.LocalRotation(), Euler(-60, 0, 0)), 4);

    hinge.Destroy();
    panel.AddForce({0, 5, 10}, ForceMode::VelocityChange);
    Advance(3);
    EXPECT_LT(hood.Position().y, 0.8f);
    EXPECT_GT(Distance(hood.Position(), car.object.Position()), 5);
}

TEST_F(Joints, AFreeAxisTurnsAllTheWayRound) {
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 place(axis * 5, 0, 0);
        RigidBody& body = Crate(place);
        ConfigurableJoint& joint = body.Owner().Add<ConfigurableJoint>();
        *std::array{&joint.angularXMotion, &joint.angularYMotion, &joint.angularZMotion}[axis] =
            JointMotion::Free;
        body.SetAngularDamping(0);
        // The body starts turning about all three axes; the two locked ones must lose their spin
        // while the free one keeps its 3 rad/s. With no connected body the joint also holds the
        // crate in place against gravity.
        body.SetAngularVelocity(Vec3(3));
        Advance(5);
        Vec3 spin;
        spin[axis] = 3;
        EXPECT_THAT(body.AngularVelocity(), IsNear(spin, 0.05f));
        EXPECT_THAT(body.Position(), IsNear(place, 1e-3f));
    }
}

TEST_F(Joints, AHeavyTrailerFollowsItsHitchUntilItIsLetGo) {
    Ground();
    support::TestCar car, trailer({{0, 0, -5.5f}});
    trailer.body.SetMass(5000);
    for (WheelCollider* wheel : trailer.wheels) {
        // Moves each wheel to 0.4 of its distance along z from the trailer's origin, since z -
        // 0.6z = 0.4z.
        wheel->center.z = -0.6f * wheel->Owner().LocalPosition().z;
    }
    ConfigurableJoint& hitch = trailer.object.Add<ConfigurableJoint>();
    hitch.connectedBody = car.body;
    // The trailer starts at z = -5.5, so the anchor lies at -5.5 + 3 = -2.5, the same point that
    // is measured on the car below.
    hitch.anchor = {0, 0.5f, 3};
    hitch.angularXMotion = hitch.angularYMotion = JointMotion::Free;
    car.Drive(900);
    car.Steer(8);
    Advance(12);
    EXPECT_GT(Length(trailer.body.Velocity()), 3);
    EXPECT_THAT(trailer.object.TransformPoint(hitch.anchor),
                IsNear(car.object.TransformPoint({0, 0.5f, -2.5f}), 0.02f));

    hitch.connectedBody = nullptr;
    // Without a connected body the joint would tie the trailer to the world, so its motions have
    // to be freed as well.
    hitch.SetAllMotions(JointMotion::Free);
    Advance(3);
    EXPECT_GT(Distance(trailer.object.Position(), car.object.Position()), 8);
}

TEST_F(Joints, AFixedJointGoesSlackWithItsOtherBody) {
    RigidBody &hook = Crate({0, 10, 0}), &load = Crate({0.5f, 9.5f, 0});
    hook.SetKinematic(true);
    // The two crates overlap by half their width, so the load keeps its offset only if the joint
    // outweighs any push between them.
    load.Owner().Add<FixedJoint>().connectedBody = hook;
    Advance(2);
    EXPECT_TRUE(load.IsSleeping());
    // Moving the hook has to wake the sleeping load, which then rises by the same 0.1.
    hook.MovePosition({0, 10.1f, 0});
    Advance(1);
    EXPECT_THAT(load.Position(), IsNear(Vec3(0.5f, 9.6f, 0), 2e-3f));

    hook.Owner().Destroy();
    Advance(1);
    EXPECT_LT(load.Position().y, 6);
}

}  // namespace
}  // namespace engine

/*
 * Checks the motion of rigid bodies: forces, damping, constraints, resting, sleep, fast hits,
 * interpolation and kinematic moves. The tests set a body going, run frames and compare the result
 * with simple mechanics. Weightless takes gravity out where it would blur the numbers. Two tests
 * change the fixture's usual pace or input on purpose: one uses frames shorter than a step, the
 * other feeds in values that are not finite.
 */
#include "engine/physics/joint.h"
#include "physics_test.h"

namespace engine {
namespace {

using Bodies = PhysicsTest;

// Returns the body it was given, so it can wrap Crate inside a declaration.
RigidBody& Weightless(RigidBody& body) {
    body.SetUseGravity(false);
    return body;
}

TEST_F(Bodies, EachForceModeGivesItsSpeed) {
    // For 100 on a mass of 10 and a step of 0.02 s: 100 / 10 * 0.02 = 0.2 as a force, 100 * 0.02 =
    // 2 as an acceleration, 100 / 10 = 10 as an impulse and 100 as a direct change.
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 0.2f},
                                                 {ForceMode::Acceleration, 2},
                                                 {ForceMode::Impulse, 10},
                                                 {ForceMode::VelocityChange, 100}};
    for (const auto& [mode, speed] : cases) {
        RigidBody& body = Weightless(Crate({0, speed * 10, 0}));
        body.AddForce({100, 0, 0}, mode);
        // The second step shows that a force acts for one step only; if it were kept, the first
        // two speeds would double.
        Frames(2);
        EXPECT_NEAR(body.Velocity().x, speed, 1e-4f);
    }
}

TEST_F(Bodies, SpinIsDampedPerSecondCappedAndConstrained) {
    RigidBody& body = Weightless(Crate({}, 6));
    body.SetRotation(Euler(0, 90, 0));
    // A unit cube of mass 6 has a moment of inertia of 6 / 6 = 1, so an impulse of 2 gives 2
    // rad/s. The quarter turn about y carries the local z axis onto world x.
    body.AddRelativeTorque({0, 0, 2}, ForceMode::Impulse);
    EXPECT_THAT(body.AngularVelocity(), IsNear(Vec3(2, 0, 0), 0.01f));
    body.SetAngularDamping(10);
    Advance(0.1);
    // A damping of 10 over 0.1 s leaves a factor of 1/e, about 0.74 rad/s. Scaling by 1 - 10 *
    // 0.02 in each of the five steps would leave 0.66 and fail.
    EXPECT_NEAR(body.AngularVelocity().x, 2 / std::exp(1.0f), 0.01f);

    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Frames();
    EXPECT_NEAR(Length(body.AngularVelocity()), 7, 1e-3f);

    body.SetConstraints({.position = {true, false, false}, .rotation = glm::bvec3(true)});
    // The impulse gives (1, 1, 0) for a mass of 6, of which the frozen x is dropped. It acts off
    // centre, but with rotation frozen both its spin and the earlier one must vanish.
    body.AddForceAtPosition({6, 6, 0}, {0, 0, 1}, ForceMode::Impulse);
    Frames();
    EXPECT_EQ(body.AngularVelocity(), Vec3(0));
    EXPECT_THAT(body.Velocity(), IsNear(Axis::Up, 1e-5f));
}

TEST_F(Bodies, EveryShapeComesToRestExactlyOnTheGroundAndSleeps) {
    Ground();
    const auto hull = std::make_shared<CollisionMesh>(std::vector<Vec3>{
        {-1, -0.5f, -1}, {1, -0.5f, -1}, {1, -0.5f, 1}, {-1, -0.5f, 1}, {0, 0.5f, 0}});
    // Each shape rests with its origin 0.5 above the ground, so one expected height serves for
    // them all. The capsule is laid on its side for this.
    const Collider* colliders[] = {
        &Block({0, 2, 0}, Vec3(1), Euler(10, 20, 5)),
        &At({4, 2, 0}).Add<SphereCollider>(),
        &At({8, 2, 0}, Euler(90, 0, 0)).Add<CapsuleCollider>(),
        &At({12, 2, 0}, Euler(10, 0, 10)).Add<MeshCollider>(hull, true),
    };
    for (const Collider* collider : colliders) collider->Owner().Add<RigidBody>();
    Advance(4);
    for (const Collider* collider : colliders) {
        SCOPED_TRACE(collider->KindName());
        EXPECT_NEAR(collider->Owner().Position().y, 0.5f, 2e-3f);
        EXPECT_TRUE(collider->AttachedBody()->IsSleeping());
    }
}

TEST_F(Bodies, AStackStandsSleepsAndFallsWhenItsFloorGoes) {
    Collider& floor = Block({0, -0.5f, 0}, {10, 1, 10});
    RigidBody* top = nullptr;
    for (int i = 0; i < 6; ++i) top = &Crate({0, 0.5f + i, 0});
    Advance(3);
    EXPECT_THAT(top->Position(), IsNear(Vec3(0, 5.5f, 0), 0.03f));
    EXPECT_TRUE(top->IsSleeping());

    // Taking the floor away must wake the sleeping stack. In half a second a free fall covers
    // about 1.2 m, from 5.5 to 4.3.
    floor.SetEnabled(false);
    Advance(0.5);
    EXPECT_LT(top->Position().y, 4.5f);
}

TEST_F(Bodies, SeamsOfTrianglesAndOfBlocksGiveNoBump) {
    // Minimum lets the zeros win whatever material lies below, so any loss of speed has to come
    // from a seam.
    const auto ice =
        std::make_shared<PhysicMaterial>(PhysicMaterial{"Ice", 0, 0, 0, CombineMode::Minimum});
    Ground();
    // The blocks touch end to end and their tops are at y = 5, which gives a seam every 3 m.
    for (int i = 0; i < 40; ++i) Block({0, 4.5f, i * 3.0f}, {10, 1, 3});
    for (float floor : {0.0f, 5.0f}) {
        for (bool round : {false, true}) {
            // Starts 1 cm deep in the floor, so contact exists from the first step. The sphere
            // runs 2 m to the side of the box that is still in the world.
            Object& slider = At({round ? 2 : 0, floor + 0.49f, 0});
            (round ? static_cast<Collider&>(slider.Add<SphereCollider>())
                   : slider.Add<BoxCollider>())
                .SetMaterial(ice);
            RigidBody& body = slider.Add<RigidBody>();
            body.SetVelocity({0, 0, 23});
            for (int i = 0; i < 200; ++i) {
                Frames();
                ASSERT_THAT(body.Velocity(), IsNear(Vec3(0, 0, 23), 0.03f))
                    << floor << round << " " << i;
            }
            // 200 steps of 0.02 s at 23 m/s make 92 m.
            EXPECT_NEAR(body.Position().z, 92, 0.1f);
        }
    }
}

TEST_F(Bodies, ASmashedWallGainsNoEnergyAndComesToRest) {
    Ground();
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 60; ++i) {
        // Rows of six bricks, ten rows high; the last brick starts at y = 9 * 0.3 + 0.15 = 2.85,
        // so finding it below 1 later shows that the wall came down.
        bodies.push_back(
            &Crate({i % 6 * 0.8f - 2, i / 6 * 0.3f + 0.15f, 20}, 15, {0.8f, 0.3f, 0.4f}));
    }
    Advance(2);
    EXPECT_TRUE(bodies.back()->IsSleeping());
    support::TestCar car({{0, 2, 14}, Euler(10, 20, 150)});
    car.body.SetVelocity({0, 0, 35});
    for (WheelCollider* wheel : car.wheels) wheel->brakeTorque = 3000;
    for (int i = 0; i < 750; ++i) {
        Frames();
        for (const RigidBody* brick : bodies) {
            // Checked in each of the 750 steps, as a brief burst of speed or a dip through the
            // ground could be gone by the end.
            ASSERT_LT(Length(brick->Velocity()), 60);
            ASSERT_GT(brick->Position().y, 0);
        }
    }
    EXPECT_LT(bodies.back()->Position().y, 1);
    EXPECT_LT(Length(car.body.Velocity()), 0.02f);
    EXPECT_GT(std::ranges::count_if(bodies, &RigidBody::IsSleeping), 55);
}

TEST_F(Bodies, ContinuousBodiesMeetHeadOn) {
    // The bodies close in by 3.2 m per step. After six steps their centres are 20.3 - 19.2 = 1.1
    // apart, just short of touching, and one step later they would have swapped sides without ever
    // overlapping. Only one of them is continuous.
    RigidBody &left = Weightless(Crate({-10.3f, 0, 0})), &right = Weightless(Crate({10, 0, 0}));
    left.SetContinuous(true);
    left.SetVelocity({80, 0, 0});
    right.SetVelocity({-80, 0, 0});
    Advance(0.5);
    EXPECT_LT(left.Position().x, right.Position().x);
}

TEST_F(Bodies, TheCentreOfMassMovesWithoutTheBody) {
    RigidBody& body = Weightless(Crate({1, 2, 3}));
    body.Owner().AddChild("Nose", {0, 0, 2}).Add<BoxCollider>();
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vec3(0, 0, 1), 1e-4f));
    for (int i = 0; i < 10; ++i) {
        // The last value is -0.9, so the world centre ends at y = 2 - 0.9 = 1.1 while the object
        // itself must not shift.
        body.SetCenterOfMass({0, i * -0.1f, 0});
        Frames();
    }
    EXPECT_THAT(body.Owner().Position(), IsNear(Vec3(1, 2, 3), 1e-5f));
    EXPECT_THAT(body.WorldCenterOfMass(), IsNear(Vec3(1, 1.1f, 3), 1e-5f));
}

TEST_F(Bodies, InterpolationGlidesButStepsAndTeleportsAreExact) {
    struct StepCheck final : Component {
        void OnStep() override {
            // During a step the object must show the body's true pose, not the blended one it has
            // between steps.
            EXPECT_EQ(Owner().Position(), Owner().Get<RigidBody>()->Position());
        }
    };
    frameSeconds = 0.007;
    RigidBody& body = Weightless(Crate({}));
    Object& object = body.Owner();
    object.Add<StepCheck>();
    body.SetInterpolated(true);
    body.SetVelocity({10, 0, 0});
    Frames(10);
    for (int i = 0; i < 20; ++i) {
        const float before = object.Position().x;
        // Writing the rotation while the object shows a blended position must not send that
        // position back to the body, or it would lose ground with each turn.
        object.SetRotation(Euler(0, i, 0));
        Frames();
        if (i % 2 == 0) continue;
        EXPECT_NEAR(body.Position().x, 10 * Time::StepTime(), 1e-3f) << "turning it cost distance";
        EXPECT_GT(object.Position().x, before);
    }
    Frames(4);
    const float before = object.Position().x;
    Frames();
    // Once the turning has stopped, one frame covers 10 * 0.007 = 0.07 m, although most frames are
    // shorter than a step.
    EXPECT_NEAR(object.Position().x - before, 0.07f, 1e-4f);

    body.SetPosition({500, 0, 0});
    Frames();
    // The object must jump with the body. Blending from the old place would leave it far from 500;
    // the tolerance is one step's travel, 10 * 0.02.
    EXPECT_NEAR(object.Position().x, 500, 0.2f);
}

TEST_F(Bodies, ANestedBodyFollowsAWrittenPoseButNotItsParentsMotion) {
    RigidBody &parent = Weightless(Crate({})), &child = Weightless(Crate({0, 3, 0}));
    child.Owner().SetParent(&parent.Owner());
    Advance(1);
    parent.Owner().SetPosition({10, 0, 0});
    // Read without a frame in between, so the written pose has to reach the child's body at once.
    EXPECT_THAT(child.Position(), IsNear(Vec3(10, 3, 0), 1e-5f));

    parent.SetVelocity({5, 0, 0});
    Advance(1);
    EXPECT_THAT(child.Owner().Position(), IsNear(Vec3(10, 3, 0), 1e-4f));

    child.SetKinematic(true);
    Advance(1);
    // The parent goes from x = 15 to 20 in this second, and the kinematic child is carried along
    // by the same 5, from 10 to 15. It does not catch up on the second before.
    EXPECT_THAT(child.Position(), IsNear(Vec3(15, 3, 0), 1e-3f));
}

TEST_F(Bodies, AKinematicMovePushesAndASwitchKeepsTheNextVelocity) {
    RigidBody &pusher = Weightless(Crate({})), &crate = Weightless(Crate({1.5f, 0, 0}));
    pusher.SetKinematic(true);
    Advance(1);
    for (int i = 1; i <= 20; ++i) {
        // 0.1 m per 0.02 s step is 5 m/s. The faces start 0.5 m apart, so the pusher reaches the
        // crate after about five steps.
        pusher.MovePosition({i * 0.1f, 0, 0});
        Frames();
    }
    EXPECT_THAT(pusher.Velocity(), IsNear(Vec3(5, 0, 0), 1e-3f));
    EXPECT_THAT(crate.Velocity(), IsNear(Vec3(5, 0, 0), 0.05f));
    // A step without a new target must bring the kinematic velocity back to exactly 0.
    Frames();
    EXPECT_EQ(pusher.Velocity(), Vec3(0));

    pusher.SetKinematic(false);
    // Set right after the switch and before any step, this velocity must not be overwritten by
    // what is left of the kinematic move.
    pusher.SetVelocity({0, 0, 3});
    Advance(1);
    EXPECT_NEAR(pusher.Position().z, 3, 0.05f);
}

TEST_F(Bodies, WhatIsNotFiniteIsRefusedByName) {
    Ground();
    support::TestCar car;
    BoxCollider& box = *car.object.Get<BoxCollider>();
    ConfigurableJoint& joint = car.object.Add<ConfigurableJoint>();
    // With its motions free the joint does not hold the car, so the final position check depends
    // on the bad values being refused.
    joint.SetAllMotions(JointMotion::Free);
    Frames();

    car.body.AddForce({NAN, 0, 0});
    car.body.SetPosition({0, Infinity, 0});
    box.SetSize({1, NAN, 1});
    car.Drive(NAN);
    joint.anchor.x = NAN;
    car.object.Add<SphereCollider>(NAN);
    Advance(1);
    for (const char* what : {"force", "pose", "collider size", "joint setting"}) {
        // The message has to name the object and the kind of value; for a wheel it gives the path
        // from its parent.
        support::ExpectError(fmt::format("\"Car\" was given a {}", what));
    }
    support::ExpectError("\"Car/Wheel\" was given a wheel setting");
    EXPECT_THAT(car.body.Position(), IsNear(Vec3(0), 0.01f));
}

}  // namespace
}  // namespace engine

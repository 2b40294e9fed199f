/*
 * Drives a simulated car over flat ground, slopes, kerbs and walls, and checks what its wheel
 * colliders report against sums done by hand. A test lays the ground, puts a car on it, lets
 * simulated time pass, then reads the body's pose and velocity and each wheel's last ground hit.
 * Tests of ride, grip and impact repeat at steps of 0.01, 0.02 and 0.04 s, with the same limits at
 * each, so a result that hangs on the step length fails. The others cover what a wheel's ray may
 * hit and whether a run can be repeated exactly.
 */
#include "physics_test.h"

namespace engine {
namespace {

using support::TestCar;

class CarAtStep : public PhysicsTest, public testing::WithParamInterface<float> {
protected:
    CarAtStep() { UseStep(GetParam()); }

    /// Brings the car to a speed along its nose, with its wheels rolling.
    void Launch(TestCar& car, float speed) {
        // About one second of frames. The horizontal velocity is set anew before each one, so the
        // tyres have time to spin up to it, while the vertical part is kept so that gravity and
        // the springs still act.
        for (int i = 0; i < 1 / frameSeconds; ++i) {
            car.body.SetVelocity(car.object.Forward() * speed + Vec3(0, car.body.Velocity().y, 0));
            Frames();
        }
    }
};
INSTANTIATE_TEST_SUITE_P(Steps, CarAtStep, testing::Values(0.01f, 0.02f, 0.04f));

TEST_P(CarAtStep, SettlesAtHalfTravelAndStaysThere) {
    Ground();
    TestCar car({{300, 0.3f, 300}, Euler(0, 30, 0)});
    Advance(4);
    float load = 0;
    for (const WheelCollider* wheel : car.wheels) {
        EXPECT_NEAR(wheel->Owner().Position().y - wheel->WorldPose().position.y, 0.1f, 1e-3f);
        EXPECT_NEAR(wheel->WorldPose().position.y, wheel->radius, 1e-3f);
        EXPECT_NEAR(wheel->GroundHit().forwardSlip, 0, 1e-4f);
        EXPECT_NEAR(wheel->GroundHit().sidewaysSlip, 0, 1e-4f);
        load += wheel->GroundHit().force;
    }
    // The four springs together carry the car's weight: 1500 x 9.81 = 14715 N.
    EXPECT_NEAR(load, 1500 * 9.81f, 5);

    const Vec3 rest = car.body.Position();
    Advance(30);
    EXPECT_THAT(car.body.Position(), IsNear(rest, 1e-3f));
}

TEST_P(CarAtStep, RearBrakesHoldItOnASlope) {
    const Quat slope = Euler(-std::atan(0.2f) * RadToDeg, 0, 0);
    Ground(slope);
    for (float heading : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(heading);
        // The heading doubles as the x position, so each car gets ground of its own. The slope
        // tilts about the x axis, which leaves points on that axis at height 0.
        const Vec3 start(heading, 0, 0);
        TestCar car({start, slope * Euler(0, heading, 0)});
        car.BrakeRear(2000);
        Advance(2);
        const Vec3 parked = car.body.Position();
        EXPECT_THAT(parked, IsNear(start, 0.05f));
        Advance(30);
        EXPECT_THAT(car.body.Position(), IsNear(parked, 1e-3f));

        car.BrakeRear(0);
        Advance(2);
        // Let go, the car rolls when it points up or down the slope: 9.81 x sin(11.3 degrees) x 2
        // s is about 3.8 m/s, less a little for the wheels' inertia. At 90 degrees it stands
        // across the slope and its tyres hold it.
        EXPECT_EQ(Length(car.body.Velocity()) > 2, heading != 90);
    }
}

TEST_P(CarAtStep, CornersAtAboutOneG) {
    Ground();
    TestCar car;
    constexpr float Speed = 60 / 3.6f;
    Launch(car, Speed);
    float peak = 0;
    for (float steer = 0; steer < 25; steer += 2 * frameSeconds) {
        car.Steer(steer);
        const Vec3 before = Normalized(car.body.Velocity()) * Speed;
        // Cornering drag would slow the car through the sweep, so each frame starts again at 60
        // km/h in the direction it has reached. That velocity is also what the gain below is
        // measured from.
        car.body.SetVelocity(before);
        Frames();
        const Vec3 right = Cross(Axis::Up, Normalized(before));
        // The sideways gain of one frame over the step, in g: 0.196 m/s in a step of 0.02 s is 9.8
        // m/s², or 1.
        peak = std::max(peak, Dot(car.body.Velocity() - before, right) / GetParam() / 9.81f);
    }
    EXPECT_GT(peak, 0.85f);
    EXPECT_LT(peak, 1.05f);
    EXPECT_GT(car.body.AngularVelocity().y, 0.3f);
    EXPECT_LT(car.wheels[0]->GroundHit().sidewaysSlip, -0.1f) << "it slides to the outside";
}

TEST_P(CarAtStep, CrossesSeamsAtSpeedWithNoJolt) {
    Ground();
    // Starts far back because launch and test last about 8 s, up to 440 m at 200 km/h.
    TestCar car({{0.78f, 0, -390}});
    Launch(car, 200 / 3.6f);
    Advance(3);
    for (int i = 0; i < 4 / frameSeconds; ++i) {
        // Compared with the frame before and not with a fixed load, so a slow drift passes and a
        // jump within one frame does not.
        const float load = car.wheels[0]->GroundHit().force;
        Frames();
        ASSERT_NEAR(car.wheels[0]->GroundHit().force, load, 5);
        ASSERT_THAT(car.wheels[0]->GroundHit().normal, IsNear(Axis::Up, 1e-6f));
        ASSERT_NEAR(car.body.Velocity().y, 0, 1e-3f);
    }
}

TEST_P(CarAtStep, LandsALongDropOnItsWheels) {
    Ground();
    TestCar car({{0, 3, 0}});
    float lowest = Infinity, rebound = 0;
    for (int i = 0; i < 4 / frameSeconds; ++i) {
        Frames();
        lowest = std::min(lowest, car.body.Position().y);
        // Counts only once the body has dipped below its resting height; before that, the 3 m fall
        // itself would pass for a rebound.
        if (lowest < 0) rebound = std::max(rebound, car.body.Position().y);
    }
    EXPECT_GT(lowest, -0.12f);
    EXPECT_LT(rebound, 0.15f);
    EXPECT_THAT(car.body.Position(), IsNear(Vec3(0), 0.05f));
}

TEST_P(CarAtStep, SlipsFollowTheTorques) {
    Ground();
    TestCar car;
    car.Drive(600);
    Advance(5);
    // Two driven wheels at 600 Nm push with 1200 / 0.33 = 3636 N; over 1700 kg for 5 s that gives
    // about 10.7 m/s.
    const float speed = car.body.Velocity().z;
    // The wheels' inertia adds half their mass to the car's.
    EXPECT_NEAR(speed, 5 * 1200 / 0.33f / 1700, 0.8f);
    EXPECT_NEAR(car.wheels[0]->Rpm(), speed / 0.33f * 30 / Pi, 5);
    EXPECT_GT(car.wheels[2]->GroundHit().forwardSlip, 0.03f);

    car.Drive(0);
    car.BrakeRear(5000);
    Advance(0.4);
    // A slip of -1 is a locked wheel on a moving car. The braking lasts just 0.4 s so that the car
    // is still rolling when it is read.
    EXPECT_FLOAT_EQ(car.wheels[2]->GroundHit().forwardSlip, -1);

    car.BrakeRear(0);
    car.Drive(1e7f);
    const float before = car.body.Velocity().z;
    Advance(1);
    EXPECT_GT(car.wheels[2]->GroundHit().forwardSlip, 1);
    EXPECT_NEAR(car.body.Velocity().z - before, 2.2f, 1) << "no more than sliding rear tyres give";
}

TEST_P(CarAtStep, NeverPassesThroughAWall) {
    Ground();
    At({0, 0, 200}, Euler(90, 0, 0)).Add<MeshCollider>(support::GridMesh(100, 10));
    // At 83 m/s a car covers 0.8 to 3.3 m in a step, so the staggered starts make it meet the wall
    // at different points within a step. The x offsets keep the cars 8 m or more apart.
    for (float lead : {0.0f, 0.4f, 0.9f, 1.3f}) {
        TestCar car({{lead * 20, 0, lead}});
        Witness& witness = car.object.Add<Witness>();
        Launch(car, 300 / 3.6f);
        for (int i = 0; i < 2 / frameSeconds; ++i) {
            Frames();
            ASSERT_LT(car.body.Position().z, 198.1f);
        }
        EXPECT_NEAR(witness.first.relativeVelocity.z, -81, 3);
        // Stopping 1500 kg from 70 m/s takes 105000 Ns, so a glancing or softened first contact is
        // not enough.
        EXPECT_LT(witness.first.impulse.z, -1500 * 70.0f);
    }
}

using Wheels = PhysicsTest;

TEST_F(Wheels, InTheAirTheHitKeepsOnlyItsPlace) {
    Ground();
    TestCar car;
    Advance(1);
    const Vec3 point = car.wheels[0]->GroundHit().point;
    car.body.SetPosition({5, 10, 0});
    car.wheels[0]->motorTorque = -50;
    Frames(2);
    const WheelHit& hit = car.wheels[0]->GroundHit();
    EXPECT_FALSE(car.wheels[0]->IsGrounded());
    EXPECT_EQ(hit.point, point);
    EXPECT_EQ(hit.force, 0);
    EXPECT_EQ(hit.forwardSlip, 0);
    EXPECT_LT(car.wheels[0]->Rpm(), 0);
}

TEST_F(Wheels, RaysObeyTheMatrixAndBothExclusions) {
    constexpr int Plank = 9;
    const Collider& ground = Ground();
    Collider& plank = Block({0, 0.025f, 0}, {3, 0.05f, 6});
    plank.Owner().SetLayer(Plank);
    TestCar car({{0, 0.05f, 0}});
    const auto standsOn = [&] {
        Frames(2);
        return car.wheels[0]->GroundHit().collider.Get();
    };
    // Each way is undone before the next is tried, so the wheel has to find the plank again every
    // time.
    const std::function<void(bool)> ways[] = {
        [&](bool on) { Physics::IgnoreLayerCollision(Layers::Default, Plank, on); },
        [&](bool on) { car.body.SetExcludedLayers(on ? Layers::Mask(Plank) : 0); },
        [&](bool on) { car.wheels[0]->SetExcludedLayers(on ? Layers::Mask(Plank) : 0); },
        [&](bool on) { plank.SetTrigger(on); },
    };
    for (const auto& exclude : ways) {
        exclude(true);
        EXPECT_EQ(standsOn(), &ground);
        exclude(false);
        EXPECT_EQ(standsOn(), &plank);
    }
}

TEST_F(Wheels, MountAKerbWithoutBeingThrown) {
    Ground();
    // The block reaches from z = 30 to 230 with its top at 0.15, so a car past z = 60 has climbed
    // it with all its wheels.
    Block({0, 0.075f, 130}, {20, 0.15f, 200});
    TestCar car;
    car.Drive(800);
    float highest = 0;
    for (int i = 0; i < 400; ++i) {
        Frames();
        highest = std::max(highest, car.body.Position().y);
    }
    EXPECT_GT(car.body.Position().z, 60);
    EXPECT_NEAR(car.body.Position().y, 0.15f, 0.02f);
    EXPECT_LT(highest, 0.27f);
}

TEST_F(Wheels, TheSameScriptGivesTheSamePositions) {
    const auto drive = [&] {
        Object& scene = Object::Create("Scene");
        // All that is built hangs under one object, so a single Destroy clears the world for the
        // second run.
        Ground().Owner().SetParent(&scene);
        for (int i = 0; i < 12; ++i) {
            // Three crates wide and four high: i / 3 is a whole-number division that gives the
            // row.
            Crate({i % 3 * 1.1f - 1, 0.5f + i / 3, 15}).Owner().SetParent(&scene);
        }
        TestCar car;
        car.object.SetParent(&scene);
        car.Drive(1200);
        for (int i = 0; i < 300; ++i) {
            car.Steer(i > 170 ? 20 : 0);
            Frames();
        }
        std::vector<Vec3> positions;
        for (RigidBody* body : scene.GetAllInChildren<RigidBody>())
            positions.push_back(body->Position());
        scene.Destroy();
        Frames();
        return positions;
    };
    const std::vector<Vec3> first = drive();
    // Crates start at z = 15, so this shows that the car did hit the stack; equal runs would prove
    // little without a collision.
    EXPECT_GT(first[1].z, 16);
    // Compared bit for bit, with no tolerance.
    EXPECT_EQ(drive(), first);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class WheelLayers : public PhysicsTest, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Ignored, WheelLayers, testing::Bool());

TEST_P(WheelLayers, ARayFeelsOnlyWhatTheCollisionMatrixLetsItsLayerMeet) {
    constexpr int Cars = 11;
    const bool ignored = GetParam();
    Physics::IgnoreLayerCollision(Cars, Cars, ignored);
    Ground();
    Block({0, 0.5f, 0}, {20, 1, 20}).Owner().SetLayer(Cars);
    support::TestCar car({{0, 1.5f, 0}});
    car.object.SetLayerRecursively(Cars);
    Advance(3);
    // The block's top is at y = 1. With the layer pair ignored, the car falls through it to the
    // ground at 0.
    const float restingHeight = car.wheels[0]->radius + (ignored ? 0.0f : 1.0f);
    EXPECT_NEAR(car.wheels[0]->WorldPose().position.y, restingHeight, 0.02f);
}

}  // namespace
}  // namespace engine

/*
 * Drives the plain car on the flat test track by holding keys, then reads its speed, slide, lean,
 * lamps, sound and tyre marks. A test calls Begin first, since that makes the car the helpers
 * read. AccelerateTo leaves W held, so a test that wants the car to coast or brake lets go of W
 * itself. The HandlingAtFrameRate tests run at 30, 60 and 144 frames a second, which shows that
 * the handling does not hang on the frame length.
 */
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "test_track.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/skidmarks_manager.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class Handling : public support::TestTrack {
protected:
    /// Metres from 100 km/h to a standstill.
    float BrakingDistance() {
        AccelerateTo(100.0f);
        game.Release(Key::W);
        game.Hold(Key::S);
        const Vec3 from = Position();
        // S goes up as soon as the car is below 0.2 m/s, because a brake held past the stop goes
        // on into reverse. It also leaves the keys clear for a second measurement in the same
        // test.
        EXPECT_TRUE(game.AdvanceUntil([&] { return car->ForwardVelocity() < 0.2f; }));
        game.Release(Key::S);
        return Distance(from, Position());
    }

    /// Right, left and straight on again at 120 km/h. Returns the worst slide.
    float ChangeLane() {
        AccelerateTo(120.0f);
        float slide = 0.0f;
        // The lean check sits in a void lambda because a fatal assertion cannot stand in a
        // function that returns a value. A failure leaves the lambda but not the manoeuvre.
        const auto watch = [&] {
            slide = std::max(slide, std::abs(SlideAngle()));
            ASSERT_LT(Lean(), 8.0f);
        };
        // D and then A for 0.7 s each, with W still held from AccelerateTo. The second turn undoes
        // the heading of the first but keeps the sideways shift.
        for (const Key key : {Key::D, Key::A}) {
            game.Hold(key);
            Watch(0.7, watch);
            game.Release(key);
        }
        Watch(2.5, watch);
        return slide;
    }

    // The lamp type alone is not enough: the light on the lamp's object must also shine above 0.1,
    // so a fitted but dark reversing lamp counts as unlit.
    bool ReverseLampsLit() const {
        return std::ranges::any_of(car->AllLights(), [](const Ref<Traxvel_Light>& lamp) {
            return lamp->lightType == Traxvel_Light::LightType::ReverseLight &&
                   lamp->Owner().Get<Light>()->intensity > 0.1f;
        });
    }

    std::size_t SkidmarkTriangles() const {
        const Object& marks = Traxvel_SkidmarksManager::Instance().Owner();
        return marks.GetInChildren<MeshRenderer>()->mesh->TriangleCount();
    }

    // A source that plays at a volume of 0.3 or less counts as silent, so this tells an audible
    // squeal from a loop that is merely running.
    bool Squealing() const {
        return std::ranges::any_of(car->Owner().GetAllInChildren<AudioSource>(), [](auto* source) {
            return source->Owner().Name() == "Skid Sound AudioSource" && source->IsPlaying() &&
                   source->Volume() > 0.3f;
        });
    }

    static int ObjectCount() {
        int count = 0;
        // The predicate counts as a side effect and stays false, since a count that rises from
        // zero is not below it. The search therefore finds no match and walks the whole scene,
        // inactive objects included.
        Scenes::Active().Top().Search(Inactive::Include,
                                      [&](const Object&) { return ++count < 0; });
        return count;
    }
};

class HandlingAtFrameRate : public Handling, public testing::WithParamInterface<int> {
protected:
    // The frame length is set in the constructor, before a test body can call Begin. Dividing 1.0
    // keeps the fraction: 30 gives 0.0333 s, where whole numbers would give 0.
    HandlingAtFrameRate() { game.frameSeconds = 1.0 / GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Fps, HandlingAtFrameRate, testing::Values(30, 60, 144));

TEST_P(HandlingAtFrameRate, AcceleratesThroughEveryGearToTopSpeedDeadStraight) {
    Begin();
    const double start = Time::Now();
    AccelerateTo(100.0f);
    EXPECT_NEAR(Time::Now() - start, 8.5, 1.5);

    std::set<int> gears;
    // W is still down, so the car runs on to its top speed. Watching starts at 100 km/h, with the
    // lower gears already behind; the exact set fails on a skipped gear as well as on a drop below
    // 2.
    Watch(55.0, [&] { gears.insert(car->currentGear); });
    EXPECT_EQ(gears, (std::set{2, 3, 4, 5}));
    EXPECT_NEAR(car->speed, 238.0f, 3.0f);
    EXPECT_NEAR(Position().x, Grid.x, 0.1f);
}

TEST_P(HandlingAtFrameRate, ALaneChangeAtSpeedNeitherSpinsNorRolls) {
    Begin();
    EXPECT_LT(ChangeLane(), 8.0f);
    // The car must end over 3.5 m to the right yet point straight ahead again, so a car that
    // hardly steered does not pass.
    EXPECT_GT(Position().x - Grid.x, 3.5f);
    EXPECT_NEAR(Heading(), 0.0f, 3.0f);
}

TEST_P(HandlingAtFrameRate, TheCarGlidesEvenlyFromFrameToFrame) {
    Begin();
    AccelerateTo(100.0f);
    game.Release(Key::W);
    // This reads the object's position, not the rigid body's as Position() does, so it measures
    // the motion frame by frame.
    float last = car->Owner().Position().z;
    Watch(1.0, [&] {
        const float z = car->Owner().Position().z;
        // The exchange hands back the last z while storing the new one. At 60 frames a second and
        // 100 km/h a step is about 0.463 m, and 0.463 * 60 * 3.6 gives 100 again.
        ASSERT_NEAR((z - std::exchange(last, z)) / game.frameSeconds * 3.6, car->speed, 1.0);
        const Vec3 hub = car->FrontLeftTyreCollider->wheelModel->Position();
        ASSERT_NEAR(hub.z - z, 1.35f, 0.02f);
    });
}

TEST_P(HandlingAtFrameRate, CounterSteeringCatchesAHandbrakeSlide) {
    Begin(Drift);
    AccelerateTo(60.0f);
    game.Release(Key::W);
    game.Hold(Key::D);
    game.HoldFor(Key::Space, 1.0);
    game.Release(Key::D);

    // A positive angle means the nose points right of the path, as D with the handbrake should
    // leave it. Steering left with A is then the correction.
    EXPECT_GT(SlideAngle(), 20.0f);
    EXPECT_GT(SkidmarkTriangles(), 40u);
    EXPECT_GT(car->RearLeftTyreCollider->allWheelParticles.front()->ParticleCount(), 5);
    EXPECT_TRUE(Squealing());

    game.Hold(Key::A);
    // A is let go at 12 degrees, not at zero, so that the car can settle without being swung over
    // to the other side.
    ASSERT_TRUE(game.AdvanceUntil([&] { return SlideAngle() < 12.0f; }, 1.5));
    game.Release(Key::A);
    game.Advance(1.5);
    EXPECT_NEAR(SlideAngle(), 0.0f, 2.0f);
    // The car must still be rolling, or a slide angle near zero would prove nothing.
    EXPECT_GT(car->ForwardVelocity() * 3.6f, 25.0f);
    EXPECT_FALSE(Squealing());

    Traxvel::ProcessCleanSkidmarks();
    game.Frames();
    EXPECT_EQ(SkidmarkTriangles(), 0u);
}

TEST_F(Handling, ADriftCanBeHeldOnTheThrottleWithoutSpinning) {
    Begin(Drift);
    AccelerateTo(60.0f);
    game.Hold(Key::D);
    game.Advance(1.5);
    // W and D both stay down. The 1.5 s before this let the slide build up, so the drift must hold
    // from the first watched frame.
    Watch(4.0, [&] {
        ASSERT_TRUE(car->txDriftingNow);
        ASSERT_LT(SlideAngle(), 70.0f);
    });
}

TEST_F(Handling, TwiceTheTorqueIsNotLostInWheelspin) {
    Begin(Racing, {.setup = {.maxEngineTorque = 600.0f}});
    const double start = Time::Now();
    AccelerateTo(100.0f);
    // The plain car is allowed 7 to 10 s for the same sprint, so 7.5 s asks that the extra torque
    // reach the road.
    EXPECT_LT(Time::Now() - start, 7.5);
}

TEST_F(Handling, StopsSoonerWithAntiLockBrakes) {
    Begin();
    const float withAbs = BrakingDistance();
    EXPECT_GT(withAbs, 35.0f);
    EXPECT_LT(withAbs, 48.0f);
    car->ABS = false;
    // The second run speeds up again from the standstill of the first and differs only in the ABS
    // switch.
    EXPECT_GT(BrakingDistance(), withAbs + 3.0f);
}

TEST_F(Handling, AHeldBrakeReversesAndTheOtherPedalThenBrakes) {
    Begin();
    AccelerateTo(30.0f);
    game.Release(Key::W);
    EXPECT_FALSE(ReverseLampsLit());
    // 3.5 s covers both the stop from 30 km/h and the start backwards; -4 m/s is about 14 km/h in
    // reverse.
    game.HoldFor(Key::S, 3.5);
    EXPECT_EQ(car->direction, -1);
    EXPECT_LT(car->ForwardVelocity(), -4.0f);
    EXPECT_TRUE(ReverseLampsLit());

    game.HoldFor(Key::W, 3.0);
    EXPECT_EQ(car->direction, 1);
    EXPECT_GT(car->ForwardVelocity(), 2.0f);
}

TEST_F(Handling, WithoutAutoReverseTheBrakeMustBePressedAgain) {
    Begin(Racing, {.setup = {.AutoReverse = false}});
    AccelerateTo(30.0f);
    game.Release(Key::W);
    game.HoldFor(Key::S, 3.5);
    EXPECT_EQ(car->direction, 1);
    // Two frames pass between the presses, so that S reads as up before it goes down again. A
    // single long press must not change the direction.
    game.Frames(2);
    game.HoldFor(Key::S, 1.0);
    EXPECT_EQ(car->direction, -1);
}

TEST_F(Handling, ABurnoutSpinsTheRearWheelsAndLeavesTheCarAsItWas) {
    Begin();
    Traxvel_WheelCollider& rear = *car->RearLeftTyreCollider;
    // The grip differs from the usual 1.0 so that the check after the burnout can tell a restored
    // value from a reset one.
    rear.forwardGrip = 1.2f;  // a tyre upgrade, fitted after the car appeared

    game.Hold(Key::W);
    game.Hold(Key::S);
    game.Advance(4.0);
    EXPECT_TRUE(Scenes::Find<BurnoutController>()->IsBurningOut());
    EXPECT_NEAR(rear.wheelRPM2Rate, 60.0f, 20.0f);
    EXPECT_LT(car->speed, 10.0f);
    EXPECT_GT(rear.allWheelParticles.front()->ParticleCount(), 5);

    game.Release(Key::S);
    game.Advance(2.5);
    // W is still held, so releasing S turns the burnout into a normal start.
    EXPECT_GT(car->speed, 25.0f);
    EXPECT_LT(rear.wheelSlipAmountForward, 0.6f);
    EXPECT_EQ(rear.forwardGrip, 1.2f);
    EXPECT_EQ(rear.sidewaysGrip, 1.0f);
    EXPECT_EQ(car->brakeTorque, 2000.0f);
    EXPECT_TRUE(rear.canBrake && car->TCS && car->ABS && car->useRevLimiter && car->AutoReverse &&
                car->TxUseAutomaticClutch && car->useSteeringLimiter && car->useCounterSteering);
}

TEST_F(Handling, APresetChosenInMidBurnoutOutlastsIt) {
    Begin(Racing);
    game.Hold(Key::W);
    game.HoldFor(Key::S, 1.0);
    Traxvel::SetBehavior(Drift);
    game.Advance(0.5);
    // Both aids must be off: the end of the burnout may not bring back what Racing had set. The
    // limiter and the clutch, which the burnout must give back, are on again.
    EXPECT_FALSE(car->ABS || car->TCS);
    EXPECT_TRUE(car->useRevLimiter && car->TxUseAutomaticClutch);
}

TEST_F(Handling, AnAidSwitchedOffWhileItActsStopsReportingSo) {
    Begin(Racing, {.setup = {.maxEngineTorque = 600.0f}});
    // The aid is switched off at the very moment it acts, as only then could its flag be left
    // standing.
    ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return car->TxTCSAct; }));
    car->TCS = false;
    AccelerateTo(60.0f);
    EXPECT_FALSE(car->TxTCSAct);

    game.Release(Key::W);
    ASSERT_TRUE(game.HoldUntil(Key::S, [&] { return car->TxABSAct; }));
    car->ABS = false;
    game.Frames(2);
    EXPECT_FALSE(car->TxABSAct);
}

TEST_F(Handling, ACarOnItsRoofIsRightedAfterThreeSeconds) {
    Begin();
    car->Rigid().Teleport({Grid + Axis::Up * 1.42f, Euler(0.0f, 40.0f, 180.0f)});
    // 2.8 s is just short of the three seconds and 3.3 s just past them, so the two checks enclose
    // the moment of righting. The heading of 40 degrees must survive it.
    game.Advance(2.8);
    EXPECT_GT(Lean(), 150.0f);
    game.Advance(0.5);
    EXPECT_LT(Lean(), 1.0f);
    game.Advance(3.0);
    EXPECT_NEAR(Position().y, 0.0f, 0.02f);
    EXPECT_NEAR(Heading(), 40.0f, 3.0f);
}

TEST_F(Handling, TenMinutesOfRandomKeysBreakNothingAndLeaveNothingBehind) {
    Begin(Racing, {.setup = {.txUseTurbo = true, .txUseNOS = true, .useEngineHeat = true}});
    // Asking for the manager now puts its object into the first count; made later, during the
    // drive, it would look like something left behind.
    Traxvel_SkidmarksManager::Instance();
    const int objects = ObjectCount();

    // W fills 3 of the 17 places and is pressed with a chance of 0.85 against 0.3 for the others,
    // which keeps the car moving.
    const std::array keys{Key::W, Key::W, Key::W,     Key::S,         Key::A,          Key::D,
                          Key::A, Key::D, Key::Space, Key::F,         Key::N,          Key::I,
                          Key::L, Key::Q, Key::Z,     Key::LeftShift, Key::LeftControl};
    // A fixed seed makes the drive the same each time, so a failure can be repeated.
    Random random(7);
    float fastest = 0.0f;
    // 2400 moves of 0.25 s make 600 s. Each 200 moves, or 50 s, the preset flips: move 0 picks
    // Drift, 200 Racing, 400 Drift.
    for (int move = 0; move < 2400; ++move) {
        const Key key = random.Pick(keys);
        random.Chance(key == Key::W ? 0.85f : 0.3f) ? game.Hold(key) : game.Release(key);
        if (move % 200 == 0) Traxvel::SetBehavior(move / 200 % 2);
        game.Advance(0.25);
        ASSERT_TRUE(IsFinite(Position()) && IsFinite(car->engineRPM) && IsFinite(car->steerSignal));
        fastest = std::max(fastest, car->speed);
    }
    EXPECT_GT(fastest, 50.0f);

    InputFeed::ReleaseAll();
    // Five seconds without keys let short-lived objects go before the second count.
    game.Advance(5.0);
    EXPECT_EQ(ObjectCount(), objects);
}

}  // namespace

/*
 * Works the car's engine, gearbox, limiter, nitrous, turbo and fuel through keys and through
 * fields changed while it runs. Begin puts a fresh car on the test track, with a changed setup
 * where a test needs one, and the driver then holds keys and plays time forward. Most of the
 * checks read the car's public state after the frames have run, because a changed field takes
 * effect in the car's own update.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "test_track.h"
#include "vehicle_sim/input/input_manager.h"

using namespace engine;
using namespace Tarmavion;

namespace {

using Drivetrain = support::TestTrack;

TEST_F(Drivetrain, TheKeyStopsTheEngineAtOnceAndStartsItInASecond) {
    Begin();
    game.Press(Key::I);
    // Full throttle for two seconds must neither move the car nor raise the revs while the engine
    // is off.
    game.HoldFor(Key::W, 2.0);
    EXPECT_LT(car->speed, 0.1f);
    EXPECT_LT(car->engineRPM, 50.0f);

    game.Press(Key::I);
    // Starting takes time: after 0.8 seconds the starter is heard but the engine does not count as
    // running yet.
    game.Advance(0.8);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_TRUE(car->engineStartClipQ->IsPlaying());
    game.Advance(3.0);
    EXPECT_NEAR(car->engineRPM, 800.0f, 20.0f);
}

TEST_F(Drivetrain, KeysReachOnlyACarThatThePlayerControls) {
    using enum CarState::IndicatorsOn;
    Begin();
    // The order matters, as each press acts on the state that the one before it left. E replaces
    // the left signal directly, and the second Z switches off what the first switched on.
    for (const auto& [key, expected] :
         {std::pair{Key::Q, Left}, {Key::E, Right}, {Key::Z, All}, {Key::Z, Off}}) {
        game.Press(key);
        EXPECT_EQ(car->indicatorsOn, expected);
    }

    Traxvel::SetBehavior(Drift);
    car->canControl = false;
    game.Press(Key::L);
    game.Hold(Key::D);
    game.HoldFor(Key::W, 2.0);
    EXPECT_FALSE(car->lowBeamHeadLightsOn);
    // Without control the car is held by its own handbrake, so the keys below neither move nor
    // turn it.
    EXPECT_EQ(car->handbrakeSignal, 1.0f);
    EXPECT_LT(Distance(Position(), Grid), 0.01f);
    EXPECT_NEAR(Heading(), 0.0f, 0.1f);
}

TEST_F(Drivetrain, EachLayoutDrivesItsOwnWheels) {
    using enum CarSetup::WheelType;
    Begin();
    for (const auto& [layout, front, rear] :
         {std::tuple{FWD, true, false}, {RWD, false, true}, {AWD, true, true}}) {
        car->tyreTypeChoise = layout;
        game.HoldFor(Key::W, 0.7);
        // One front and one rear wheel, on opposite sides, stand for their axles.
        EXPECT_EQ(car->FrontLeftTyreCollider->WheelCollider().motorTorque > 0.0f, front);
        EXPECT_EQ(car->RearRightTyreCollider->WheelCollider().motorTorque > 0.0f, rear);
    }
}

TEST_F(Drivetrain, AOneGearCarShiftsIntoReverseAndOutAgain) {
    // With a single gear there is no lower one to shift to, so a shift down has to reach reverse
    // and a shift up has to leave it.
    Begin(Racing, {.setup = {.totalGears = 1, .AutomaticGear = false}});
    game.HoldFor(Key::LeftControl, 0.3);
    EXPECT_EQ(car->direction, -1);
    game.HoldFor(Key::LeftShift, 0.3);
    EXPECT_EQ(car->direction, 1);
}

TEST_F(Drivetrain, AShifterSelectsItsGearAtOnce) {
    Begin(Racing, {.setup = {.AutomaticGear = false}});
    Traxvel_InputManager& devices = Traxvel_InputManager::Instance();
    devices.deviceHShifterUsed = true;
    game.HoldFor(Key::W, 1.0);
    // The shifter has not chosen a gear yet, so the throttle alone must not move the car.
    EXPECT_LT(car->speed, 0.1f);

    devices.deviceGear = Traxvel_InputManager::ReverseGear;
    game.HoldFor(Key::W, 1.0);
    EXPECT_LT(car->ForwardVelocity(), -1.0f);

    devices.deviceGear = 2;
    // A single frame is enough, even with the car still rolling backwards: the shifter does not
    // wait for a timed gear change.
    game.Frames();
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_EQ(car->direction, 1);
}

TEST_F(Drivetrain, TheGearTableMayShrinkOrVanishWhileDriving) {
    Begin();
    EXPECT_EQ(car->gears.back(), (CarSetup::Gear{0.85f, 240, 180}));
    AccelerateTo(90.0f);
    // Begins a change to a higher gear just before the table is emptied, so the current gear may
    // point past the new table's end. Two gears leave only the indices 0 and 1.
    car->GearShiftUp();
    car->totalGears = 2;
    car->gears.clear();
    game.Advance(1.0);
    EXPECT_TRUE(support::Logged("Gear can not be 0! Recreating gears..."));
    EXPECT_LE(car->currentGear, 1);
    EXPECT_GT(car->speed, 85.0f);
}

TEST_F(Drivetrain, SwitchingTheLimiterOffInMidCutGivesThePedalsBack) {
    Begin();
    game.Hold(Key::Space);
    game.Hold(Key::W);
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->txCutGas; }));
    // The cut is active at this moment. If it outlived the limiter, the throttle signal would stay
    // down although W is held.
    car->useRevLimiter = false;
    game.Frames(3);
    EXPECT_EQ(car->throttleSignal, 1.0f);
}

TEST_F(Drivetrain, ACarWhoseControllerIsOffIsNeverKickedByThePulse) {
    Begin();
    // Switched off at every phase of the pulse's second, and left so across the next one.
    for (int frames = 0; frames < 62; ++frames) {
        // Each round lasts one second and one frame, so the switch-off moves one frame along the
        // pulse's second every time. At 60 frames a second, 62 rounds cover all of it.
        car->SetEnabled(false);
        game.Advance(1.0);
        ASSERT_LT(Length(car->Rigid().Velocity()), 0.01f) << frames;
        car->SetEnabled(true);
        game.Frames();
    }
}

TEST_F(Drivetrain, NitrousPushesHarderRunsOutAndRefills) {
    Begin(Racing, {.setup = {.txUseNOS = true}});
    AccelerateTo(135.0f);
    const auto gainInASecond = [&] {
        const float before = car->speed;
        game.Advance(1.0);
        return car->speed - before;
    };
    // Taken in the second just before the nitrous, in the same pull, so that both gains come from
    // nearly the same speed.
    const float plain = gainInASecond();
    game.Hold(Key::F);
    EXPECT_GT(gainInASecond(), 1.7f * plain);

    // F has been held for 4.5 seconds by the end of this, and the boost must stop by itself
    // although the key is still down.
    game.Advance(3.5);
    EXPECT_LE(car->TxNoS, 5.0f);
    EXPECT_EQ(car->boostSignal, 0.0f);
    game.Release(Key::F);
    // Refilling does not begin at once: two seconds after the release the tank is still nearly
    // empty, and seven more fill it.
    game.Advance(2.0);
    EXPECT_LE(car->TxNoS, 5.0f);
    game.Advance(7.0);
    EXPECT_NEAR(car->TxNoS, 100.0f, 0.5f);
}

TEST_F(Drivetrain, ATurboFittedLaterSpoolsAndBlowsOffAtAGearChange) {
    Begin();
    // Set after the car was built, so the turbo has to work without having been part of the setup.
    car->txUseTurbo = true;
    AccelerateTo(40.0f);
    EXPECT_GT(car->txTurboBoost, 29.0f);
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->changingGear; }));
    EXPECT_TRUE(game.AdvanceUntil([&] { return car->blowClip->IsPlaying(); }, 0.5));
}

TEST_F(Drivetrain, TheEngineWarmsUpAndDiesWithTheLastOfTheFuel) {
    Begin(Racing, {.setup = {.useFuelConsumption = true, .useEngineHeat = true}});
    // Keeps the throttle open until the small amount of fuel is gone; the signal must then drop to
    // 0 even though W is still held.
    car->fuelTank = 0.3f;
    game.Hold(Key::W);
    ASSERT_TRUE(game.AdvanceUntil([&] { return !car->engineRunning; }));
    EXPECT_GT(car->engineHeat, 17.0f);
    EXPECT_EQ(car->fuelTank, 0.0f);
    EXPECT_EQ(car->throttleSignal, 0.0f);
}

TEST_F(Drivetrain, PowerToWeightFollowsTheEngineAndTheMass) {
    Begin();
    const float stock = car->PowerToWeightHpPerTonne();
    car->maxEngineTorque *= 2.0f;
    // The new torque reaches the figure only after the car has updated. The mass set below needs
    // no frame, so it is read at once.
    game.Frames(2);
    EXPECT_NEAR(car->PowerToWeightHpPerTonne(), 2.0f * stock, 0.1f);
    // Twice the torque over twice the mass gives the stock figure again, which puts the stock mass
    // at 1500 kg.
    car->Rigid().SetMass(3000.0f);
    EXPECT_NEAR(car->PowerToWeightHpPerTonne(), stock, 0.1f);
}

TEST_F(Drivetrain, ACarWithImpossibleFiguresIsRefusedByName) {
    Begin();
    // The shift point is too high for the engine. The template can still be made; the error, which
    // begins with the car's name, comes when it is built.
    const TemplatePtr broken = Content::PlainCar({.setup = {.gearShiftUpRPM = 7500.0f}});
    EXPECT_THAT([&] { broken->Build(); },
                testing::ThrowsMessage<AssetError>(testing::StrEq(
                    "Plain Car: Gear shift up rpm must be lower than max engine rpm!")));
}

}  // namespace

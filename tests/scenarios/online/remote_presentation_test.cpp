/*
 * Checks that a remote car's signals, lamps, wheels and doors follow what its driver sent. The
 * first fixture spawns one car and passes hand-made poses straight to the presentation's Apply, so
 * packets and playback have no part in the result and each test chooses its own time step. Tests
 * that change a wheel setting or remove the lamp controller call Initialize again before Apply, so
 * that the change is picked up. The door test at the end takes the long way instead, from encoded
 * samples through ticks and played frames.
 */
#include <gmock/gmock.h>

#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "online/session/remote/remote_vehicle_presentation.h"
#include "scenarios/online/remote_car_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/doors/car_door_reference.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace Tarmavion;
using Bit = VehicleVisualFlags::Bit;
using Role = QrxRemoteVehiclePresentation::WheelRole;

namespace {

// Holds raw pointers to the car of player 9 and to its presentation. They stay usable only as long
// as that car exists.
class RemotePresentation : public support::RemoteCarTest {
protected:
    void SetUp() override {
        RemoteCarTest::SetUp();
        Remote& remote = Join(9);
        // Join alone brings no car; it appears with the first packet that carries one. Both
        // pointers must therefore be taken after this call.
        Drive(remote, {0, 0, 0});
        car = remote.ActiveVehicle();
        shown = car->Owner().Get<QrxRemoteVehiclePresentation>();
    }

    // The rotation is copied from the car, so applying the pose does not turn it. Wheel data stays
    // marked as absent unless a test sets HasValue.
    InterpolatedVehiclePose Pose(std::uint8_t flags = 0) const {
        InterpolatedVehiclePose pose;
        pose.Rotation = car->Owner().Rotation();
        pose.VisualFlags.bits = flags;
        pose.Direction = 1;
        return pose;
    }

    // The role RearLeft is the last one tested, so everything else falls through to the rear right
    // wheel.
    Traxvel_WheelCollider& Wheel(Role role) const {
        return *(role == Role::FrontLeft    ? car->FrontLeftTyreCollider
                 : role == Role::FrontRight ? car->FrontRightTyreCollider
                 : role == Role::RearLeft   ? car->RearLeftTyreCollider
                                            : car->RearRightTyreCollider);
    }
    // WheelSpinDegrees is asked by position in AllWheelColliders, not by role, so the role is
    // translated by comparing addresses. The result is -1 when the wheel is not in that list.
    int IndexOf(Role role) const {
        const auto& all = car->AllWheelColliders();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].Get() == &Wheel(role)) return static_cast<int>(i);
        }
        return -1;
    }

    Traxvel_CarControllerV3* car = nullptr;
    QrxRemoteVehiclePresentation* shown = nullptr;
};

TEST_F(RemotePresentation, TheControllerTakesTheRemoteDriversSignalsAndLamps) {
    InterpolatedVehiclePose pose =
        Pose(Bit::IndicatorLeft | Bit::IndicatorRight | Bit::BrakeLight | Bit::LowBeam);
    // A sent gear of -1 arrives in the controller as gear 0, while reversing is carried by
    // direction.
    pose.Gear = -1;
    pose.Direction = -1;
    // An rpm of 1 still counts as a stopped engine; the second pose below shows that 2 counts as
    // running.
    pose.EngineRpm = 1;
    shown->Apply(pose, 0.02f, false);
    EXPECT_EQ(car->indicatorsOn, CarState::IndicatorsOn::All);
    EXPECT_EQ(car->brakeSignal, 1) << "the brake lamp alone means braking";
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(car->direction, -1);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_FALSE(car->highBeamHeadLightsOn);

    // A fresh pose without the brake and left indicator bits shows that earlier signals are
    // cleared and not kept.
    pose = Pose(Bit::IndicatorRight);
    pose.EngineRpm = 2;
    shown->Apply(pose, 0.02f, false);
    EXPECT_EQ(car->indicatorsOn, CarState::IndicatorsOn::Right);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_EQ(car->brakeSignal, 0);
}

TEST_F(RemotePresentation, WheelsTurnFromTheirOwnRpmOrElseFromTheCarsSpeed) {
    const int frontLeft = IndexOf(Role::FrontLeft);
    const int rearRight = IndexOf(Role::RearRight);
    ASSERT_GE(frontLeft, 0);
    InterpolatedVehiclePose pose = Pose();
    pose.Wheels.HasValue = true;
    // 100 rpm is 600 degrees a second, so a step of 0.1 s turns the wheel by 60 degrees.
    pose.Wheels.FrontLeftRpm = 100;
    pose.Wheels.FrontLeftSteerDegrees = 12;
    const float before = shown->WheelSpinDegrees(frontLeft);
    shown->Apply(pose, 0.1f, false);
    // Adding 360 before fmod keeps the difference right when the spin angle has wrapped past a
    // full turn.
    EXPECT_NEAR(std::fmod(shown->WheelSpinDegrees(frontLeft) - before + 360.0f, 360.0f), 60, 0.01f);
    EXPECT_FLOAT_EQ(Wheel(Role::FrontLeft).WheelCollider().steerAngle, 12);

    // Without wheel data, reversing at 2 m/s turns every wheel backwards.
    pose = Pose();
    pose.LinearVelocity = car->Owner().Forward() * -2.0f;
    pose.Steering = 0.5f;
    const float rearBefore = shown->WheelSpinDegrees(rearRight);
    shown->Apply(pose, 0.05f, false);
    const float radius = Wheel(Role::RearRight).WheelCollider().radius;
    // Speed over radius gives radians a second. With a radius of 0.35, 2 / 0.35 * 0.05 s is 0.286
    // rad or about 16.4 degrees; turning backwards, that reads as about 343.6. The added 720 keeps
    // the operand of fmod positive.
    const float turned =
        std::fmod(shown->WheelSpinDegrees(rearRight) - rearBefore + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 360.0f - 2.0f / radius * 0.05f * 57.29578f, 0.05f);
    // Without wheel data the angle comes from Steering: half of the car's steerAngle, times the
    // wheel's own multiplier. The rear wheel stays straight.
    EXPECT_FLOAT_EQ(Wheel(Role::FrontLeft).WheelCollider().steerAngle,
                    0.5f * car->steerAngle * Wheel(Role::FrontLeft).steeringMultiplier);
    EXPECT_EQ(Wheel(Role::RearRight).WheelCollider().steerAngle, 0);
}

TEST_F(RemotePresentation, AKinematicCarSitsEachWheelAtItsTransmittedHeight) {
    InterpolatedVehiclePose pose = Pose();
    // Suspension heights carry their own flag beside HasValue, since wheel data can also come
    // without them, as in the test above.
    pose.Wheels.HasValue = pose.Wheels.HasSuspension = true;
    pose.Wheels.FrontLeftHeight = 0.55f;
    pose.Wheels.RearRightHeight = 0.25f;
    shown->Apply(pose, 0.02f, false);
    const Object& root = car->Owner();
    // The height is measured in the car's own space, so it does not depend on where the car
    // stands. The two wheels get different values, which would expose a mix-up between them.
    EXPECT_NEAR(root.InverseTransformPoint(Wheel(Role::FrontLeft).wheelModel->Position()).y, 0.55f,
                1e-3f);
    EXPECT_NEAR(root.InverseTransformPoint(Wheel(Role::RearRight).wheelModel->Position()).y, 0.25f,
                1e-3f);
}

TEST_F(RemotePresentation, CamberTiltsTheTwoSidesOppositeWays) {
    for (const Role role : {Role::FrontLeft, Role::FrontRight}) Wheel(role).camber = 2;
    shown->Initialize(car);
    // A step of zero seconds adds no spin, so the lean that is measured comes from camber alone.
    shown->Apply(Pose(), 0.0f, false);
    // Measures how far the model's up axis leans from the wheel's own up axis, seen along the
    // axle's cross plane x and y. An up vector of (-0.035, 0.999) gives about 2 degrees, and a
    // lean towards +x comes out negative.
    const auto tilt = [&](Role role) {
        const Object& wheel = Wheel(role).Owner();
        const Vec3 up = wheel.InverseTransformDirection(Wheel(role).wheelModel->Up());
        return std::atan2(-up.x, up.y) * RadToDeg;
    };
    EXPECT_NEAR(tilt(Role::FrontRight), 2, 0.05f);
    EXPECT_NEAR(tilt(Role::FrontLeft), -2, 0.05f);
}

TEST_F(RemotePresentation, WithoutALampControllerItBlinksBothIndicatorsOnceASecond) {
    car->Owner().Get<VehicleLightingController>()->Destroy();
    // A frame is played so that the destroyed controller is gone before Initialize looks at the
    // car again.
    game.Frames();
    shown->Initialize(car);
    std::vector<Traxvel_Light*> indicators;
    for (const auto& lamp : car->AllLights()) {
        // Every lamp must be marked as managed from outside, or it could set its own state against
        // the presentation's blinking.
        EXPECT_TRUE(lamp->externallyManaged);
        if (lamp->lightType == Traxvel_Light::LightType::Indicator)
            indicators.push_back(lamp.Get());
    }
    ASSERT_GE(indicators.size(), 2u);
    std::vector<int> litFrames(indicators.size());
    int frames = 0;
    // Two seconds hold two whole blinks, each lit for half its length. At 60 frames a second that
    // is 120 frames with about 60 lit, and three frames either way are allowed.
    for (double t = 0; t < 2.0; t += game.frameSeconds, ++frames) {
        shown->Apply(Pose(Bit::IndicatorLeft | Bit::IndicatorRight), 0.016f, false);
        for (std::size_t i = 0; i < indicators.size(); ++i) {
            // Enabled adds 1 for a lit frame and 0 for a dark one, and each lamp has its own
            // count.
            litFrames[i] += indicators[i]->LightSource()->Enabled();
        }
        game.Frames();
    }
    for (const int lit : litFrames) EXPECT_NEAR(lit, frames / 2, 3);
}

}  // namespace

namespace {

using RemoteDoors = support::RemoteCarTest;

/// How far each door of the car is turned from the way it is told to stand, in degrees.
std::vector<float> DoorErrors(const Traxvel_CarControllerV3& car, int openMask) {
    std::vector<float> errors;
    for (const Ref<CarDoorReference>& door : CarRoot::For(&car)->Doors()) {
        const bool open = openMask & DoorBit(door->DoorType());
        const Quat wanted = Euler(open ? door->openLocalEuler : door->closedLocalEuler);
        // A door turns its rotationTarget when it has one, and otherwise its own object.
        const Object& turned = door->rotationTarget ? *door->rotationTarget : door->Owner();
        errors.push_back(Angle(turned.LocalRotation(), wanted));
    }
    return errors;
}

TEST_F(RemoteDoors, DoorsStayShutAsTheCarSpeedsOffAndTheOneThePlayerOpensSwingsOpen) {
    Remote& ana = Join(1);
    const auto driveFor = [&](int frames, std::uint16_t doors) {
        for (int i = 0; i < frames; ++i) {
            // The position grows with the square of the running sequence, so each batch covers
            // more ground than the last: at 10 it is 2, at 12 it is 2.88, at 14 it is 3.92.
            const float z = 0.02f * float(sequence * sequence);  // speeding up
            Sample sample = At({0, 0, z}), next = At({0, 0, z + 0.1f});
            // Both samples carry the same doors, so no change falls between them during playback.
            sample.DoorFlags = next.DoorFlags = doors;
            ASSERT_TRUE(ana.UpdateNetworkState(Profile(0), Motion({sample, next}), Now(), false));
            ana.SetObserverDistanceSquared(100);
            ana.SetSimulationTier(RemoteSimulationTier::SmoothKinematic);
            ana.Tick(Now());
            // Five frames a batch give the doors time to move: 100 frames in the first run and 75
            // in the second.
            game.Frames(5);
        }
    };
    driveFor(20, 0);
    const Traxvel_CarControllerV3& car = *ana.ActiveVehicle();
    ASSERT_FALSE(CarRoot::For(&car)->Doors().empty());
    EXPECT_THAT(DoorErrors(car, 0), testing::Each(testing::Lt(1.0f)));

    const int driversDoor = DoorBit(CarDoorType::FrontLeftDoor);
    driveFor(15, driversDoor);
    // All doors are measured again, so this also catches another door that opened along with the
    // driver's.
    EXPECT_THAT(DoorErrors(car, driversDoor), testing::Each(testing::Lt(1.0f)));
}

}  // namespace

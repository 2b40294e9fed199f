/*
 * Checks the parts fitted to a car, from lamps and exhaust to calipers, shadow, sounds and
 * telemetry, against what the car is doing. The tests work the keys or set the car down somewhere,
 * let a short time pass and read the parts' state. Several lift the car 5 m and look before it
 * lands, because the wheels then hang free and the body keeps its tilt.
 */
#include "engine/render/particle_system.h"
#include "engine/ui/text/label.h"
#include "proving_ground_test.h"
#include "vehicle_sim/fittings/caliper.h"
#include "vehicle_sim/fittings/exhaust.h"
#include "vehicle_sim/fittings/set_layer.h"
#include "vehicle_sim/fittings/shadow_rot_const.h"
#include "vehicle_sim/fittings/suspension_arm.h"
#include "vehicle_sim/panels/telemetry.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using enum Traxvel_Light::LightType;
using Fittings = ProvingGround;

TEST_F(Fittings, LampsFollowTheSwitchesAndThePedalsAndTheirLensesGlow) {
    const Object& body = car->Owner();
    const Renderer& lens = Named<Renderer>("Player Car/Lamps/Brake Lamp");
    // The red part of the lens's emission stands for its brightness, read from the overrides so
    // that the shared material does not matter.
    const auto glow = [&] { return lens.FindSlotOverrides(0)->GetColor("_EmissionColor").r; };
    EXPECT_EQ(Lit(body, HeadLight) + Lit(body, BrakeLight) + Lit(body, ReverseLight), "");
    EXPECT_EQ(glow(), 0.0f);

    game.Press(Key::L);
    game.Advance(0.5);
    EXPECT_EQ(Lit(body, HeadLight), "LR");
    EXPECT_EQ(Lit(body, HighBeamHeadLight), "");
    // The brake lens also glows as a tail lamp while the head lamps are on; braking must make it
    // four times as bright.
    const float tailGlow = glow();
    game.Press(Key::K);
    EXPECT_EQ(Lit(body, HighBeamHeadLight), "LR");

    game.HoldFor(Key::W, 3.0);
    game.HoldFor(Key::S, 0.5);
    EXPECT_NEAR(glow(), 4.0f * tailGlow, 0.1f);
    // The same key brakes while the car rolls forward and then reverses it, so holding on lights
    // the reversing lamps.
    ASSERT_TRUE(game.HoldUntil(Key::S, [&] { return car->ForwardVelocity() < -1.0f; }));
    EXPECT_EQ(Lit(body, ReverseLight), "LR");
}

TEST_F(Fittings, IndicatorsBlinkOnTheirOwnSideOnceASecond) {
    for (const auto& [key, sides] : {std::pair{Key::Q, "LL"}, {Key::E, "RR"}, {Key::Z, "LRLR"}}) {
        game.Press(key);
        for (const char* expected : {sides, "", sides}) {
            // Looks fall at 0.25, 0.75 and 1.25 s after the key, in the middle of each half second
            // of light or dark, so small timing errors do not matter.
            game.Advance(0.25);
            EXPECT_EQ(Lit(car->Owner(), Indicator), expected);
            game.Advance(0.25);
        }
        // A second press switches the indicators off, so the next key starts with all lamps dark.
        game.Press(key);
    }
}

TEST_F(Fittings, TheExhaustSmokesAtRestBurnsBlueUnderBoostAndCopesWithoutAFlame) {
    auto& exhaust = Named<Traxvel_Exhaust>("Player Car");
    const ParticleSystem &smoke = *exhaust.Owner().Get<ParticleSystem>(), &flame = *exhaust.flame;
    EXPECT_GT(smoke.ParticleCount(), 0);
    EXPECT_EQ(flame.ParticleCount(), 0);

    game.Hold(Key::W);
    // W stays held from above while F adds the boost, as the flame is wanted at speed.
    ASSERT_TRUE(
        game.HoldUntil(Key::F, [&] { return car->speed > 25.0f && flame.emissionEnabled; }));
    EXPECT_FALSE(smoke.emissionEnabled);
    EXPECT_EQ(flame.startColor, exhaust.boostFlameColor);

    // Nothing is expected after this; the test passes if the frames with boost and no flame run
    // through.
    exhaust.flame = nullptr;
    game.HoldFor(Key::F, 0.2);
}

TEST_F(Fittings, CalipersSteerWithoutSpinningAndArmsFollowTheTravel) {
    Traxvel_WheelCollider& wheel = *car->FrontLeftTyreCollider;
    const Object& caliper = Named<Traxvel_Caliper>("Player Car/Wheel Colliders/Wheel FL").Owner();
    auto& arm = car->Owner().AddChild("Arm").Add<Traxvel_SuspensionArm>();
    arm.wheelcollider = wheel;
    arm.axis = Traxvel_SuspensionArm::Axis::Y;

    game.Hold(Key::D);
    game.HoldFor(Key::W, 1.5);
    EXPECT_LT(Distance(caliper.Position(), wheel.wheelPosition), 0.08f);
    // The caliper may differ from the body only by the steering angle. If it turned with the
    // rolling wheel, this angle would be off.
    EXPECT_NEAR(Angle(caliper.Rotation(), car->Owner().Rotation()),
                wheel.WheelCollider().steerAngle, 0.5f);

    Put(*car, Places::Start + Axis::Up * 5.0f);
    // In 0.4 s the car falls about 0.8 m of the 5, so it is still in the air with its suspension
    // fully extended, and the arm has moved down by 0.1.
    game.Advance(0.4);
    EXPECT_NEAR(arm.Owner().LocalPosition().y, -0.1f, 0.02f);
}

TEST_F(Fittings, ABlobShadowLiesFlatUnderATiltedCarAndTakesItsLayerOneLevelDown) {
    Object& shadow = car->Owner().AddChild("Shadow");
    Object& child = shadow.AddChild("Child");
    const Object& grandchild = child.AddChild("Grandchild");
    shadow.Add<Traxvel_ShadowRotConst>();
    shadow.AddWith<Traxvel_SetLayer>([](Traxvel_SetLayer& setter) {
        setter.layer = "Ignore Raycast";
        setter.setChildren = true;
    });
    Traxvel::ProcessTransport(*car, Places::Start + Axis::Up * 5.0f, Euler(20.0f, 70.0f, 30.0f));
    // Two frames are too few for the car to land and level out.
    game.Frames(2);

    // A pitch of 90 lies flat. The car's heading of 70 is kept, while its pitch of 20 and roll of
    // 30 must not come through.
    EXPECT_LT(Angle(shadow.Rotation(), Euler(90.0f, 70.0f, 0.0f)), 1.0f);
    EXPECT_EQ(child.Layer(), Layers::IgnoreRaycast);
    EXPECT_EQ(grandchild.Layer(), Layers::Default);
}

TEST_F(Fittings, ACarFarFromTheCameraLosesItsSoundsAndGetsThemBackNearby) {
    const Object& police = Named<Car>("Police Car").Owner();
    const Object& sounds = *police.Find("All Audio Sources");
    // The 70 m step comes last, so the sounds have to return after 150 m has switched them off.
    for (const auto& [distance, heard] : {std::pair{30.0f, true}, {150.0f, false}, {70.0f, true}}) {
        Put(*car, Flat(police.Position()) + Axis::Back * distance);
        game.Advance(0.2);
        EXPECT_EQ(sounds.ActiveSelf(), heard) << distance;
    }
}

TEST_F(Fittings, TelemetryShowsThePlayersCarWhileTheSettingIsOn) {
    const auto& telemetry = *Scenes::Find<Traxvel_Telemetry>();
    game.HoldFor(Key::W, 2.0);
    EXPECT_NEAR(std::stof(telemetry.speed->Text()), car->speed, 1.0f);
    EXPECT_EQ(telemetry.drivetrain->Text(), "RWD");
    // Only the rear wheels are driven, so a front wheel gets no torque even under full throttle.
    EXPECT_EQ(telemetry.Torque_WheelFL->Text(), "0");
    EXPECT_EQ(telemetry.GroundHit_WheelRR->Text(), "Straight");

    Put(*car, Places::Start + Axis::Up * 5.0f);
    Traxvel_Settings::Instance().txUseTelemetry = false;
    // In 0.1 s the car drops only about 5 cm, so the wheel has no ground to name.
    game.Advance(0.1);
    EXPECT_EQ(telemetry.GroundHit_WheelRR->Text(), "");
    EXPECT_FALSE(telemetry.mainPanel->ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion

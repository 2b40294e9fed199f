#include <set>

#include "engine/animation/animator.h"
#include "scenarios/cockpit/cockpit_test.h"
#include "shell/preferences/switch_preferences.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/instruments/dashboard_screen.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"

using namespace engine;
using namespace Tarmavion;
using LightType = Traxvel_Light::LightType;

namespace {

class Cabin : public support::CockpitTest {
protected:
    using Types = std::set<LightType>;

    /// The kinds of lamp that burn on one side. Lens and light must agree.
    Types Burning(Traxvel_Light::IndicatorSide side = Traxvel_Light::IndicatorSide::Left) {
        Types types;
        for (const auto& [lamp, lens] : model.lamps) {
            if (lamp->indicatorSide != side) continue;
            const bool lit = lamp->LightSource()->intensity > 0.0f;
            const bool left = side == Traxvel_Light::IndicatorSide::Left;
            EXPECT_EQ(lens->SlotOverrides(0).GetVector(left ? "_LampLeft" : "_LampRight").r > 0,
                      lit);
            if (lit) types.insert(lamp->lightType);
        }
        return types;
    }

    /// Metres from the middle of a palm to a place.
    float Gap(Bone hand, const Object& place) const {
        const float wrist =
            Distance(Fitted<Animator>().WorldPoseOf(hand).position, place.Position());
        return std::abs(wrist - 0.085f * model.cabin.driverScale);
    }

    static float Turn(const Ref<Object>& part) { return Angle(part->LocalRotation(), Quat()); }
};

class EveryCabin : public Cabin, public testing::WithParamInterface<std::string> {};

TEST_F(Cabin, LampsFollowTheSwitchesAndABrokenOneStaysDark) {
    using enum LightType;
    Board();
    EXPECT_EQ(Burning(), Types{});
    game.Press(Key::L);
    game.Advance(0.1);
    EXPECT_EQ(Burning(), (Types{HeadLight, ParkLight}));

    AccelerateTo(30.0f);
    game.Release(Key::W);
    game.Hold(Key::S);
    game.Advance(0.3);
    EXPECT_EQ(Burning(), (Types{HeadLight, ParkLight, BrakeLight}));
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->direction < 0; }));
    game.Advance(0.1);
    EXPECT_TRUE(Burning().contains(ReverseLight));

    for (const auto& lamp : model.lamps) lamp.light->broken = lamp.light->lightType == HeadLight;
    game.Advance(0.1);
    EXPECT_FALSE(Burning().contains(HeadLight));
    Fitted<VehicleLightingController>().SetEnabled(false);
    EXPECT_EQ(Burning(), Types{});
}

TEST_F(Cabin, IndicatorsBlinkOnTheirSideFromTheMomentOfSwitching) {
    constexpr auto right = Traxvel_Light::IndicatorSide::Right;
    Board();
    game.Tap("Left Indicator");
    game.Advance(0.2);
    EXPECT_EQ(Burning(), Types{LightType::Indicator});
    EXPECT_EQ(Burning(right), Types{});
    game.Advance(0.3);
    EXPECT_EQ(Burning(), Types{});

    car->indicatorsOn = CarState::IndicatorsOn::All;
    game.Advance(0.05);
    EXPECT_EQ(Burning(), Types{LightType::Indicator});
    EXPECT_EQ(Burning(right), Types{LightType::Indicator});
}

TEST_F(Cabin, NeedlesScreenPedalsAndLeverFollowTheCar) {
    Board();
    const auto reading = [](const Content::CarModel::Dial& dial) {
        const float rest = dial.fullScale * dial.degreesPerUnit / 2.0f;
        return (rest - DeltaAngle(0.0f, dial.needle->LocalEulerAngles().z)) / dial.degreesPerUnit;
    };
    const auto& cabin = model.cabin;
    const auto& screen = Fitted<DashboardSpeedDisplay3D>();
    AccelerateTo(80.0f);
    EXPECT_NEAR(reading(cabin.speedometer), car->speed, 1.0f);
    EXPECT_NEAR(reading(cabin.tachometer), car->engineRPM, 100.0f);
    EXPECT_NEAR(std::stof(screen.speedText3D.label->Text()), car->speed, 1.0f);
    EXPECT_EQ(screen.gearText3D->Text(), "D");
    EXPECT_GT(Turn(cabin.gasPedal), 10.0f);
    EXPECT_LT(Turn(cabin.handbrakeLever), 1.0f);

    game.Release(Key::W);
    game.Hold(Key::Space);
    car->TerminateEngine();
    game.Advance(2.5);
    EXPECT_LT(Turn(cabin.gasPedal), 1.0f);
    EXPECT_NEAR(Turn(cabin.handbrakeLever), 30.0f, 1.0f);
    EXPECT_EQ(screen.gearText3D->Text(), "P");
    EXPECT_EQ(screen.gearText3D->color, Colors::Black);

    car->ProcessStartEngine(true);
    game.Advance(0.6);
    EXPECT_NEAR(reading(cabin.tachometer), cabin.tachometer.fullScale, 300.0f);
}

TEST_F(Cabin, RestartingTheEngineMidFadeLeavesOneColourCycle) {
    Board();
    for (const bool running : {false, true, false, true}) {
        running ? car->ProcessStartEngine(true) : car->TerminateEngine();
        game.Advance(0.2);
    }
    game.Advance(3.0);
    const auto red = [&] {
        return model.cabin.ambientStrip->SlotOverrides(0).GetColor("_EmissionColor").r;
    };
    const auto& ambient = Fitted<VehicleAmbientLightingEffect>();
    const float before = red();
    game.Advance(1.0);
    const Gradient& colors = ambient.colorGradient;
    EXPECT_NEAR(red() - before, colors.Evaluate(ambient.colorChangeSpeed).r - colors.Evaluate(0).r,
                0.003f);
}

TEST_P(EveryCabin, TheDriverSteersShiftsAndSitsStraightAgain) {
    Board(GetParam());
    const auto& driver = Fitted<DriverPoseController>();
    const auto expectHandsOnTheWheel = [&] {
        EXPECT_LT(Gap(Bone::LeftHand, *driver.leftHand.goal), 0.04f);
        EXPECT_LT(Gap(Bone::RightHand, *driver.rightHand.goal), 0.04f);
    };
    expectHandsOnTheWheel();
    game.Hold(Key::A);
    game.Advance(2.0);
    expectHandsOnTheWheel();
    EXPECT_NE(driver.leftHand.goal, driver.leftHand.grips[DriverPoseController::W]);
    EXPECT_GT(Turn(driver.Owner()), 2.0f);

    game.Release(Key::A);
    game.Advance(3.0);
    EXPECT_LT(Turn(driver.Owner()), 0.1f);
    EXPECT_GT(Dot(model.cabin.steeringWheel->Right(), car->Owner().Right()), 0.999f);

    ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return car->currentGear == 1; }));
    game.Advance(0.42);
    EXPECT_LT(Gap(Bone::RightHand, *driver.vehicleHandShift), 0.05f);
    EXPECT_EQ(driver.leftFoot.goal, driver.vehicleFootClutch);
}

TEST_F(Cabin, ThePreferenceHidesAndShowsTheDriver) {
    Board();
    const Renderer& body = *Fitted<DriverPoseController>().Owner().GetInChildren<Renderer>();
    for (const bool shown : {false, true}) {
        DriverBodyVisibility::Set(shown);
        EXPECT_EQ(body.Enabled(), shown);
    }
}

TEST_P(EveryCabin, EachDoorOpensFromItsButtonAndShowsInTheMask) {
    constexpr const char* buttons[] = {"Hood",      "Front Left", "Front Right",
                                       "Rear Left", "Rear Right", "Trunk"};
    Board(GetParam());
    const CarRoot& root = *CarRoot::For(car.Get());
    game.Tap("Doors");
    EXPECT_FALSE(game.CanTap("Close All"));
    EXPECT_EQ(game.Sees("Rear Left"), root.HasDoor(CarDoorType::RearLeftDoor));

    int mask = 0;
    for (const auto& door : model.doors) {
        game.Tap(buttons[static_cast<int>(door.opening)]);
        game.Advance(1.1);
        EXPECT_EQ(root.OpenMask(), mask |= 1 << static_cast<int>(door.opening));
        EXPECT_LT(Angle(door.panel->LocalRotation(), Euler(door.openEuler)), 0.5f);
    }
    game.Tap("Close All");
    game.Advance(1.1);
    for (const auto& door : model.doors) EXPECT_LT(Turn(door.panel), 0.5f);
}

TEST_F(Cabin, OnlyARealChangeThroughTheRootIsAnnounced) {
    Board();
    CarRoot& root = *CarRoot::For(car.Get());
    int notices = 0;
    const Subscription counting = root.DoorStateChanged.Subscribe([&](CarRoot&) { ++notices; });
    EXPECT_TRUE(root.ApplyOpenMask(34, false));
    EXPECT_FALSE(root.ApplyOpenMask(34, true));
    root.Doors().front()->Toggle(true);
    EXPECT_EQ(root.OpenMask(), 35);
    EXPECT_EQ(notices, 1);

    car->Owner().SetActive(false);
    EXPECT_EQ(CarRoot::For(car.Get()), nullptr);
    car->Owner().SetActive(true);
    EXPECT_EQ(root.OpenMask(), 0);
}

TEST_F(Cabin, ATornOffDoorIgnoresCommandsUntilItIsRepaired) {
    Board();
    const auto& door = model.doors[1];
    auto& panel = *door.panel->Get<Traxvel_DetachablePart>();
    panel.ProcessOnCollision(100.0f);
    game.Advance(3.0);
    const Quat lying = door.panel->Rotation();
    CarRoot::For(car.Get())->SetOpen(CarDoorType::FrontLeftDoor, true, true);
    EXPECT_LT(Angle(door.panel->Rotation(), lying), 0.1f);

    panel.ProcessOnRepair();
    game.Frames(2);
    EXPECT_LT(Angle(door.panel->LocalRotation(), Euler(door.openEuler)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryCabin, testing::ValuesIn(Content::RosterSheets()),
                         support::SheetName);

}  // namespace

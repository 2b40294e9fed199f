/*
 * Boards a car and checks that its cabin follows the simulation: lamps, dials, screen, pedals,
 * paddles, ambient light, driver's body and doors. Tests act through keys, buttons or direct
 * calls, let game time pass, then read the poses and material values that result. The fixture's
 * helpers turn those into kinds of lit lamp, gaps and angles, and the tests for the whole roster
 * repeat the work for each car sheet. Many waits are part of the check, since blinking, swings and
 * shifts are judged at a set moment.
 */
#include <set>

#include "engine/animation/animator.h"
#include "scenarios/cockpit/cockpit_test.h"
#include "shell/preferences/switch_preferences.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/instruments/dashboard_screen.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"
#include "vehicle_views/props/cockpit_props.h"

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
            // One lens carries a value for each side, and only the half of the asked side is
            // compared with the light; a mismatch fails the test from within this helper.
            EXPECT_EQ(lens->SlotOverrides(0).GetVector(left ? "_LampLeft" : "_LampRight").r > 0,
                      lit);
            if (lit) types.insert(lamp->lightType);
        }
        return types;
    }

    /// Metres from the middle of a palm to a place.
    float Gap(Bone hand, const Object& place) const {
        // The hand bone sits at the wrist, and the palm's middle is taken to be 8.5 cm from it,
        // scaled to the driver. At scale 1 a wrist 0.10 m from the place gives 0.015. Only the
        // distance is compared, not the direction in which the palm lies.
        const float wrist =
            Distance(Fitted<Animator>().WorldPoseOf(hand).position, place.Position());
        return std::abs(wrist - 0.085f * model.cabin.driverScale);
    }

    // Measures from no rotation at all, so it suits parts whose rest pose is the identity.
    static float Turn(const Ref<Object>& part) { return Angle(part->LocalRotation(), Quat()); }

    /// Degrees right of where the car points.
    float HeadTurn() const {
        const Vec3 face = Fitted<Animator>().WorldPoseOf(Bone::Head).rotation * Axis::Forward;
        // Both directions are flattened, so a nod does not count; a look to the left comes out
        // negative.
        return SignedAngle(Flat(car->Owner().Forward()), Flat(face), Axis::Up);
    }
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
    // The brake key stays held, so once the car has stopped it drives it backwards.
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->direction < 0; }));
    game.Advance(0.1);
    EXPECT_TRUE(Burning().contains(ReverseLight));

    // A pair of lenses is drawn as one glass, and a broken lamp darkens only its own half.
    const auto left = Traxvel_Light::IndicatorSide::Left;
    for (const auto& [lamp, lens] : model.lamps) {
        lamp->broken = lamp->lightType == HeadLight && lamp->indicatorSide == left;
    }
    game.Advance(0.1);
    int drawnGlasses = 0;
    for (const auto& [lamp, lens] : model.lamps) {
        // The other lens of the pair is forced off, so only the one that shows both halves is
        // judged.
        if (lamp->lightType != HeadLight || lens->forcedOff) continue;
        ++drawnGlasses;
        EXPECT_EQ(lens->SlotOverrides(0).GetVector("_LampLeft").r, 0.0f);
        EXPECT_GT(lens->SlotOverrides(0).GetVector("_LampRight").r, 0.0f);
    }
    EXPECT_EQ(drawnGlasses, 1);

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
    // At 0.2 s the lamp is in the lit part of the blink, and at 0.5 s in the dark one.
    game.Advance(0.3);
    EXPECT_EQ(Burning(), Types{});

    // The lamps are dark at this moment, so light 0.05 s later shows that switching restarts the
    // blink rather than joining it midway.
    car->indicatorsOn = CarState::IndicatorsOn::All;
    game.Advance(0.05);
    EXPECT_EQ(Burning(), Types{LightType::Indicator});
    EXPECT_EQ(Burning(right), Types{LightType::Indicator});
}

TEST_F(Cabin, NeedlesScreenPedalsAndLeverFollowTheCar) {
    Board();
    const auto reading = [](const Content::CarModel::Dial& dial) {
        // The needle's zero angle is the middle of the scale. With a full scale of 240 at 1 degree
        // per unit, rest is 120, so a needle at 40 degrees reads 80 and one at -120 reads 240.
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
    // Starting sends the needle across the whole dial, and 0.6 s in it must be near the far end.
    EXPECT_NEAR(reading(cabin.tachometer), cabin.tachometer.fullScale, 300.0f);
}

TEST_F(Cabin, APaddleFlicksAtEachShiftAndTheScreenNamesTheGear) {
    Board();
    const auto& cabin = model.cabin;
    const Quat rightRest = cabin.rightPaddle->LocalRotation();
    const Quat leftRest = cabin.leftPaddle->LocalRotation();
    const auto& gears = Fitted<TransmissionManager>().gearModels;
    const auto shownGears = [&] {
        std::vector<int> shown;
        for (int gear = 0; gear < std::ssize(gears); ++gear) {
            if (gears[gear]->ActiveInHierarchy()) shown.push_back(gear);
        }
        return shown;
    };
    // The deepest each paddle went while `seconds` passed.
    const auto presses = [&](double seconds) {
        Vec2 deepest(0.0f);
        Watch(seconds, [&] {
            deepest = glm::max(deepest, Vec2(Angle(cabin.rightPaddle->LocalRotation(), rightRest),
                                             Angle(cabin.leftPaddle->LocalRotation(), leftRest)));
        });
        return deepest;
    };

    ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return car->currentGear == 1; }));
    // The watch starts at the shift itself, so half a second covers both the press to 20 degrees
    // and the return to rest.
    const Vec2 up = presses(0.5);
    EXPECT_NEAR(up.x, 20.0f, 0.5f);
    EXPECT_LT(up.y, 0.1f);
    EXPECT_LT(Angle(cabin.rightPaddle->LocalRotation(), rightRest), 0.5f);
    EXPECT_EQ(shownGears(), std::vector<int>{car->currentGear});

    game.Release(Key::W);
    game.Hold(Key::S);
    Vec2 down(0.0f);
    // Brakes in half-second windows until the left paddle has gone down, the car rolls backwards
    // or 40 windows, 20 s, have passed. The limit of 19.5 matches the tolerance of the check after
    // the loop.
    for (int tries = 0; tries < 40 && car->direction >= 0 && down.y < 19.5f; ++tries) {
        down = glm::max(down, presses(0.5));
    }
    EXPECT_NEAR(down.y, 20.0f, 0.5f);
    EXPECT_LT(down.x, 1.0f);
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->direction < 0; }));
    game.Advance(0.1);
    EXPECT_EQ(Fitted<DashboardSpeedDisplay3D>().gearText3D->Text(), "R");
    EXPECT_EQ(shownGears(), std::vector<int>{});
}

TEST_F(Cabin, RestartingTheEngineMidFadeLeavesOneColourCycle) {
    Board();
    // Off, on, off, on, 0.2 s apart, so that a switch comes while the fade of the one before is
    // still under way; it ends with the engine running.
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
    // In one second the red must change by what a single cycle covers, colorChangeSpeed along the
    // gradient; a second cycle left running would add its own step. Measuring from 0 fits only
    // while red changes evenly along the part crossed.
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
    EXPECT_LT(HeadTurn(), -15.0f);

    game.Release(Key::A);
    game.Advance(3.0);
    EXPECT_LT(Turn(driver.Owner()), 0.1f);
    EXPECT_NEAR(HeadTurn(), 0.0f, 0.5f);
    EXPECT_GT(Dot(model.cabin.steeringWheel->Right(), car->Owner().Right()), 0.999f);

    ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return car->currentGear == 1; }));
    // Time for the hand to leave the wheel and reach the lever; for the foot only the goal is
    // checked, not where it is.
    game.Advance(0.42);
    EXPECT_LT(Gap(Bone::RightHand, *driver.vehicleHandShift), 0.05f);
    EXPECT_EQ(driver.leftFoot.goal, driver.vehicleFootClutch);
}

TEST_F(Cabin, HandsChangingGripsSlideRoundTheRim) {
    Board();
    const auto& driver = Fitted<DriverPoseController>();
    const float rim = model.cabin.steeringWheelRadius;
    std::set<const Object*> held;
    float offTheRim = 0.0f;
    const auto watchHands = [&] {
        for (const auto* hand : {&driver.leftHand, &driver.rightHand}) {
            held.insert(hand->goal.Get());
            // The target's distance from the wheel's centre should stay near the radius. A hand
            // cutting straight across between opposite grips would pass the centre, a whole radius
            // off, while a tenth is allowed.
            const float off = std::abs(Length(hand->target->LocalPosition()) - rim);
            offTheRim = std::max(offTheRim, off);
        }
    };
    for (const Key side : {Key::A, Key::D}) {
        game.Hold(side);
        Watch(2.0, watchHands);
        game.Release(side);
    }
    EXPECT_GE(held.size(), 5u);
    EXPECT_LT(offTheRim, 0.1f * rim);
}

TEST_F(Cabin, TheRightFootGoesToThePedalInUse) {
    Board();
    const auto& driver = Fitted<DriverPoseController>();
    const auto foot = [&] { return Fitted<Animator>().WorldPoseOf(Bone::RightFoot).position; };
    AccelerateTo(30.0f);
    EXPECT_LT(Distance(foot(), driver.vehicleFootGas->Position()), 0.03f);

    game.Release(Key::W);
    game.Hold(Key::S);
    game.Advance(0.5);
    EXPECT_LT(Distance(foot(), driver.vehicleFootBrake->Position()), 0.03f);

    game.Release(Key::S);
    game.Advance(0.5);
    EXPECT_LT(Distance(foot(), driver.rightFoot.idle->Position()), 0.03f);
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
    // Indexed by the value of a door's opening, so the order must match that enumeration.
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
        // The mask gathers a bit for each door opened so far: with openings 1 and 5 it goes from 2
        // to 34. Doors opened earlier must stay open.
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
    // 34 is 2 + 32, bits 1 and 5. Asking again for the state the doors already have returns false
    // and gives no notice.
    EXPECT_FALSE(root.ApplyOpenMask(34, true));
    // Toggling the door itself adds bit 0, 34 to 35, but goes round the root's announcement, so
    // the count stays at 1.
    root.Doors().front()->Toggle(true);
    EXPECT_EQ(root.OpenMask(), 35);
    EXPECT_EQ(notices, 1);

    // Switching the car off takes its root out of the lookup, and switching it on again starts
    // with the doors closed.
    car->Owner().SetActive(false);
    EXPECT_EQ(CarRoot::For(car.Get()), nullptr);
    car->Owner().SetActive(true);
    EXPECT_EQ(root.OpenMask(), 0);
}

TEST_F(Cabin, TheDriversDoorSwingsInHalfASecondTheTrunkInOneAndAPauseHoldsThem) {
    Board();
    const auto& driver = model.doors[1];
    const auto& trunk = model.doors.back();
    ASSERT_EQ(trunk.opening, Content::CarModel::Opening::Trunk);
    const auto shortOfOpen = [](const Content::CarModel::Door& door) {
        return Angle(door.panel->LocalRotation(), Euler(door.openEuler));
    };
    const int driverAndTrunk = DoorBit(CarDoorType::FrontLeftDoor) | DoorBit(CarDoorType::Trunk);
    CarRoot::For(car.Get())->ApplyOpenMask(driverAndTrunk, false);
    // Half of the driver's door swing. Time then stands still, and the second that follows must
    // not move the door.
    game.Advance(0.25);
    Time::SetScale(0.0f);
    const float halfway = shortOfOpen(driver);
    game.Advance(1.0);
    Time::SetScale(1.0f);
    EXPECT_NEAR(halfway, 31.0f, 8.0f);
    EXPECT_FLOAT_EQ(shortOfOpen(driver), halfway);

    // Game time is now 0.55 s past the command, enough for the driver's door but not for the
    // trunk; after the next half second, at 1.05 s, the trunk is done too.
    game.Advance(0.3);
    EXPECT_LT(shortOfOpen(driver), 0.5f);
    EXPECT_GT(shortOfOpen(trunk), 5.0f);
    game.Advance(0.5);
    EXPECT_LT(shortOfOpen(trunk), 0.5f);
}

TEST_F(Cabin, DoorsOfOneTypeSwingTogetherAndTakeAlongWhatTheyCarry) {
    Board();
    Object& body = car->Owner();
    Object& badge = body.AddChild("Badge", {0.6f, 1.1f, -1.6f});
    const auto flap = [&](const char* name, float side, bool carries) -> CarDoorReference& {
        Object& hinge = body.AddChild(name, {side, 1.0f, -1.4f});
        Object& latch = hinge.AddChild("Latch", {0.0f, 0.0f, -0.3f});
        return hinge.AddWith<CarDoorReference>([&](CarDoorReference& door) {
            door.doorType = CarDoorType::Custom1;
            door.openLocalEuler = {-70.0f, 0.0f, 0.0f};
            // The list holds a thing from outside the flap, a child of the hinge, the hinge itself
            // and an empty entry. Only the first needs carrying; the latch already turns with the
            // hinge and would be moved twice.
            if (carries) door.moveWithDoor = {badge, latch, hinge, {}};
        });
    };
    CarDoorReference &carrier = flap("Flap A", 0.4f, true), &plain = flap("Flap B", -0.4f, false);
    Object& hinge = carrier.Owner();
    const Vec3 badgeOnFlap = hinge.InverseTransformPoint(badge.Position());
    Object& latch = *hinge.Find("Latch");
    // Moved after the door was set up, so the check below also shows that opening does not put the
    // latch back where it stood at first.
    latch.SetLocalPosition({0.0f, 0.05f, -0.3f});

    // A second root for the same car takes over its registration.
    CarRoot& own = *body.Get<CarRoot>();
    CarRoot& spare = body.AddChild("Spare Root").AddWith<CarRoot>([&](CarRoot& root) {
        root.carController = car;
        root.doors = {carrier, {}, plain};
    });
    own.SetEnabled(false);
    ASSERT_EQ(CarRoot::For(car.Get()), &spare);
    int notices = 0;
    const Subscription counting = spare.DoorStateChanged.Subscribe([&](CarRoot&) { ++notices; });

    // One call for the type opens both flaps and gives one notice, not one for each door.
    EXPECT_TRUE(spare.SetOpen(CarDoorType::Custom1, true, false));
    EXPECT_EQ(notices, 1);
    game.Advance(1.1);
    for (const CarDoorReference* door : {&carrier, &plain}) {
        EXPECT_LT(Angle(door->Owner().LocalRotation(), Euler(-70.0f, 0.0f, 0.0f)), 0.5f);
    }
    EXPECT_GT(Distance(badge.Position(), body.TransformPoint({0.6f, 1.1f, -1.6f})), 0.2f);
    EXPECT_LT(Distance(badge.Position(), hinge.TransformPoint(badgeOnFlap)), 0.001f);
    EXPECT_LT(Distance(latch.LocalPosition(), Vec3(0.0f, 0.05f, -0.3f)), 0.0001f);

    // One flap is shut on its own; the type counts as open as long as the other one is.
    plain.SetOpen(false, true);
    EXPECT_TRUE(spare.IsOpen(CarDoorType::Custom1));
    EXPECT_EQ(spare.OpenMask(), DoorBit(CarDoorType::Custom1));
    EXPECT_EQ(spare.AvailableMask(), DoorBit(CarDoorType::Custom1));
    own.SetEnabled(true);
    EXPECT_EQ(CarRoot::For(car.Get()), &own);
}

TEST_F(Cabin, ATornOffDoorIgnoresCommandsUntilItIsRepaired) {
    Board();
    const auto& door = model.doors[1];
    auto& panel = *door.panel->Get<Traxvel_DetachablePart>();
    panel.ProcessOnCollision(100.0f);
    game.Advance(3.0);
    const Quat lying = door.panel->Rotation();
    // The command leaves the lying panel where it is but is not lost: after the repair the door
    // takes the open pose.
    CarRoot::For(car.Get())->SetOpen(CarDoorType::FrontLeftDoor, true, true);
    EXPECT_LT(Angle(door.panel->Rotation(), lying), 0.1f);

    panel.ProcessOnRepair();
    game.Frames(2);
    EXPECT_LT(Angle(door.panel->LocalRotation(), Euler(door.openEuler)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryCabin, testing::ValuesIn(Content::RosterSheets()),
                         support::SheetName);

}  // namespace

/*
 * Plays everything a driver can do outside the car: getting out and in, walking, crouching,
 * jumping, flying the drone, and being sampled for multiplayer. Each test builds a bare plain with
 * one car, then uses keys, taps and touches, and places blocks where a wall, post or ceiling is
 * needed. The access controller links the parts, since it hands out the car, the walker and the
 * walker's input. Many checks come in pairs, asking that the car is usable exactly when the driver
 * is in it.
 */
#include "content/scenes/walking_kit.h"
#include "engine/animation/camera_brain.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "localization/ui_localization.h"
#include "online/session/motion_capture.h"
#include "scenarios/shell/shell_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_controls.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/access_hud.h"
#include "vehicle_views/on_foot/character.h"
#include "vehicle_views/on_foot/character_input.h"
#include "vehicle_views/on_foot/touch_control.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;

/// The car stands at the origin of a plain, facing +z.
class OnFoot : public ShellTest {
protected:
    // The collider is 1 thick and lowered by half of that, so its top passes through the origin,
    // also when `slope` tilts it. The slope is captured by value because the builder may run after
    // this call has set it up. The last wait lets the car spawn and settle.
    void Begin(float slope = 0.0f) {
        Start("Plain", [slope] {
            Scenes::AddSimple("Plain", [slope](Object& top) {
                Object& ground = top.AddChild("Ground", {}, Euler(slope, 0.0f, 0.0f));
                ground.Add<BoxCollider>(Vec3(400.0f, 1.0f, 400.0f), Axis::Down * 0.5f);
                top.AddChild("Spawner").Add<VehicleSpawner>().spawnPoints = {ground};
                Content::AddWalkingKit(top, Content::AddDrivingKit(top));
            });
        });
        game.Advance(1.5);
    }
    // The wait is longer than the exit takes. A failed assertion here returns from this helper
    // only; the calling test goes on with its next line.
    void GetOut() {
        game.Press(Key::E);
        game.Advance(0.8);
        ASSERT_TRUE(Access().IsOnFoot());
    }
    static Object& AddBlock(Vec3 center, Vec3 size) {
        return Scenes::Active().Top().AddChild("Block", center).Add<BoxCollider>(size).Owner();
    }

    static VehicleAccessController& Access() { return *VehicleAccessController::Instance(); }
    // Asks for the car afresh on each call, and needs one to exist: a test that destroys the car
    // must not call this afterwards.
    static Traxvel_CarControllerV3& Car() { return *Access().OwnedVehicle(); }
    static Vec3 Feet() { return Access().CharacterTransform()->Position(); }
    // Judges by what is drawn: the driver's body stays in the car, and its renderer is forced off
    // while the driver is outside.
    static bool DriverSeated() {
        return !Car()
                    .Owner()
                    .GetInChildren<DriverPoseController>()
                    ->Owner()
                    .GetInChildren<Renderer>()
                    ->forcedOff;
    }
};

TEST_F(OnFoot, TheDriverGetsOutWalksOffAndComesBack) {
    Begin();
    game.Press(Key::E);
    EXPECT_TRUE(CarRoot::For(&Car())->IsOpen(CarDoorType::FrontLeftDoor));
    game.Advance(0.8);
    // The car faces +z, so its left side, where the driver gets out, is at negative x.
    EXPECT_LT(Feet().x, -1.3f);
    EXPECT_FALSE(DriverSeated() || Car().canControl || game.Sees("Dial"));
    // The jump from the seat to the street is reported once. The first capture uses the mark up,
    // so the second shows ordinary movement.
    EXPECT_TRUE(Access().CaptureCharacter().IsTeleport);
    EXPECT_FALSE(Access().CaptureCharacter().IsTeleport);

    // Equal times away from the car and back, so the offer to enter must vanish out of reach and
    // return within it.
    game.HoldFor(Key::W, 3.0);
    EXPECT_FALSE(game.Sees("ENTER"));
    game.HoldFor(Key::S, 3.0);
    EXPECT_TRUE(game.Sees("ENTER"));
    game.Tap("Interaction");
    game.Advance(1.2);
    EXPECT_TRUE(DriverSeated() && game.Sees("Dial"));
    EXPECT_EQ(CarRoot::For(&Car())->OpenMask(), 0);
    // Above this speed the exit is withdrawn, so the button must go dead while the car is moving.
    EXPECT_TRUE(game.HoldUntil(Key::W, [] { return Car().speed > 21.0f; }));
    game.HoldFor(Key::W, 0.3);
    EXPECT_FALSE(game.CanTap("Interaction"));
}

TEST_F(OnFoot, TheKeyThatGetsOutOrInLightsNoIndicator) {
    using Lamps = CarState::IndicatorsOn;
    Begin();
    GetOut();
    // Getting out shares its key with the right indicator, so a press used for the door must not
    // reach the lamps as well.
    EXPECT_EQ(Car().indicatorsOn, Lamps::Off);
    game.Press(Key::E);
    game.Advance(1.2);
    ASSERT_FALSE(Access().IsOnFoot());
    EXPECT_EQ(Car().indicatorsOn, Lamps::Off);

    // Too fast to get out, the same key is the right indicator.
    EXPECT_TRUE(game.HoldUntil(Key::W, [] { return Car().speed > 25.0f; }));
    game.Press(Key::E);
    EXPECT_FALSE(Access().IsOnFoot() || Access().IsTransitioning());
    EXPECT_EQ(Car().indicatorsOn, Lamps::Right);
}

TEST_F(OnFoot, AWallThatPushesTheViewIntoTheWalkerHidesItUntilTheViewIsClear) {
    Begin();
    GetOut();
    game.Advance(1.0);
    const auto body = [] { return Access().CharacterTransform()->GetInChildren<Renderer>(); };
    ASSERT_FALSE(body()->forcedOff);
    const Vec3 eye = Camera::Main()->Owner().Position();
    // The height is dropped before normalizing, so the wall is placed level with the walker, half
    // a unit towards the camera.
    const Vec3 back = Normalized(Flat(eye - Feet()));
    Object& wall = AddBlock(Feet() + back * 0.5f + Axis::Up * 1.5f, {6.0f, 4.0f, 0.1f});
    // Turns the thin side of the wall towards the camera, so that it crosses the line of sight.
    wall.SetRotation(LookRotation(back));
    game.Advance(1.0);
    EXPECT_TRUE(body()->forcedOff);
    wall.Destroy();
    // The body returns after the view has moved back out, which takes longer than the wall's
    // removal.
    game.Advance(1.5);
    EXPECT_FALSE(body()->forcedOff);
}

TEST_F(OnFoot, ItWalksSprintsCrouchesJumpsAndClimbsAKerb) {
    Begin();
    GetOut();
    // The slab reaches from z 5 to z 105. It is 0.3 high around y 0, so its top, the kerb, is at
    // 0.15.
    AddBlock({0.0f, 0.0f, 55.0f}, {20.0f, 0.3f, 100.0f});
    game.Touch("Move", 1, {0.5f, 0.95f});
    // The first tap, on the view, changes nothing and so measures plain walking. Finger 1 keeps
    // pushing the stick while the taps are made, and 0.6 seconds let each new speed settle before
    // one second is measured.
    for (const auto& [control, speed] :
         {std::pair{"Look", 2.0f}, {"Run", 5.0f}, {"Crouch", 1.15f}}) {
        game.Tap(control);
        game.Advance(0.6);
        const Vec3 from = Feet();
        game.Advance(1.0);
        EXPECT_NEAR(Feet().z - from.z, speed, 0.15f) << control;
    }
    game.Lift(1);
    game.Advance(0.3);
    const float kerb = Feet().y;
    EXPECT_NEAR(kerb, 0.15f, 0.04f);

    // The underside is 1.6 above the feet, too low for the standing height of 1.8, so the jump
    // button cannot raise the walker.
    Object& ceiling = AddBlock(Feet() + Axis::Up * 1.7f, {3.0f, 0.2f, 3.0f});
    game.Tap("Jump");
    EXPECT_TRUE(Access().Character()->IsCrouched());
    ceiling.SetActive(false);
    // With the ceiling gone, the same button both stands the walker up and jumps.
    game.Tap("Jump");
    float peak = 0.0f;
    // The height is sampled before each frame advances, for 60 frames, and is measured from the
    // kerb rather than from the plain.
    for (int frame = 0; frame < 60; ++frame, game.Frames()) peak = std::max(peak, Feet().y - kerb);
    EXPECT_NEAR(peak, 1.0f, 0.1f);
    EXPECT_FALSE(Access().Character()->IsCrouched());
}

TEST_F(OnFoot, AWallAlongTheDriversSideRefusesTheExit) {
    Begin();
    EXPECT_TRUE(game.CanTap("Interaction"));
    // The wall runs along the whole side, so there is no free place further back either. It is put
    // up after the button was seen working, which shows that the wall is the cause.
    AddBlock({-1.4f, 1.0f, 0.0f}, {0.1f, 2.0f, 10.0f});
    game.Press(Key::E);
    game.Advance(1.0);
    EXPECT_FALSE(Access().IsOnFoot() || game.CanTap("Interaction"));
    EXPECT_TRUE(Car().canControl);
}

TEST_F(OnFoot, APostOnTheSpotSendsTheDriverFurtherBack) {
    Begin();
    // The post blocks the usual place beside the door but leaves the rest of the side free, so the
    // exit must succeed behind it.
    AddBlock({-2.0f, 1.0f, 0.15f}, {0.3f, 2.0f, 0.3f});
    GetOut();
    EXPECT_LT(Car().Owner().InverseTransformPoint(Feet()).z, -0.5f);
}

TEST_F(OnFoot, OnALiftTheDriverGetsOutOnlyNearTheGround) {
    Begin();
    // A kinematic body does not fall, so the car stays at the height it is given. The limit lies
    // somewhere between the two heights.
    Car().Rigid().SetKinematic(true);
    for (const auto& [height, allowed] : {std::pair{2.5f, true}, {4.0f, false}}) {
        Car().Owner().SetPosition(Axis::Up * height);
        game.Advance(0.3);
        EXPECT_EQ(game.CanTap("Interaction"), allowed) << height;
    }
}

TEST_F(OnFoot, ACarLeftOnASlopeStaysThere) {
    Begin(10.0f);
    GetOut();
    // The car may settle a little after the driver leaves, so its place is noted two seconds later
    // and must then hold for twenty.
    game.Advance(2.0);
    const Vec3 parked = Car().Owner().Position();
    game.Advance(20.0);
    EXPECT_LT(Distance(Car().Owner().Position(), parked), 0.05f);
}

TEST_F(OnFoot, ABlockInTheMiddleOfGettingInLeavesTheCarDrivable) {
    Begin();
    // The short block ends while the driver would still be getting in, and the long one outlasts
    // that. In both cases control must stay off during the block and come back after it.
    for (const double blockedSeconds : {0.1, 2.0}) {
        GetOut();
        game.Press(Key::E);
        Access().SetGameplayInputBlocked(true);
        game.Advance(blockedSeconds);
        EXPECT_FALSE(Car().canControl);
        Access().SetGameplayInputBlocked(false);
        game.Advance(1.2);
        EXPECT_TRUE(Car().canControl && game.Sees("Dial")) << blockedSeconds;
    }
}

TEST_F(OnFoot, ABlockDuringARefusedExitLeavesTheCarDrivable) {
    Begin();
    game.Press(Key::E);
    // The wall arrives after the key press, so the exit has already begun when it turns out to be
    // impossible.
    AddBlock({-1.4f, 1.0f, 0.0f}, {0.1f, 2.0f, 10.0f});
    Access().SetGameplayInputBlocked(true);
    game.Advance(1.0);
    // The driver is still in the car, yet control stays off because the block holds. Lifting the
    // block must give control back and leave the door shut.
    EXPECT_FALSE(Access().IsOnFoot() || Car().canControl);
    Access().SetGameplayInputBlocked(false);
    game.Advance(0.3);
    EXPECT_TRUE(Car().canControl && game.Sees("Dial"));
    EXPECT_EQ(CarRoot::For(&Car())->OpenMask(), 0);
}

TEST_F(OnFoot, TheWalkerGoesOnWhenTheCarVanishesWhileItGetsIn) {
    Begin();
    // Starts beside the car at once, with no exit to wait for.
    Access().StartOnFoot({-2.5f, 0.1f, 0.0f}, Quat());
    game.Press(Key::E);
    Car().Owner().Destroy();
    game.Advance(1.0);
    game.HoldFor(Key::W, 1.0);
    // Walking covers about 2 units in a second, so passing 1 shows that the walker is under
    // control again and not stuck in the abandoned entry.
    EXPECT_GT(Feet().z, 1.0f);
}

TEST_F(OnFoot, TheDroneFliesHidesTheScreenAndIsRecalled) {
    Begin();
    GetOut();
    const std::vector<std::string> before = game.Texts();
    const Object& eye = Camera::Main()->Owner();
    game.Tap("Drone");
    // The drone starts 4 units above the walker, and the main camera flies with it, so `eye`
    // follows the drone from here on.
    EXPECT_LT(Distance(eye.Position(), Feet() + Axis::Up * 4.0f), 0.1f);

    game.Touch("Movement", 1, {0.5f, 0.95f});
    // Lets the drone reach its full speed before the next second is measured.
    game.Advance(1.5);
    const Vec3 from = eye.Position();
    game.Advance(1.0);
    EXPECT_NEAR(eye.Position().z - from.z, 10.0f, 0.3f);
    game.Lift(1);
    game.DragBetween({600.0f, 400.0f}, {800.0f, 400.0f});
    game.Advance(0.5);
    EXPECT_GT(eye.Forward().x, 0.3f);

    game.Tap("HideUi");
    EXPECT_THAT(game.Texts(), IsEmpty());
    game.Tap("ShowUi");
    game.Tap("Recall");
    game.Advance(1.0);
    // Compares the whole list of texts, so the recall must bring back each label and add none.
    EXPECT_EQ(game.Texts(), before);
    EXPECT_TRUE(game.CanTap("Drone"));
}

TEST_F(OnFoot, TheDroneButtonWakesWhenTheGameResumes) {
    Begin();
    GetOut();
    ASSERT_TRUE(game.CanTap("Drone"));
    // A modal screen comes and goes over the paused game: the HUD changes while no drone may fly.
    Time::SetScale(0.0f);
    // Blocking and unblocking makes the HUD update while the clock stands still.
    Access().SetGameplayInputBlocked(true);
    game.Advance(0.3);
    Access().SetGameplayInputBlocked(false);
    game.Advance(0.3);
    EXPECT_FALSE(game.CanTap("Drone"));
    // Nothing but the clock changes here, so the button has to notice the resumed game by itself.
    Time::SetScale(1.0f);
    game.Advance(0.3);
    EXPECT_TRUE(game.CanTap("Drone"));
}

TEST_F(OnFoot, ASwipeOnTheViewTurnsIt) {
    Begin();
    GetOut();
    const Object& view = *Access().Character()->cameraTarget;
    const VehicleAccessHud& hud = *Access().Owner().GetInChildren<VehicleAccessHud>();
    // The touch area's size turns the drags, given as fractions, into distances. On an area 800
    // wide, a drag of 0.1 is 80 units, and at 0.16 degrees a unit it turns the view by 12.8
    // degrees.
    const Vec2 area = ui::Box::Of(hud.touchControls.front()->Owner()).Size();
    // Right turns right; up raises the view, whose pitch is positive downwards.
    for (const auto& [to, yaw, pitch] : {std::tuple{Vec2(0.6f, 0.5f), 0.1f * area.x, 0.0f},
                                         {Vec2(0.5f, 0.6f), 0.0f, -0.1f * area.y}}) {
        const Vec3 before = view.EulerAngles();
        game.Drag("Look", {0.5f, 0.5f}, to);
        const Vec3 after = view.EulerAngles();
        // DeltaAngle keeps the difference right when a turn crosses from 359 to 0 degrees.
        EXPECT_NEAR(DeltaAngle(before.y, after.y), yaw * 0.16f, 0.5f);
        EXPECT_NEAR(DeltaAngle(before.x, after.x), pitch * 0.16f, 0.5f);
    }
}

TEST_F(OnFoot, SprintStaysOnUntilTappedAgainOrTheGameIsLeft) {
    Begin();
    GetOut();
    const auto ring = [this] { return game.Sees("Run/Ring"); };
    // Losing the focus and being paused must each end the sprint, and regaining them must not
    // bring it back. Both the ring and the input are checked, because one could change without the
    // other.
    const std::function<void()> stops[] = {
        [this] { game.Tap("Run"); },
        [] {
            World::Current().SetFocused(false);
            World::Current().SetFocused(true);
        },
        [] {
            World::Current().SetPaused(true);
            World::Current().SetPaused(false);
        },
    };
    for (const auto& stop : stops) {
        game.Tap("Run");
        game.Advance(0.5);
        EXPECT_TRUE(ring() && Access().Input()->sprint);
        stop();
        game.Advance(0.5);
        EXPECT_FALSE(ring() || Access().Input()->sprint);
    }
}

TEST_F(OnFoot, ACrouchInTheAirIsDroppedAndGettingInStandsTheWalkerUp) {
    Begin();
    GetOut();
    OnFootCharacter& walker = *Access().Character();
    game.Tap("Jump");
    // Ten frames after the tap the walker is still in the air, which the assertion confirms before
    // the crouch is asked for.
    game.Frames(10);
    ASSERT_FALSE(walker.Grounded());
    game.Press(Key::C);
    game.Advance(1.0);
    // By now the walker has landed, so a crouch that was merely put off would show here.
    EXPECT_FALSE(walker.IsCrouched());

    // Moves away from the car before the low slab goes up over the walker, whose underside at 1.6
    // is too low to stand under.
    game.HoldFor(Key::A, 0.5);
    AddBlock(Feet() + Axis::Up * 1.7f, {1.0f, 0.2f, 1.0f});
    game.Tap("Crouch");
    ASSERT_TRUE(walker.IsCrouched() && game.Sees("STAND"));
    game.Press(Key::E);
    game.Advance(1.2);
    ASSERT_FALSE(Access().IsOnFoot());
    EXPECT_FALSE(walker.IsCrouched());
    // The capsule must be back at its full height too, not only the crouch flag cleared.
    EXPECT_FLOAT_EQ(walker.capsule->Height(), 1.8f);
}

TEST_F(OnFoot, RecallingWithTheScreenHiddenBringsBackEachCanvasAsItWas) {
    Begin();
    GetOut();
    const auto canvas = [](const char* name) -> ui::CanvasGroup& {
        Object& object = Scenes::Active().Top().AddChild(name);
        object.Add<ui::Canvas>();
        return object.Add<ui::CanvasGroup>();
    };
    // One canvas starts out invisible and the other follows the flight, so hiding the screen and
    // bringing it back cannot treat all canvases alike.
    ui::CanvasGroup &faded = canvas("Faded"), &flying = canvas("Flying");
    faded.alpha = 0.0f;
    // This one is shown by a drone state of its own; a state with no group beside it does nothing.
    flying.Owner().Add<Norvexa::Drone::DroneCanvasState>()._isForDrone = true;
    flying.Owner().AddChild("Stray").Add<Norvexa::Drone::DroneCanvasState>();
    const std::vector<std::string> before = game.Texts();
    game.Tap("Drone");
    game.Tap("HideUi");
    EXPECT_EQ(flying.alpha, 1.0f);
    // The alpha is changed while the screen is hidden. It must survive the recall, so a value
    // remembered from before the hiding must not be written over it.
    faded.alpha = 0.4f;
    EXPECT_TRUE(faded.blocksPointer);

    Norvexa::Drone::DroneManagerState::Disable();
    EXPECT_EQ(faded.alpha, 0.4f);
    EXPECT_EQ(flying.alpha, 0.0f);
    game.Advance(1.0);
    EXPECT_EQ(game.Texts(), before);
    game.Tap("Drone");
    // The hiding must not carry over into the next flight, or its buttons could not be reached.
    EXPECT_TRUE(game.CanTap("HideUi"));
}

TEST_F(OnFoot, TheDroneGivesTheCameraBackTheClockItHadBeforeItsFirstLaunch) {
    Begin();
    GetOut();
    CameraBrain& brain = *Camera::Main()->Owner().Get<CameraBrain>();
    brain.updateClock = brain.blendClock = CameraClock::Step;
    // Launches twice with no recall in between. The second launch finds the clocks already set to
    // Frame and must not take that for the value to restore, or the recall would never return to
    // Step.
    for (int launch = 0; launch < 2; ++launch) {
        Norvexa::Drone::DroneManagerState::Enable();
        EXPECT_EQ(brain.updateClock, CameraClock::Frame);
        EXPECT_EQ(brain.blendClock, CameraClock::Frame);
    }
    game.Tap("Recall");
    EXPECT_EQ(brain.updateClock, CameraClock::Step);
    EXPECT_EQ(brain.blendClock, CameraClock::Step);
}

TEST_F(OnFoot, TheDroneTurnsLessWhenZoomedInAndLooksNoSteeperThan88Degrees) {
    Begin();
    GetOut();
    game.Tap("Drone");
    const Object& eye = Camera::Main()->Owner();
    // Returns the change of pitch in `x` and of yaw in `y`, so a sideways drag is read from `y`.
    // The second of waiting lets the turn come to rest.
    const auto turnOfADrag = [&](Vec2 by) {
        const Vec3 from = eye.EulerAngles();
        game.DragBetween({600.0f, 400.0f}, Vec2(600.0f, 400.0f) + by);
        game.Advance(1.0);
        const Vec3 to = eye.EulerAngles();
        return Vec2(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y));
    };
    const float wide = turnOfADrag({150.0f, 0.0f}).y;
    game.Touch("Zoom", 1, {0.5f, 0.05f});
    game.Advance(2.0);
    game.Lift(1);
    // The zoom must have stopped before the lens is compared with the turn.
    game.Advance(2.0);
    const Lens& lens = Norvexa::Drone::DroneManager::instance()->virtualCamera->lens;
    EXPECT_LT(lens.fieldOfView, 40.0f);
    // The turn shrinks with the field of view: at 30 degrees a drag turns half as far as at 60.
    EXPECT_NEAR(turnOfADrag({150.0f, 0.0f}).y / wide, lens.fieldOfView / 60.0f, 0.03f);

    for (const float down : {-1.0f, 1.0f}) {
        // Ten long drags go far past the limit in either direction. An angle of 272 degrees reads
        // as -88, so one check serves looking up and looking down.
        for (int drag = 0; drag < 10; ++drag) turnOfADrag({0.0f, down * 400.0f});
        EXPECT_NEAR(std::abs(DeltaAngle(0.0f, eye.EulerAngles().x)), 88.0f, 0.2f);
    }
}

TEST_F(OnFoot, ADroneWithoutItsBodyStaysGrounded) {
    Begin();
    GetOut();
    Norvexa::Drone::DroneManager::instance()->drone->Owner().Get<RigidBody>()->Destroy();
    game.Advance(0.5);
    EXPECT_FALSE(game.CanTap("Drone"));
    // Calls the launch directly as well, since a disabled button alone would not keep other
    // callers from starting the drone.
    Access().LaunchDrone();
    game.Advance(0.5);
    EXPECT_FALSE(Norvexa::Drone::DroneManager::instance()->IsFlying());
}

TEST_F(OnFoot, NoLabelIsClippedInAnyLanguage) {
    Begin();
    GetOut();
    for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        // The first tap shows the labels of the flight and the second those of the walk, which
        // also leaves the game ready for the next language.
        for (const char* control : {"Drone", "Recall"}) {
            game.Tap(control);
            EXPECT_THAT(game.ClippedLabels(), IsEmpty()) << language << ' ' << control;
        }
    }
}

TEST_F(OnFoot, AMotionSampleShowsTheCarAsItIs) {
    using namespace QRX::Multiplayer;
    Begin();
    game.Press(Key::Z);
    CarRoot::For(&Car())->SetOpen(CarDoorType::Hood, true, true);
    // Steering is held while the car drives off, so the sample has a steered front wheel and
    // turning rear wheels to show.
    game.Hold(Key::D);
    game.HoldFor(Key::W, 1.5);

    const VehicleMotionSample sample = QrxVehicleMotionCapture::Capture(0, &Car(), false);
    // A sequence of 0 is sent as 1, while the test below shows that negative ones pass unchanged.
    EXPECT_EQ(sample.Sequence, 1);
    // No frame runs between the capture and this line, so the velocities can be compared exactly.
    EXPECT_EQ(sample.LinearVelocity, Car().Rigid().Velocity());
    // 28 is 4 + 8 + 16, the bits that are all set when all indicators flash.
    EXPECT_EQ(sample.VisualFlags.bits & 28, 28);
    EXPECT_EQ(sample.DoorFlags, 1);
    EXPECT_GT(sample.Wheels.FrontLeftSteerDegrees, 5.0f);
    EXPECT_GT(sample.Wheels.RearRightRpm, 10.0f);
    EXPECT_NEAR(sample.Wheels.RearLeftHeight, 0.3f, 0.15f);

    // One missing wheel empties the state of all four, and a missing car empties the whole sample,
    // its sequence included.
    Car().RearRightTyreCollider = nullptr;
    EXPECT_EQ(QrxVehicleMotionCapture::Capture(2, &Car(), false).Wheels, WheelMotionState());
    EXPECT_EQ(QrxVehicleMotionCapture::Capture(3, nullptr, true), VehicleMotionSample());
}

TEST_F(OnFoot, AMotionSampleSendsTheSignalsInTheirRanges) {
    using namespace QRX::Multiplayer;
    using Indicators = Traxvel_CarControllerV3::IndicatorsOn;
    Begin();
    // The first fields are put into the car; `brakeLamp` and the fields after it are what the
    // sample must then hold.
    struct Case {
        std::int32_t sequence;
        float brake, handbrake, rpm, steer, throttle;
        Indicators indicators;
        bool brakeLamp;
        int sentRpm;
        float sentSteer, sentThrottle;
        std::uint8_t indicatorBits;
    };
    // The values sit on the edges. A brake or handbrake of 0.05 leaves the lamp dark, and 0.0501
    // or 0.06 lights it. Halves round to the even number, so 1500.5 gives 1500 and 1501.5 gives
    // 1502, and -40 is raised to 0. Steering is held within -1 to 1 and throttle within 0 to 1.
    const Case cases[]{
        {1, 0.05f, 0.0f, 1500.5f, 1.5f, -0.2f, Indicators::Left, false, 1500, 1.0f, 0.0f, 4},
        {INT32_MIN, 0.0501f, 0.0f, 1501.5f, -2.0f, 1.4f, Indicators::Right, true, 1502, -1.0f, 1.0f,
         8},
        {-1, 0.0f, 0.06f, -40.0f, 0.3f, 0.5f, Indicators::All, true, 0, 0.3f, 0.5f, 28},
        {7, 0.0f, 0.05f, 0.4f, 0.0f, 0.0f, Indicators::Off, false, 0, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Traxvel_CarControllerV3& car = Car();
        // The signals are set and captured with no frame in between, so the car's own update
        // cannot overwrite them.
        car.brakeSignal = c.brake;
        car.handbrakeSignal = c.handbrake;
        car.engineRPM = c.rpm;
        car.steerSignal = c.steer;
        car.throttleSignal = c.throttle;
        car.indicatorsOn = c.indicators;
        const VehicleMotionSample sample =
            QrxVehicleMotionCapture::Capture(c.sequence, &car, false);
        EXPECT_EQ(sample.Sequence, c.sequence);
        EXPECT_EQ(sample.VisualFlags.Has(VehicleVisualFlags::BrakeLight), c.brakeLamp) << c.brake;
        EXPECT_EQ(sample.EngineRpm, c.sentRpm) << c.rpm;
        EXPECT_EQ(sample.Steering, c.sentSteer);
        EXPECT_EQ(sample.Throttle, c.sentThrottle);
        EXPECT_EQ(sample.VisualFlags.bits & 28, c.indicatorBits);
        EXPECT_TRUE(sample.Wheels.HasValue);
    }

    // A car scaled to zero height has a transform that cannot be inverted, and its wheels are sent
    // as the empty state. The scale is put back before the test ends.
    Car().Owner().SetLocalScale(Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(QrxVehicleMotionCapture::Capture(1, &Car(), false).Wheels, WheelMotionState());
    Car().Owner().SetLocalScale(Vec3(1.0f));
}

}  // namespace
}  // namespace Tarmavion

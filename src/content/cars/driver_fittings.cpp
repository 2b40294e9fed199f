/*
 * Seats an animated person in the cabin and gives the pose controller the marks that the hands,
 * feet and gaze aim at. Grips are children of the steering wheel and turn with it, while the marks
 * for the feet, the lever and the gaze stay fixed in the cabin. FitDriver wires up the controller
 * first, then FitGrips and FitFeet fill in the limbs.
 */
#include "content/cars/cockpit_fittings.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "procedural/characters/person.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/driver/driver_inputs.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/driver/driver_reactions.h"

namespace Tarmavion::Content {

using namespace engine;
using Driver = DriverPoseController;

namespace {

constexpr float seenUntil = 30.0f;  // metres

// Made anew for each driver, since the seat, the eyes and the wheel's resting angles come from the
// cabin.
std::shared_ptr<const DriverPoseSettings> SettingsFor(const CarModel::Cabin& cabin) {
    return std::make_shared<DriverPoseSettings>(DriverPoseSettings{
        .vehicleIkActive = true,
        .vehicleAvatarPosition = cabin.driverHips,
        .vehicleTorsoCurve = Curve::Smooth({{0.0f, 0.0f}, {0.4f, 0.6f}, {1.0f, 1.0f}}),
        .vehicleMaxRotateLeft = -4.0f,
        .vehicleMaxRotateRight = 4.0f,
        .vehicleMaxLeanLeft = 1.5f,
        .vehicleMaxLeanRight = -1.5f,
        .vehicleDefaultLookXPos = cabin.driverEyes.x,
        .vehicleMaxLookLeft = -2.2f,
        .vehicleMaxLookRight = 2.2f,
        .vehicleMinLookSpeed = 4.0f,
        .vehicleMaxLookSpeed = 7.0f,
        .vehicleAvatarInputType = DriveAvatarInputType::Traxvel,
        .vehicleShiftCurve = Curve::Smooth({{0.4f, 0.0f}, {0.85f, 1.0f}}),
        .vehicleSteeringWheelRotation = 170.0f,
        .vehicleDefaultSteeringWheelRotation = cabin.steeringWheel->LocalEulerAngles(),
        .vehicleSteeringRotationSpeed = 0.1f,
    });
}

Object& Mark(Object& parent, const char* name, const Pose& pose) {
    return parent.AddChild(name, pose.position, pose.rotation);
}

// The target starts exactly on the goal. It is a sibling, so the goal's local pose can be copied
// as it is; the goal must have a parent.
void StartAt(Driver::Extremity& limb, Object& goal, const char* name) {
    limb.goal = goal;
    limb.target = Mark(*goal.Parent(), name, goal.LocalPose());
}

/// Every grip is the hand's own one, at nine or three o'clock, turned round the column.
void FitHand(Driver::Hand& hand, Object& wheel, float radius, float side) {
    const Driver::Grip own = side < 0.0f ? Driver::W : Driver::E;
    // The sign of `side` mirrors both the place and the roll: the left hand gets -radius and +80
    // degrees, the right hand +radius and -80.
    const Pose held{Axis::Right * side * radius, Euler(-25.0f, 0.0f, -80.0f * side)};
    for (int grip = 0; grip < Driver::GripCount; ++grip) {
        // The hand's own grip is not turned at all, and the others go round the wheel's z axis in
        // equal steps. With eight grips, the one numbered after its own would be turned by -45
        // degrees.
        const Pose turn{{}, Euler(0.0f, 0.0f, (own - grip) * 360.0f / int{Driver::GripCount})};
        hand.grips[grip] = Mark(wheel, "Grip", turn * held);
    }
    StartAt(hand, *hand.grips[own], side < 0.0f ? "Left Hand" : "Right Hand");
}

void FitFeet(Driver& driver, Object& marks, const CarModel::Cabin& cabin) {
    const auto ankle = [&](const char* name, const Object& pedal, Vec3 offset) -> Object& {
        // A pedal's local position is used as a position among the marks, so pedals must have the
        // same parent axes as "Driver Marks". The marks do not follow a pedal as it moves.
        const Vec3 pad = pedal.LocalPosition() + cabin.pedalPad;
        const Vec3 behindPad = Vec3(0.0f, -0.02f, -0.13f) * cabin.driverScale;
        return Mark(marks, name, {pad + behindPad + offset, Euler(-50.0f, 0.0f, 0.0f)});
    };
    // Added without the driver's scale. At scale 1 the ankle is 13 cm behind the pad, and 8 cm
    // once pressed; the right foot rests 16 cm behind the gas pad, and the left 18 cm behind the
    // clutch pad and 7 cm to its left.
    constexpr Vec3 pressed{0.0f, 0.0f, 0.05f};
    driver.vehicleFootGas = ankle("On Gas", *cabin.gasPedal, pressed);
    driver.vehicleFootBrake = ankle("On Brake", *cabin.brakePedal, pressed);
    driver.vehicleFootClutch = ankle("On Clutch", *cabin.clutchPedal, pressed);
    driver.leftFoot.idle = ankle("Left Rest", *cabin.clutchPedal, {-0.07f, 0.0f, -0.05f});
    driver.rightFoot.idle = ankle("Right Rest", *cabin.gasPedal, {0.0f, 0.0f, -0.03f});
    StartAt(driver.leftFoot, *driver.leftFoot.idle, "Left Foot");
    StartAt(driver.rightFoot, *driver.rightFoot.idle, "Right Foot");
}

}  // namespace

void FitGrips(Driver& driver, float wheelRadius) {
    FitHand(driver.leftHand, *driver.vehicleSteeringWheel, wheelRadius, -1.0f);
    FitHand(driver.rightHand, *driver.vehicleSteeringWheel, wheelRadius, 1.0f);
}

void FitDriver(const CarModel& model) {
    const CarModel::Cabin& cabin = model.cabin;
    Object& avatar = cabin.root->AddChild("Driver", cabin.driverHips);
    avatar.SetLocalScale(Vec3(cabin.driverScale));
    Animator& animator = AddSeatedPerson(avatar);
    // Has to follow AddSeatedPerson, for the avatar is an empty object until then.
    for (Renderer* body : avatar.GetAllInChildren<Renderer>()) {
        body->maxDrawDistance = seenUntil;
        body->shadowCasting = ShadowCasting::Off;
    }
    model.car->Owner().Add<Traxvel_CharacterController>().animator = animator;
    // The same wheel goes to the pose controller below, and only one of the two may turn it.
    model.car->SteeringWheel = nullptr;

    avatar.Add<DriverVehicleInputAdapter>();
    Driver& driver = avatar.Add<Driver>();
    driver.vehicleAvatarSettings = SettingsFor(cabin);
    driver.vehicleAnimator = animator;
    driver.vehicleVehicleRigidbody = model.car->Rigid();
    driver.vehicleSteeringWheel = cabin.steeringWheel;
    // FitHand hangs the grips on vehicleSteeringWheel, so that must be set by now.
    FitGrips(driver, cabin.steeringWheelRadius);

    Object& marks = cabin.root->AddChild("Driver Marks");
    FitFeet(driver, marks, cabin);
    const Vec3 knob = cabin.gearLever->LocalPosition() + cabin.gearKnob + Axis::Up * 0.015f;
    // About a third of the way from the lever to the wheel. If the wheel's centre were 0.4 m above
    // the knob mark, this point would be 0.14 m above it, and the mark below 0.18 m.
    const Vec3 between = Lerp(knob, cabin.steeringWheel->LocalPosition(), 0.35f);
    driver.vehicleHandShift = Mark(marks, "On Lever", {knob, Euler(10.0f, 10.0f, -15.0f)});
    driver.vehicleReturnShiftTarget =
        Mark(marks, "Toward Lever", {between + Axis::Up * 0.04f, Euler(-5.0f, 5.0f, -50.0f)});
    // Four metres ahead of the eyes and fixed in the cabin, so the gaze turns with the car.
    driver.vehicleHeadLookIKCP = marks.AddChild("Gaze", cabin.driverEyes + Axis::Forward * 4.0f);
}

}  // namespace Tarmavion::Content

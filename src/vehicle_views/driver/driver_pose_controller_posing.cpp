/*
 * Poses a seated driver frame by frame. PoseBody steers invisible target objects for hands and
 * feet toward goals, and passes the targets' poses to the animator. The order matters: WatchGear
 * may start a shift before the hands move, TurnWheel settles the angle that ChooseGrips reads, and
 * the goals are chosen before Approach and MoveHand act on them. A shift runs OnWheel, Shifting,
 * Returning and back to OnWheel, and takes the shift hand away from the rim meanwhile. Targets and
 * damped angles persist, so every frame eases on from the last.
 */
#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_views/driver/driver_pose_controller.h"

namespace Tarmavion {

using namespace engine;
using Driver = DriverPoseController;

namespace {

// The hand reaches the waypoint at 0.4 and the lever at 0.85. At the default 2.5 a second that is
// after 0.16 s and 0.34 s.
constexpr float atWaypoint = 0.4f, atLever = 0.85f;  // of a shift's progress
constexpr float clutchSeconds = 0.5f;
constexpr float footSpeed = 8.0f;  // per second

/// Which grips the hands take as the wheel turns: the first row whose either range holds the
/// wheel's heading, both ends included.
struct GripRow {
    float from, to, alsoFrom, alsoTo;  // degrees
    Driver::Grip left, right;
};
// Neighbouring rows share their ends, so order decides: 90 fits the first two rows and gets W and
// E. The outer ranges run to 730, so a wheel slightly past two turns still finds a row.
constexpr GripRow gripRows[] = {
    {0, 90, 360, 450, Driver::W, Driver::E},        {90, 180, 450, 540, Driver::N, Driver::SW},
    {180, 270, 540, 630, Driver::E, Driver::NW},    {270, 360, 630, 730, Driver::S, Driver::N},
    {-90, 0, -450, -360, Driver::W, Driver::E},     {-180, -90, -540, -450, Driver::S, Driver::N},
    {-270, -180, -630, -540, Driver::E, Driver::W}, {-360, -270, -730, -630, Driver::N, Driver::S},
};

Pose Between(const Pose& from, const Pose& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
}

/// Along an arc about the parent's origin: a hand that changes grips slides round the rim of the
/// wheel that holds them, rather than across its spokes.
Vec3 RoundTheHub(Vec3 from, Vec3 to, float share) {
    // Direction and length are blended apart. Halfway between two grips at right angles on a 0.2 m
    // rim the hand is still 0.2 m out, where a straight line would cut in to 0.14 m.
    const Vec3 way = Slerp(Quat(), FromToRotation(from, to), share) * Normalized(from);
    return way * Lerp(Length(from), Length(to), share);
}

/// A hand takes its grip's turn at once, so that it never holds the rim askew while it slides.
void Approach(const Driver::Extremity& limb, float share, bool hand = false) {
    if (!limb.target || !limb.goal) return;
    Object& target = *limb.target;
    // Between siblings, local poses keep the car's distance from the origin out of the sums.
    if (target.Parent() == limb.goal->Parent()) {
        const Pose& goal = limb.goal->LocalPose();
        Pose pose = Between(target.LocalPose(), goal, share);
        if (hand) pose = {RoundTheHub(target.LocalPosition(), goal.position, share), goal.rotation};
        target.SetLocalPose(pose);
    } else {
        // Without a common parent there is no shared hub to circle, so a hand goes straight here
        // and only its turn is taken at once.
        Pose pose = Between(target.WorldPose(), limb.goal->WorldPose(), share);
        if (hand) pose.rotation = limb.goal->Rotation();
        target.SetWorldPose(pose);
    }
}

}  // namespace

void Driver::PoseBody() {
    // Weight zero has to be written out, or the animator would keep the goals and look weight of
    // the last posed frame.
    if (!vehicleAvatarSettings->vehicleIkActive || !rightHand.goal) {
        PinLimbs(0.0f);
        vehicleAnimator->lookWeight = 0.0f;
        return;
    }
    WatchGear();
    PinLimbs(1.0f);
    TurnWheel();
    const float steer = SteerFraction();
    LeanTorso(steer);
    ChooseGrips();
    ChoosePedals();
    for (const Foot* foot : {&leftFoot, &rightFoot}) Approach(*foot, footSpeed * Time::Delta());
    for (Hand* hand : {&leftHand, &rightHand}) MoveHand(*hand);
    LookIntoTurn(steer);
}

void Driver::WatchGear() {
    if (!vehicleAvatarSettings->vehicleEnableShifting) return;
    // The new gear is recorded before the request flag is tested, and both are used up here. A
    // request and a gear change in one frame therefore start one shift, and a change during a
    // running shift is dropped rather than queued.
    const bool changed = std::exchange(vehicleLastGear, vehicleCurrentGear) != vehicleCurrentGear;
    if (std::exchange(vehicleShift, false) || changed) TargetShifter();
}

void Driver::PinLimbs(float weight) {
    const auto pin = [&](Limb limb, const Extremity& to) {
        vehicleAnimator->GoalOf(limb) =
            to.target ? Animator::Goal{to.target->WorldPose(), weight, weight} : Animator::Goal{};
    };
    pin(Limb::LeftHand, leftHand);
    pin(Limb::RightHand, rightHand);
    pin(Limb::LeftFoot, leftFoot);
    pin(Limb::RightFoot, rightFoot);
}

// TurnWheel scales the input by this limit and SteerFraction divides by the same one, so full lock
// comes out as 1 with either set of grips.
float Driver::RotationLimit() const {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    return settings.vehicleSteeringTargets == DriveSteeringTargets::All
               ? settings.vehicleSteeringWheelRotation
               : settings.vehicleSteeringWheelRotationTwoTargets;
}

void Driver::TurnWheel() {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    if (!settings.vehicleControlSteeringWheel || !vehicleSteeringWheel) {
        if (!vehicleReadOnlySteeringWheel) return;
        // A wheel that others turn is read within half a turn either way: 350 becomes -10, and 270
        // becomes -90.
        vehicleTargetY = DeltaAngle(0.0f, vehicleReadOnlySteeringWheel->LocalEulerAngles().z);
        return;
    }
    const float delta = Time::Delta(), limit = RotationLimit();
    const float speed =
        vehicleVehicleRigidbody ? Length(vehicleVehicleRigidbody->Velocity()) : 0.0f;
    const float unit = settings.vehicleSpeedType == DriveSpeedType::MPH ? 2.2369363f : 3.6f;
    // With the default shake of 0.2, half of the 150 reference speed gives an amplitude of 5 to 10
    // degrees, drawn anew each time.
    const float amplitude = shakes.Range(1.0f, 2.0f) * settings.vehicleWheelShake * 50.0f *
                            Clamp01(speed * unit / 150.0f);
    // Steering right turns the wheel to negative angles: input 1 with a limit of 360 asks for
    // -360. SteerFraction turns the sign back.
    const float wanted = -shakes.Range(-amplitude, amplitude) - vehicleHorizontalInput * limit;
    // The damped angles start from their own last values, so one NaN let in here would stay in
    // them.
    if (delta <= 0.0f || !IsFinite(wanted)) return;

    const float lag = std::abs(vehicleHorizontalInput) < vehicleSteerDeadZone
                          ? settings.vehicleSnapBackRotationSpeed
                          : settings.vehicleRotationSpeed;
    // Damped twice: the target lags the input, then the wheel lags the target. Grips follow the
    // target, so the hands set off slightly ahead of the wheel.
    vehicleTargetY = SmoothDamp(vehicleTargetY, wanted, vehicleYVelocity, lag, delta);
    if (settings.vehicleAvatarInputType == DriveAvatarInputType::AxisAdapter) {
        vehicleTargetY = Clamp(vehicleTargetY, -limit, limit);
    }
    // Not by the shortest way: a wheel turned once round is not a straight wheel.
    vehicleZAngle = SmoothDamp(vehicleZAngle, vehicleTargetY, vehicleZAngleVelocity,
                               settings.vehicleSteeringRotationSpeed, delta);
    // Tilt is rewritten from the settings every time, and the z of that setting is not used, since
    // the steering owns this axis.
    const Vec3& rest = settings.vehicleDefaultSteeringWheelRotation;
    vehicleSteeringWheel->SetLocalRotation(Euler(rest.x, rest.y, vehicleZAngle));
}

float Driver::SteerFraction() const {
    if (RotationLimit() <= 0.0f) return 0.0f;
    const float angle =
        vehicleAvatarSettings->vehicleControlSteeringWheel ? vehicleZAngle : vehicleTargetY;
    const float steer = Clamp(-angle / RotationLimit(), -1.0f, 1.0f);
    // Small angles become exactly zero because LeanTorso and LookIntoTurn compare with zero to
    // tell straight driving from a turn. At a limit of 360, -180 gives 0.5 to the right.
    return std::abs(steer) < vehicleSteerDeadZone ? 0.0f : steer;
}

void Driver::LeanTorso(float steer) {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    // The curve is not asked when driving straight, so one that starts above zero cannot tilt the
    // driver at rest.
    const float weight =
        steer == 0.0f ? 0.0f : Clamp01(settings.vehicleTorsoCurve.Evaluate(std::abs(steer)));
    const float lean = steer < 0.0f ? settings.vehicleMaxLeanLeft : settings.vehicleMaxLeanRight;
    const float yaw = steer < 0.0f ? settings.vehicleMaxRotateLeft : settings.vehicleMaxRotateRight;
    // The blend share was set by LookIntoTurn at the end of the frame before.
    vehicleTorsoLean = SmoothStep(vehicleTorsoLean, weight * lean, vehicleRotateSpeeds);
    vehicleTorsoRotation = SmoothStep(vehicleTorsoRotation, weight * yaw, vehicleRotateSpeeds);
    Owner().SetLocalRotation(
        Euler(settings.vehicleDefaultTorsoLeanIn, vehicleTorsoRotation, vehicleTorsoLean));
}

std::optional<std::pair<Driver::Grip, Driver::Grip>> Driver::GripsFor(float targetY) {
    for (const GripRow& row : gripRows) {
        const bool holds = (targetY >= row.from && targetY <= row.to) ||
                           (targetY >= row.alsoFrom && targetY <= row.alsoTo);
        if (holds) return std::pair{row.left, row.right};
    }
    return std::nullopt;
}

void Driver::ChooseGrips() {
    const bool walks = vehicleAvatarSettings->vehicleSteeringTargets == DriveSteeringTargets::All;
    const auto grips = walks ? GripsFor(vehicleTargetY) : std::pair{W, E};
    // Beyond all rows the hands keep their former goals, as they do for a grip that is not set.
    if (!grips) return;
    const auto [left, right] = *grips;
    if (leftHand.grips[left]) leftHand.goal = leftHand.grips[left];
    if (rightHand.grips[right]) rightHand.goal = rightHand.grips[right];
}

void Driver::ChoosePedals() {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    // The left foot is left alone here, so a clutch goal set by TargetShifter survives while the
    // driver coasts.
    if (vehicleVerticalInput == 0.0f) {
        rightFoot.goal = rightFoot.idle;
    } else if (vehicleVerticalInput > 0.0f || vehicleCurrentGear < 0) {
        if (Foot* foot = FootOn(settings.vehicleGasFoot)) foot->goal = vehicleFootGas;
        if (settings.vehicleGasFoot == DriveTargetSide::Left) rightFoot.goal = rightFoot.idle;
    } else if (Foot* foot = FootOn(settings.vehicleBrakeFoot)) {
        foot->goal = vehicleFootBrake;
    }
}

void Driver::MoveHand(Hand& hand) {
    // Without a target, lever or waypoint the hand keeps to the rim even while a shift is under
    // way.
    const bool shifts = &hand == HandOn(vehicleAvatarSettings->vehicleShiftHand) && hand.target &&
                        vehicleHandShift && vehicleReturnShiftTarget;
    if (shifts && shiftPhase != ShiftPhase::OnWheel) return MoveShiftHand(*hand.target);
    Approach(hand, vehicleAvatarSettings->vehicleIKSpeed, true);
}

void Driver::MoveShiftHand(Object& target) {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    const Pose lever = vehicleHandShift->WorldPose();
    const Pose waypoint = vehicleReturnShiftTarget->WorldPose();
    // The way back ends at the waypoint; from there the ordinary approach brings the hand to the
    // rim. With 0.2 s to go back, 0.1 s is halfway.
    if (shiftPhase == ShiftPhase::Returning) {
        vehicleShiftBackTimer += Time::Delta();
        const float way = InverseLerp(0.0f, settings.vehicleShiftBackTime, vehicleShiftBackTimer);
        target.SetWorldPose(Between(lever, waypoint, way));
        if (vehicleShiftBackTimer > settings.vehicleShiftBackTime) shiftPhase = ShiftPhase::OnWheel;
        return;
    }

    vehicleShiftLerp += settings.vehicleShiftAnimSpeed * Time::Delta();
    // The starting turn is kept relative to the lever, so it follows the car if that turns in the
    // middle of a shift.
    const Quat start = lever.rotation * vehicleShiftStartRotation;
    if (vehicleShiftLerp <= atWaypoint) {
        const float way = vehicleShiftLerp / atWaypoint;
        // Position sets out from wherever the hand is now, with a share that grows to 1 at the
        // waypoint: progress 0.2 covers half of what remains.
        target.SetWorldPose(Between({target.Position(), start}, waypoint, way));
    } else if (vehicleShiftLerp < atLever) {
        // The curve gets the raw progress, from 0.4 to 0.85, not a fresh 0 to 1, so its shape
        // between those two values is what counts.
        const float way = Clamp01(settings.vehicleShiftCurve.Evaluate(vehicleShiftLerp));
        target.SetWorldPose(
            {Lerp(waypoint.position, lever.position, way), Slerp(start, lever.rotation, way)});
    } else {
        // Set anew every frame, so the hand stays on the lever of a moving car until the hold time
        // is up.
        target.SetWorldPose(lever);
        vehicleHoldShiftTimer += Time::Delta();
        if (vehicleHoldShiftTimer >= settings.vehicleHoldShiftTime)
            shiftPhase = ShiftPhase::Returning;
    }
}

void Driver::LookIntoTurn(float steer) {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    const float delta = Time::Delta();
    // This must come before the return below, since LeanTorso needs the rate even when there is no
    // point to look at. It rests at 0.1 in a turn and climbs once the wheel is straight.
    vehicleRotateSpeeds =
        steer != 0.0f ? 0.1f : Lerp(vehicleRotateSpeeds, settings.vehicleMaxRotateSpeeds, delta);
    if (!vehicleHeadLookIKCP) return;

    const float reach = steer >= 0.0f ? settings.vehicleMaxLookRight : settings.vehicleMaxLookLeft;
    // The side's sign lives in its setting: steering -0.5 with a left reach of -0.4 moves the
    // point by -0.2.
    const float wanted = settings.vehicleDefaultLookXPos + std::abs(steer) * reach;
    Vec3 place = vehicleHeadLookIKCP->LocalPosition();
    // Speed starts from the minimum and builds up only on the way back to the middle.
    vehicleLookObjMoveSpeed =
        steer != 0.0f || Approximately(place.x, wanted)
            ? settings.vehicleMinLookSpeed
            : Lerp(vehicleLookObjMoveSpeed, settings.vehicleMaxLookSpeed, delta);
    place.x = Lerp(place.x, wanted, vehicleLookObjMoveSpeed * delta);
    vehicleHeadLookIKCP->SetLocalPosition(place);
    vehicleAnimator->lookPosition = vehicleHeadLookIKCP->Position();
    vehicleAnimator->lookWeight = 1.0f;
}

void Driver::TargetShifter() {
    if (shiftPhase != ShiftPhase::OnWheel || !vehicleAvatarSettings || !vehicleHandShift) return;
    const Hand* hand = HandOn(vehicleAvatarSettings->vehicleShiftHand);
    if (!hand || !hand->target) return;

    shiftPhase = ShiftPhase::Shifting;
    vehicleShiftLerp = vehicleHoldShiftTimer = vehicleShiftBackTimer = 0.0f;
    // Taken in the lever's frame; MoveShiftHand multiplies by the lever's rotation to get it back.
    vehicleShiftStartRotation = Inverse(vehicleHandShift->Rotation()) * hand->target->Rotation();
    if (Foot* foot = FootOn(vehicleAvatarSettings->vehicleClutchFoot))
        foot->goal = vehicleFootClutch;
    // The foot leaves the clutch by its own clock, not by the hand's phase. With the defaults the
    // hand needs about 0.74 s: 0.34 to the lever, 0.2 there and 0.2 back.
    CallAfter(clutchSeconds, [this] { SetClutchFootIdle(); });
}

void Driver::SetClutchFootIdle() {
    // By the time this runs the settings may have been taken away or changed, so they are read
    // again.
    if (!vehicleAvatarSettings) return;
    if (Foot* foot = FootOn(vehicleAvatarSettings->vehicleClutchFoot)) foot->goal = foot->idle;
}

Driver::Hand* Driver::HandOn(DriveTargetSide side) {
    if (side == DriveTargetSide::None) return nullptr;
    return side == DriveTargetSide::Left ? &leftHand : &rightHand;
}

Driver::Foot* Driver::FootOn(DriveTargetSide side) {
    if (side == DriveTargetSide::None) return nullptr;
    return side == DriveTargetSide::Left ? &leftFoot : &rightFoot;
}

}  // namespace Tarmavion

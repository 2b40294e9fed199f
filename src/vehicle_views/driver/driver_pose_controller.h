#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "vehicle_views/driver/driver_pose_settings.h"

namespace engine {
class Animator;
class ConfigurableJoint;
class Renderer;
class RigidBody;
}  // namespace engine

namespace Tarmavion {

/// Poses the seated driver beside it: hands on the wheel and the lever, feet on the pedals, torso
/// and head into the turn.
class DriverPoseController final : public engine::Component {
public:
    using Place = engine::Ref<engine::Object>;

    /// Points of the compass on the rim, clockwise.
    enum Grip { W, NW, N, NE, E, SE, S, SW, GripCount };

    struct Extremity {
        Place target;  ///< moves, and the hand or foot is pinned to it
        Place goal;    ///< the grip or pedal that it is heading for
    };
    struct Hand : Extremity {
        std::array<Place, GripCount> grips;
    };
    struct Foot : Extremity {
        Place idle;
    };
    /// The left and the right grip for a wheel heading `targetY` degrees, or none beyond two
    /// turns, where the hands keep theirs.
    static std::optional<std::pair<Grip, Grip>> GripsFor(float targetY);

    float vehicleHorizontalInput = 0.0f;  ///< steering, -1..1
    float vehicleVerticalInput = 0.0f;    ///< from the brake, -1, to the throttle, 1
    int vehicleCurrentGear = 0;           ///< negative in reverse
    bool vehicleShift = false;            ///< asks for one reach for the lever

    std::shared_ptr<const DriverPoseSettings> vehicleAvatarSettings;
    engine::Ref<engine::Animator> vehicleAnimator;
    engine::Ref<engine::ConfigurableJoint> vehicleBodyJoint;  ///< holds the body to the car
    engine::Ref<engine::RigidBody> vehicleVehicleRigidbody;
    Place vehicleSteeringWheel, vehicleReadOnlySteeringWheel;
    Place vehicleHeadLookIKCP;  ///< what the head looks at
    Hand leftHand, rightHand;
    Foot leftFoot, rightFoot;
    Place vehicleFootClutch, vehicleFootBrake, vehicleFootGas;
    Place vehicleHandShift;          ///< the grip on the lever
    Place vehicleReturnShiftTarget;  ///< the waypoint between wheel and lever
    /// When empty, every renderer below it.
    std::vector<engine::Ref<engine::Renderer>> vehicleBodyMeshRenderers;
    bool vehicleObeyBodyVisibilitySetting = true;
    bool vehicleUseBodyPhysics = true;

    /// Switching it off destroys the joint, so that cannot be undone.
    void SetBodyPhysics(bool value);
    void ApplyBodyVisibility(bool visible);
    /// Reaches for the lever, unless the hand is still away from the wheel.
    void TargetShifter();
    void SetClutchFootIdle();

private:
    enum class ShiftPhase { OnWheel, Shifting, Returning };

    static constexpr float vehicleSteerDeadZone = 0.02f;

    // driver_pose_controller.cpp
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override { subscriptions.Clear(); }
    void ListenToInput();
    void ReadNamedAxes();

    // driver_pose_controller_posing.cpp
    void PoseBody();
    void WatchGear();
    void PinLimbs(float weight);
    void TurnWheel();
    float RotationLimit() const;
    float SteerFraction() const;
    void LeanTorso(float steer);
    void ChooseGrips();
    void ChoosePedals();
    void MoveHand(Hand& hand);
    void MoveShiftHand(engine::Object& target);
    void LookIntoTurn(float steer);
    Hand* HandOn(DriveTargetSide side);
    Foot* FootOn(DriveTargetSide side);

    int vehicleLastGear = 0;
    ShiftPhase shiftPhase = ShiftPhase::Returning;
    float vehicleShiftLerp = 0.0f;
    float vehicleHoldShiftTimer = 0.0f, vehicleShiftBackTimer = 0.0f;  ///< seconds
    engine::Quat vehicleShiftStartRotation;                            ///< in the lever's axes
    float vehicleTargetY = 0.0f, vehicleYVelocity = 0.0f;  ///< where the wheel is heading, degrees
    float vehicleZAngle = 0.0f, vehicleZAngleVelocity = 0.0f;  ///< where it is
    float vehicleTorsoRotation = 0.0f, vehicleTorsoLean = 0.0f;
    float vehicleRotateSpeeds = 1.0f;
    float vehicleLookObjMoveSpeed = 0.0f;
    engine::Random shakes{1};  ///< its own, so that a driver on board never changes how a car runs
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion

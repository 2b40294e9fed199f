#pragma once

#include <string>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace Tarmavion {

/// Where a seated driver learns of the steering, the pedals and the gear.
enum class DriveAvatarInputType {
    Player,           ///< named axes, and the gear of a `DriverGenericController` above it
    AxisAdapter,      ///< a `DriverAxisInputAdapter` above it
    Traxvel,          ///< the `DriverVehicleInputAdapter` beside it, as on the game's cars
    AxisGearAdapter,  ///< the `DriverAxisGearInputAdapter` beside it
    GearAdapter,      ///< named axes, and the `DriverGearInputAdapter` beside it
    Custom,           ///< other code writes the values
};
enum class DriveTargetSide { Left, Right, None };
/// Whether the hands keep their two grips, or walk round the rim as the wheel turns.
enum class DriveSteeringTargets { Two, All };
enum class DriveSpeedType { MPH, KPH };

/// How a seated driver moves; shared between drivers. The defaults pose nothing.
struct DriverPoseSettings {
    bool vehicleIkActive = false;
    engine::Vec3 vehicleAvatarPosition{0.0f};  ///< local
    DriveTargetSide vehicleShiftHand = DriveTargetSide::Right;
    DriveTargetSide vehicleClutchFoot = DriveTargetSide::Left;
    DriveTargetSide vehicleBrakeFoot = DriveTargetSide::Right;
    DriveTargetSide vehicleGasFoot = DriveTargetSide::Right;

    // Torso, in signed degrees
    float vehicleDefaultTorsoLeanIn = 0.0f;
    engine::Curve vehicleTorsoCurve;  ///< from the share of full lock to the share of these four
    float vehicleMaxRotateLeft = 0.0f, vehicleMaxRotateRight = 0.0f;
    float vehicleMaxLeanLeft = 0.0f, vehicleMaxLeanRight = 0.0f;
    float vehicleMaxRotateSpeeds = 0.3f;  ///< its blend rate when going straight

    // The point that the head looks at, in signed metres along its own x
    float vehicleDefaultLookXPos = 0.0f;
    float vehicleMaxLookLeft = 0.0f, vehicleMaxLookRight = 0.0f;
    float vehicleMinLookSpeed = 0.0f, vehicleMaxLookSpeed = 0.0f;  ///< per second

    // Input
    DriveAvatarInputType vehicleAvatarInputType = DriveAvatarInputType::Player;
    bool vehicleMobile = false;  ///< named axes come from the touch screen, not from the keys
    float vehicleAISteerMultiplier = 1.0f;
    std::string vehicleSteeringAxis = "Horizontal", vehicleThrottleAxis = "Vertical";

    // Changing gear
    bool vehicleEnableShifting = true;
    float vehicleShiftAnimSpeed = 2.5f;  ///< progress per second
    engine::Curve vehicleShiftCurve;     ///< from progress to the way from waypoint to lever
    float vehicleHoldShiftTime = 0.2f;   ///< seconds
    float vehicleShiftBackTime = 0.2f;   ///< seconds

    // Steering wheel
    DriveSteeringTargets vehicleSteeringTargets = DriveSteeringTargets::All;
    bool vehicleControlSteeringWheel = true;  ///< else the hands follow a wheel that others turn
    float vehicleWheelShake = 0.2f;           ///< 0..1
    DriveSpeedType vehicleSpeedType = DriveSpeedType::MPH;  ///< the shake is full at 150 of these
    float vehicleSteeringWheelRotation = 360.0f;            ///< degrees at full lock, up to 720
    float vehicleSteeringWheelRotationTwoTargets = 85.0f;   ///< the same with two grips, up to 90
    engine::Vec3 vehicleDefaultSteeringWheelRotation{8.75f, 0.0f, 0.0f};
    float vehicleSteeringRotationSpeed = 0.2f;  ///< seconds that the wheel lags its target
    float vehicleRotationSpeed = 0.19f;         ///< seconds that the target lags the steering
    float vehicleSnapBackRotationSpeed = 0.1f;  ///< the same once it is let go
    float vehicleIKSpeed = 0.15f;               ///< the share of the way a hand goes each frame
};

}  // namespace Tarmavion

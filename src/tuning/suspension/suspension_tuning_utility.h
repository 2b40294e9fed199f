#pragma once

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_WheelCollider;

/// Changes a live car's axle springs, wheel offsets and full steering lock, for the suspension
/// screen and for saved tuning. A missing car is left alone; a missing wheel is skipped.
class SuspensionTuningUtility {
public:
    static constexpr float MinSteeringAngle = 1.0f;
    static constexpr float MaxSteeringAngle = 90.0f;

    /// Both front springs; the axle's dampers follow by the root of the stiffness ratio.
    static void SetFrontSpringForce(Traxvel_CarControllerV3* vehicle, float spring);
    /// Both rear springs and those of every extra rear wheel, the dampers scaled likewise.
    static void SetRearSpringForce(Traxvel_CarControllerV3* vehicle, float spring);
    /// Pushes both front wheels outward from the centre line by `offset` metres.
    static void SetFrontWheelOffset(Traxvel_CarControllerV3* vehicle, float offset);
    static void SetRearWheelOffset(Traxvel_CarControllerV3* vehicle, float offset);
    /// Degrees; 0 for a missing car.
    static float GetMaximumSteeringAngle(const Traxvel_CarControllerV3* vehicle);
    static void SetMaximumSteeringAngle(Traxvel_CarControllerV3* vehicle, float angle);

    /// How much a wheel's damper grows for a new spring, so the axle keeps its damping ratio.
    static float CalculateDampingScale(const Traxvel_WheelCollider* wheel, float spring);
    static void ApplyWheelOffset(Traxvel_WheelCollider* wheel, float offset);
};

}  // namespace Tarmavion

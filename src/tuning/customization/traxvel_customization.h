#pragma once

#include "engine/core/color.h"
#include "engine/scene/template.h"
#include "vehicle_sim/car/car_setup.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// The car controller's customization interface: each operation changes one look or handling
/// value of a live car at once, and a fixed set of them can be kept per car in the preferences.
/// Every operation does nothing for a missing car.
class Traxvel_Customization {
public:
    /// Logs the missing car.
    static bool VerifyVehicle(const Traxvel_CarControllerV3* vehicle);
    /// Holds the car for the showroom, with the camera behind it and the dashboard slimmed.
    static void SetCustomizationMode(Traxvel_CarControllerV3* vehicle, bool state);

    // Looks
    static void AssignSmokeParticle(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignExhaustFlame(Traxvel_CarControllerV3* vehicle, bool state);
    /// Every tyre-smoke system of the car takes the colour and keeps its own alpha.
    static void AssignSmokeColor(Traxvel_CarControllerV3* vehicle, int groundIndex,
                                 engine::Color color);
    static void AssignHeadlightsColor(Traxvel_CarControllerV3* vehicle, engine::Color color);
    /// Hides each wheel's model and what an earlier swap put there, and shows a copy of `wheel`
    /// in its place, mirrored on the right. With `applyRadius` the tyres take the new size.
    static void SwitchWheels(Traxvel_CarControllerV3* vehicle, const engine::TemplatePtr& wheel,
                             bool applyRadius);
    /// Undoes every swap: each wheel shows its own model again, at the radius of the same wheel
    /// of `stockCar`, the car it was copied from (none keeps the radius).
    static void RestoreWheels(Traxvel_CarControllerV3* vehicle,
                              const Traxvel_CarControllerV3* stockCar);

    // Geometry and suspension
    static void AssignFrontCambers(Traxvel_CarControllerV3* vehicle, float degrees);
    static void AssignRearCambers(Traxvel_CarControllerV3* vehicle, float degrees);
    /// `height` 0..1: 1 rests the car at full droop, 0 at full compression.
    static void AssignFrontSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle, float height);
    static void AssignRearSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle, float height);
    static void AssignAllSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle, float height);
    /// A travel of 0.01 m or less becomes 0.05 m.
    static void AssignFrontSuspensionsDistances(Traxvel_CarControllerV3* vehicle, float metres);
    static void AssignRearSuspensionsDistances(Traxvel_CarControllerV3* vehicle, float metres);
    static void AssignFrontSuspensionsSpringForce(Traxvel_CarControllerV3* vehicle, float spring);
    static void AssignRearSuspensionsSpringForce(Traxvel_CarControllerV3* vehicle, float spring);
    static void AssignFrontSuspensionsSpringDamper(Traxvel_CarControllerV3* vehicle, float damper);
    static void AssignRearSuspensionsSpringDamper(Traxvel_CarControllerV3* vehicle, float damper);

    // Drivetrain and gearbox
    static void AssignDrivetrainMode(Traxvel_CarControllerV3* vehicle, CarSetup::WheelType mode);
    static void AssignGearShiftingThreshold(Traxvel_CarControllerV3* vehicle, float threshold);
    static void AssignClutchThreshold(Traxvel_CarControllerV3* vehicle, float threshold);
    static void SetTransmission(Traxvel_CarControllerV3* vehicle, bool automatic);

    // Aids and extras
    static void AssignCounterSteering(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignSteeringLimit(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignNOS(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignTurbo(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignUseExhaustFlame(Traxvel_CarControllerV3* vehicle, bool state);
    static void AssignRevLimiter(Traxvel_CarControllerV3* vehicle, bool state);
    static void SetABS(Traxvel_CarControllerV3* vehicle, bool state);
    static void SetESP(Traxvel_CarControllerV3* vehicle, bool state);
    static void SetTCS(Traxvel_CarControllerV3* vehicle, bool state);
    static void SetSH(Traxvel_CarControllerV3* vehicle, bool state);
    /// Switches the steering helper on at this strength.
    static void SetSHStrength(Traxvel_CarControllerV3* vehicle, float strength);

    // Limits, clamped
    static constexpr float MinSpeed = 10.0f, MaxSpeed = 400.0f;
    static constexpr float MinTorque = 50.0f, MaxTorque = 50000.0f;
    static constexpr float MinBrake = 0.0f, MaxBrake = 50000.0f;
    static void AssignMaximumSpeed(Traxvel_CarControllerV3* vehicle, float speed);
    static void AssignMaximumTorque(Traxvel_CarControllerV3* vehicle, float torque);
    static void AssignMaximumBrake(Traxvel_CarControllerV3* vehicle, float torque);

    static void Correct(Traxvel_CarControllerV3* vehicle);

    // Kept per car in the preferences, under the car object's name
    static void SaveStats(Traxvel_CarControllerV3* vehicle);
    static void LoadStats(Traxvel_CarControllerV3* vehicle);
    /// Takes the values of `defaultCar`, with white lamps and smoke, and saves them.
    static void ResetStats(Traxvel_CarControllerV3* vehicle,
                           const Traxvel_CarControllerV3* defaultCar);

    /// "FWD", "RWD", "AWD" or "BIASED".
    static const char* DrivetrainName(CarSetup::WheelType mode);
};

}  // namespace Tarmavion

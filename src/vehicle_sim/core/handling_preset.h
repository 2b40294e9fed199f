#pragma once

#include <string>

#include "vehicle_sim/car/car_setup.h"

namespace engine {
struct WheelFrictionCurve;
}

namespace Tarmavion {

/// The shape of a tyre's grip over its slip, along and across the wheel.
struct TyreCurves {
    float txForwardExtremumSlip = 0.4f, txForwardExtremumValue = 1.0f;
    float txForwardAsymptoteSlip = 0.8f, txForwardAsymptoteValue = 0.5f;
    float txSidewaysExtremumSlip = 0.2f, txSidewaysExtremumValue = 1.0f;
    float txSidewaysAsymptoteSlip = 0.5f, txSidewaysAsymptoteValue = 0.75f;

    engine::WheelFrictionCurve Forward(float stiffness) const;
    engine::WheelFrictionCurve Sideways(float stiffness) const;
};

/// A way of driving that the player picks. Its switches replace a car's own; its floors and
/// ceilings only narrow the car's values, and a floor above its ceiling wins.
struct HandlingPreset : TyreCurves {
    std::string behaviorName = "New Behavior";

    bool steeringHelper = true;
    bool tractionAid = true;
    bool angularDragAid = false;
    bool counterSteering = true;
    bool limitTurning = true;
    bool turningSensitivity = true;
    bool ABS = false;
    bool ESP = false;
    bool TCS = false;
    bool applyExternalTyreFrictions = false;  ///< tyres lose grip as they slide and spin
    bool applyRelativeForce = false;          ///< steering also twists the body

    CarSetup::SteeringType turningType = CarSetup::SteeringType::Curve;
    /// Full lock in degrees over km/h, shared by every car that follows the preset.
    engine::SharedCurve turningCurve =
        engine::MakeCurve({{0, 40}, {50, 20}, {100, 11}, {150, 6}, {200, 5}});
    CarSetup::COMAssisterTypes comAid = CarSetup::COMAssisterTypes::Off;
    float angularResist = 0.1f;  ///< the body's angular damping, per second

    float highRateSteerAngleMinimum = 20.0f, highRateSteerAngleMaximum = 40.0f;
    float highRateSteerAngleAtspeedMinimum = 100.0f, highRateSteerAngleAtspeedMaximum = 200.0f;
    float counterSteeringFloor = 0.1f, counterSteeringCeiling = 1.0f;
    float steeringSensitivityFloor = 0.5f, steeringSensitivityCeiling = 1.0f;
    float steerHelperAngularVelStrengthFloor = 0.1f, steerHelperAngularVelStrengthCeiling = 1.0f;
    float steerHelperLinearVelStrengthFloor = 0.1f, steerHelperLinearVelStrengthCeiling = 1.0f;
    float tractionHelperStrengthFloor = 0.1f, tractionHelperStrengthCeiling = 1.0f;
    float angularDragHelperFloor = 0.1f, angularDragHelperCeiling = 1.0f;
    float antiRollFrontHorizontalFloor = 1000.0f, antiRollRearHorizontalFloor = 1000.0f;
    float gearShiftingDelayCeiling = 0.15f;  ///< seconds

    // The least sideways grip of a sliding tyre. A strong car keeps more, or it could only spin.
    float driftSidewaysFrictionMinimum = 0.5f;
    float driftSidewaysFrictionMinimumAtHighPower = 0.8f;
    engine::Vec2 driftPowerToWeightRange{200.0f, 700.0f};  ///< hp per tonne at those two

    float GetDriftSidewaysFrictionMinimum(float powerToWeight) const;
    void ApplyTo(CarSetup& car) const;
};

void ReadSheet(const engine::Sheet& sheet, TyreCurves& curves);
void ReadSheet(const engine::Sheet& sheet, HandlingPreset& preset);

}  // namespace Tarmavion

#include "vehicle_sim/core/handling_preset.h"

#include "engine/core/sheet.h"
#include "engine/physics/wheel_collider.h"

using namespace engine;

namespace Tarmavion {
namespace {

void Narrow(float& value, float floor, float ceiling) {
    value = std::max(floor, std::min(value, ceiling));
}

void ReadBands(const Sheet& sheet, HandlingPreset& preset) {
    sheet.Read("highRateSteerAngleMinimum", preset.highRateSteerAngleMinimum);
    sheet.Read("highRateSteerAngleMaximum", preset.highRateSteerAngleMaximum);
    sheet.Read("highRateSteerAngleAtspeedMinimum", preset.highRateSteerAngleAtspeedMinimum);
    sheet.Read("highRateSteerAngleAtspeedMaximum", preset.highRateSteerAngleAtspeedMaximum);
    sheet.Read("counterSteeringFloor", preset.counterSteeringFloor);
    sheet.Read("counterSteeringCeiling", preset.counterSteeringCeiling);
    sheet.Read("steeringSensitivityFloor", preset.steeringSensitivityFloor);
    sheet.Read("steeringSensitivityCeiling", preset.steeringSensitivityCeiling);
    sheet.Read("steerHelperAngularVelStrengthFloor", preset.steerHelperAngularVelStrengthFloor);
    sheet.Read("steerHelperAngularVelStrengthCeiling", preset.steerHelperAngularVelStrengthCeiling);
    sheet.Read("steerHelperLinearVelStrengthFloor", preset.steerHelperLinearVelStrengthFloor);
    sheet.Read("steerHelperLinearVelStrengthCeiling", preset.steerHelperLinearVelStrengthCeiling);
    sheet.Read("tractionHelperStrengthFloor", preset.tractionHelperStrengthFloor);
    sheet.Read("tractionHelperStrengthCeiling", preset.tractionHelperStrengthCeiling);
    sheet.Read("angularDragHelperFloor", preset.angularDragHelperFloor);
    sheet.Read("angularDragHelperCeiling", preset.angularDragHelperCeiling);
    sheet.Read("antiRollFrontHorizontalFloor", preset.antiRollFrontHorizontalFloor);
    sheet.Read("antiRollRearHorizontalFloor", preset.antiRollRearHorizontalFloor);
    sheet.Read("gearShiftingDelayCeiling", preset.gearShiftingDelayCeiling);
    sheet.Read("driftSidewaysFrictionMinimum", preset.driftSidewaysFrictionMinimum);
    sheet.Read("driftSidewaysFrictionMinimumAtHighPower",
               preset.driftSidewaysFrictionMinimumAtHighPower);
    sheet.Read("driftPowerToWeightRange", preset.driftPowerToWeightRange);
}

}  // namespace

float HandlingPreset::GetDriftSidewaysFrictionMinimum(float powerToWeight) const {
    const float power =
        InverseLerp(driftPowerToWeightRange.x, driftPowerToWeightRange.y, powerToWeight);
    return Clamp01(
        Lerp(driftSidewaysFrictionMinimum, driftSidewaysFrictionMinimumAtHighPower, power));
}

void HandlingPreset::ApplyTo(CarSetup& car) const {
    car.steeringHelper = steeringHelper;
    car.tractionAid = tractionAid;
    car.angularDragAid = angularDragAid;
    car.useSteeringLimiter = limitTurning;
    car.useSteeringSensitivity = turningSensitivity;
    car.useCounterSteering = counterSteering;
    car.ABS = ABS;
    car.TCS = TCS;
    car.ESP = ESP;
    car.COMAid = comAid;
    car.turningType = turningType;
    if (turningType == CarSetup::SteeringType::Curve) car.steerAngleCurve = turningCurve;

    Narrow(car.steeringSensitivityFactor, steeringSensitivityFloor, steeringSensitivityCeiling);
    Narrow(car.counterSteeringFactor, counterSteeringFloor, counterSteeringCeiling);
    Narrow(car.steerAidAngularVelStrength, steerHelperAngularVelStrengthFloor,
           steerHelperAngularVelStrengthCeiling);
    Narrow(car.steerAidLinearVelStrength, steerHelperLinearVelStrengthFloor,
           steerHelperLinearVelStrengthCeiling);
    Narrow(car.tractionAidStrength, tractionHelperStrengthFloor, tractionHelperStrengthCeiling);
    Narrow(car.angularDragAidStrength, angularDragHelperFloor, angularDragHelperCeiling);
    Narrow(car.highspeedsteerAngle, highRateSteerAngleMinimum, highRateSteerAngleMaximum);
    Narrow(car.highspeedsteerAngleAtspeed, highRateSteerAngleAtspeedMinimum,
           highRateSteerAngleAtspeedMaximum);
    Narrow(car.antiRollFrontHorizontal, antiRollFrontHorizontalFloor, Infinity);
    Narrow(car.antiRollRearHorizontal, antiRollRearHorizontalFloor, Infinity);
    Narrow(car.gearShiftingDelay, 0.0f, gearShiftingDelayCeiling);
}

WheelFrictionCurve TyreCurves::Forward(float stiffness) const {
    return {txForwardExtremumSlip, txForwardExtremumValue, txForwardAsymptoteSlip,
            txForwardAsymptoteValue, stiffness};
}

WheelFrictionCurve TyreCurves::Sideways(float stiffness) const {
    return {txSidewaysExtremumSlip, txSidewaysExtremumValue, txSidewaysAsymptoteSlip,
            txSidewaysAsymptoteValue, stiffness};
}

void ReadSheet(const Sheet& sheet, TyreCurves& curves) {
    sheet.Read("txForwardExtremumSlip", curves.txForwardExtremumSlip);
    sheet.Read("txForwardExtremumValue", curves.txForwardExtremumValue);
    sheet.Read("txForwardAsymptoteSlip", curves.txForwardAsymptoteSlip);
    sheet.Read("txForwardAsymptoteValue", curves.txForwardAsymptoteValue);
    sheet.Read("txSidewaysExtremumSlip", curves.txSidewaysExtremumSlip);
    sheet.Read("txSidewaysExtremumValue", curves.txSidewaysExtremumValue);
    sheet.Read("txSidewaysAsymptoteSlip", curves.txSidewaysAsymptoteSlip);
    sheet.Read("txSidewaysAsymptoteValue", curves.txSidewaysAsymptoteValue);
}

void ReadSheet(const Sheet& sheet, HandlingPreset& preset) {
    sheet.Read("behaviorName", preset.behaviorName);
    sheet.Read("steeringHelper", preset.steeringHelper);
    sheet.Read("tractionAid", preset.tractionAid);
    sheet.Read("angularDragAid", preset.angularDragAid);
    sheet.Read("counterSteering", preset.counterSteering);
    sheet.Read("limitTurning", preset.limitTurning);
    sheet.Read("turningSensitivity", preset.turningSensitivity);
    sheet.Read("ABS", preset.ABS);
    sheet.Read("ESP", preset.ESP);
    sheet.Read("TCS", preset.TCS);
    sheet.Read("applyExternalTyreFrictions", preset.applyExternalTyreFrictions);
    sheet.Read("applyRelativeForce", preset.applyRelativeForce);
    sheet.Read("turningType", preset.turningType);
    sheet.Read("comAid", preset.comAid);
    sheet.Read("angularResist", preset.angularResist);
    ReadCurve(sheet, "turningCurve", preset.turningCurve);
    ReadBands(sheet, preset);
    ReadSheet(sheet, static_cast<TyreCurves&>(preset));
}

}  // namespace Tarmavion

/*
 * Loads tyre curves and handling presets from sheets and imposes a preset on a car. The two Fields
 * tables tie sheet names to members, and the ReadSheet overloads pass them through ReadFields, the
 * preset's overload adding its steering curve and its inherited tyre curves. ApplyTo then
 * overwrites the car's switches and pulls its numbers into the preset's limits through Narrow.
 * Forward and Sideways turn the stored curve points into the form a wheel collider takes.
 */
#include "vehicle_sim/core/handling_preset.h"

#include "engine/core/sheet.h"
#include "engine/physics/wheel_collider.h"

using namespace engine;

namespace Tarmavion {
namespace {

// The ceiling is applied first and the floor last, which is why the floor wins when the two cross:
// 0.7 with floor 0.5 and ceiling 0.3 becomes 0.3, then 0.5. std::clamp would not do, as its
// behaviour is undefined for crossed limits.
void Narrow(float& value, float floor, float ceiling) {
    value = std::max(floor, std::min(value, ceiling));
}

}  // namespace

// The parameter carries nothing but a type, so overloading picks the right table without an
// object. Names are separate strings: renaming a member leaves the name used for the sheet as it
// was.
constexpr auto Fields(std::type_identity<TyreCurves>) {
    using engine::Member;
    using R = TyreCurves;
    return std::tuple{
        Member("txForwardExtremumSlip", &R::txForwardExtremumSlip),
        Member("txForwardExtremumValue", &R::txForwardExtremumValue),
        Member("txForwardAsymptoteSlip", &R::txForwardAsymptoteSlip),
        Member("txForwardAsymptoteValue", &R::txForwardAsymptoteValue),
        Member("txSidewaysExtremumSlip", &R::txSidewaysExtremumSlip),
        Member("txSidewaysExtremumValue", &R::txSidewaysExtremumValue),
        Member("txSidewaysAsymptoteSlip", &R::txSidewaysAsymptoteSlip),
        Member("txSidewaysAsymptoteValue", &R::txSidewaysAsymptoteValue),
    };
}

// Lists the preset's own members except turningCurve, which ReadSheet handles by itself along with
// the inherited tyre curves. A new plain member needs an entry here to be read.
constexpr auto Fields(std::type_identity<HandlingPreset>) {
    using engine::Member;
    using R = HandlingPreset;
    // A tuple, because the members differ in type: a string, switches, enums, floats and a Vec2.
    return std::tuple{
        Member("behaviorName", &R::behaviorName),
        Member("steeringHelper", &R::steeringHelper),
        Member("tractionAid", &R::tractionAid),
        Member("angularDragAid", &R::angularDragAid),
        Member("counterSteering", &R::counterSteering),
        Member("limitTurning", &R::limitTurning),
        Member("turningSensitivity", &R::turningSensitivity),
        Member("ABS", &R::ABS),
        Member("ESP", &R::ESP),
        Member("TCS", &R::TCS),
        Member("applyExternalTyreFrictions", &R::applyExternalTyreFrictions),
        Member("applyRelativeForce", &R::applyRelativeForce),
        Member("turningType", &R::turningType),
        Member("comAid", &R::comAid),
        Member("angularResist", &R::angularResist),
        Member("highRateSteerAngleMinimum", &R::highRateSteerAngleMinimum),
        Member("highRateSteerAngleMaximum", &R::highRateSteerAngleMaximum),
        Member("highRateSteerAngleAtspeedMinimum", &R::highRateSteerAngleAtspeedMinimum),
        Member("highRateSteerAngleAtspeedMaximum", &R::highRateSteerAngleAtspeedMaximum),
        Member("counterSteeringFloor", &R::counterSteeringFloor),
        Member("counterSteeringCeiling", &R::counterSteeringCeiling),
        Member("steeringSensitivityFloor", &R::steeringSensitivityFloor),
        Member("steeringSensitivityCeiling", &R::steeringSensitivityCeiling),
        Member("steerHelperAngularVelStrengthFloor", &R::steerHelperAngularVelStrengthFloor),
        Member("steerHelperAngularVelStrengthCeiling", &R::steerHelperAngularVelStrengthCeiling),
        Member("steerHelperLinearVelStrengthFloor", &R::steerHelperLinearVelStrengthFloor),
        Member("steerHelperLinearVelStrengthCeiling", &R::steerHelperLinearVelStrengthCeiling),
        Member("tractionHelperStrengthFloor", &R::tractionHelperStrengthFloor),
        Member("tractionHelperStrengthCeiling", &R::tractionHelperStrengthCeiling),
        Member("angularDragHelperFloor", &R::angularDragHelperFloor),
        Member("angularDragHelperCeiling", &R::angularDragHelperCeiling),
        Member("antiRollFrontHorizontalFloor", &R::antiRollFrontHorizontalFloor),
        Member("antiRollRearHorizontalFloor", &R::antiRollRearHorizontalFloor),
        Member("gearShiftingDelayCeiling", &R::gearShiftingDelayCeiling),
        Member("driftSidewaysFrictionMinimum", &R::driftSidewaysFrictionMinimum),
        Member("driftSidewaysFrictionMinimumAtHighPower",
               &R::driftSidewaysFrictionMinimumAtHighPower),
        Member("driftPowerToWeightRange", &R::driftPowerToWeightRange),
    };
}

// Places the car's power-to-weight ratio within the range and blends the two minimums by it. With
// the defaults, 450 hp per tonne lies halfway between 200 and 700, so the result is halfway
// between 0.5 and 0.8, which is 0.65.
float HandlingPreset::GetDriftSidewaysFrictionMinimum(float powerToWeight) const {
    const float power =
        InverseLerp(driftPowerToWeightRange.x, driftPowerToWeightRange.y, powerToWeight);
    // Holds the result within 0 to 1 whatever minimums a sheet supplies.
    return Clamp01(
        Lerp(driftSidewaysFrictionMinimum, driftSidewaysFrictionMinimumAtHighPower, power));
}

// Applying the same preset twice changes nothing more. The narrowed numbers replace the car's own,
// so a later preset with wider limits starts from them and not from the car's earlier values.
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
    // With any other steering type the car keeps the curve it had.
    if (turningType == CarSetup::SteeringType::Curve) car.steerAngleCurve = turningCurve;

    // With the default limits of 0.5 and 1, a sensitivity of 0.3 rises to 0.5 and one of 0.8
    // stays.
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
    // Anti-roll has a floor but no upper limit: by default 500 becomes 1000 and 5000 stays.
    Narrow(car.antiRollFrontHorizontal, antiRollFrontHorizontalFloor, Infinity);
    Narrow(car.antiRollRearHorizontal, antiRollRearHorizontalFloor, Infinity);
    // The reverse case, a ceiling over a floor of zero: by default 0.35 seconds becomes 0.15.
    Narrow(car.gearShiftingDelay, 0.0f, gearShiftingDelayCeiling);
}

// The values are matched by position: peak slip and grip, then the slip and grip beyond it.
// Stiffness is not part of the stored shape, so the caller supplies it.
WheelFrictionCurve TyreCurves::Forward(float stiffness) const {
    return {txForwardExtremumSlip, txForwardExtremumValue, txForwardAsymptoteSlip,
            txForwardAsymptoteValue, stiffness};
}

WheelFrictionCurve TyreCurves::Sideways(float stiffness) const {
    return {txSidewaysExtremumSlip, txSidewaysExtremumValue, txSidewaysAsymptoteSlip,
            txSidewaysAsymptoteValue, stiffness};
}

void ReadSheet(const Sheet& sheet, TyreCurves& curves) {
    sheet.ReadFields(curves);
}

void ReadSheet(const Sheet& sheet, HandlingPreset& preset) {
    sheet.ReadFields(preset);
    ReadCurve(sheet, "turningCurve", preset.turningCurve);
    // The cast selects the TyreCurves overload; without it this function would call itself without
    // end.
    ReadSheet(sheet, static_cast<TyreCurves&>(preset));
}

}  // namespace Tarmavion

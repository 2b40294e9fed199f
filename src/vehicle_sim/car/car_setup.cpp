#include "vehicle_sim/car/car_setup.h"

#include "engine/core/sheet.h"

using namespace engine;

namespace Tarmavion {
namespace {

void ReadChassis(const Sheet& sheet, CarSetup& setup) {
    sheet.Read("txOverrideBehavior", setup.txOverrideBehavior);
    sheet.Read("tyreTypeChoise", setup.tyreTypeChoise);
    sheet.Read("overrideAllWheels", setup.overrideAllWheels);
    sheet.Read("COMAid", setup.COMAid);
    sheet.Read("antiRollFrontHorizontal", setup.antiRollFrontHorizontal);
    sheet.Read("antiRollRearHorizontal", setup.antiRollRearHorizontal);
    sheet.Read("antiRollVertical", setup.antiRollVertical);
    sheet.Read("brakeTorque", setup.brakeTorque);
    sheet.Read("downForce", setup.downForce);
    sheet.Read("maxspeed", setup.maxspeed);
    sheet.Read("turningType", setup.turningType);
    sheet.Read("steerAngle", setup.steerAngle);
    sheet.Read("highspeedsteerAngle", setup.highspeedsteerAngle);
    sheet.Read("highspeedsteerAngleAtspeed", setup.highspeedsteerAngleAtspeed);
    sheet.Read("useSteeringLimiter", setup.useSteeringLimiter);
    sheet.Read("useCounterSteering", setup.useCounterSteering);
    sheet.Read("useSteeringSensitivity", setup.useSteeringSensitivity);
    sheet.Read("counterSteeringFactor", setup.counterSteeringFactor);
    sheet.Read("steeringSensitivityFactor", setup.steeringSensitivityFactor);
    ReadCurve(sheet, "steerAngleCurve", setup.steerAngleCurve);
}

void ReadPowertrain(const Sheet& sheet, CarSetup& setup) {
    ReadCurve(sheet, "engineTorqueCurve", setup.engineTorqueCurve);
    sheet.Read("autoGenerateEngineRPMCurve", setup.autoGenerateEngineRPMCurve);
    sheet.Read("maxEngineTorque", setup.maxEngineTorque);
    sheet.Read("maxEngineTorqueAtRPM", setup.maxEngineTorqueAtRPM);
    sheet.Read("minEngineRPM", setup.minEngineRPM);
    sheet.Read("maxEngineRPM", setup.maxEngineRPM);
    sheet.Read("engineInertia", setup.engineInertia);
    sheet.Read("engineBraking", setup.engineBraking);
    sheet.Read("useRevLimiter", setup.useRevLimiter);
    sheet.Read("useExhaustFlame", setup.useExhaustFlame);
    sheet.Read("RunEngineAtAwake", setup.RunEngineAtAwake);
    sheet.Read("gears", setup.gears);
    if (!setup.gears.empty()) setup.totalGears = static_cast<int>(setup.gears.size());
    sheet.Read("totalGears", setup.totalGears);
    sheet.Read("finalRatio", setup.finalRatio);
    sheet.Read("gearShiftingDelay", setup.gearShiftingDelay);
    sheet.Read("gearShiftingThreshold", setup.gearShiftingThreshold);
    sheet.Read("clutchInertia", setup.clutchInertia);
    sheet.Read("gearShiftUpRPM", setup.gearShiftUpRPM);
    sheet.Read("gearShiftDownRPM", setup.gearShiftDownRPM);
    sheet.Read("maxReverseSpeed", setup.maxReverseSpeed);
    sheet.Read("AutoReverse", setup.AutoReverse);
    sheet.Read("AutomaticGear", setup.AutomaticGear);
    sheet.Read("txSemiAutomaticGear", setup.txSemiAutomaticGear);
    sheet.Read("TxUseAutomaticClutch", setup.TxUseAutomaticClutch);
    if (setup.totalGears < 1 || setup.totalGears > 8) sheet["totalGears"].Fail("must be 1 to 8");
}

void ReadAids(const Sheet& sheet, CarSetup& setup) {
    sheet.Read("ABS", setup.ABS);
    sheet.Read("TCS", setup.TCS);
    sheet.Read("ESP", setup.ESP);
    sheet.Read("steeringHelper", setup.steeringHelper);
    sheet.Read("tractionAid", setup.tractionAid);
    sheet.Read("angularDragAid", setup.angularDragAid);
    sheet.Read("ABSThreshold", setup.ABSThreshold);
    sheet.Read("TxTCSStrength", setup.TxTCSStrength);
    sheet.Read("ESPThreshold", setup.ESPThreshold);
    sheet.Read("TxESPStrength", setup.TxESPStrength);
    sheet.Read("steerAidLinearVelStrength", setup.steerAidLinearVelStrength);
    sheet.Read("steerAidAngularVelStrength", setup.steerAidAngularVelStrength);
    sheet.Read("tractionAidStrength", setup.tractionAidStrength);
    sheet.Read("angularDragAidStrength", setup.angularDragAidStrength);
}

void ReadExtras(const Sheet& sheet, CarSetup& setup) {
    sheet.Read("txUseTurbo", setup.txUseTurbo);
    sheet.Read("txUseNOS", setup.txUseNOS);
    sheet.Read("NoSDrain", setup.NoSDrain);
    sheet.Read("useFuelConsumption", setup.useFuelConsumption);
    sheet.Read("fuelTankCapacity", setup.fuelTankCapacity);
    sheet.Read("fuelConsumptionRate", setup.fuelConsumptionRate);
    sheet.Read("useEngineHeat", setup.useEngineHeat);
    sheet.Read("engineCoolingWaterThreshold", setup.engineCoolingWaterThreshold);
    sheet.Read("engineHeatRate", setup.engineHeatRate);
    sheet.Read("engineCoolRate", setup.engineCoolRate);
    sheet.Read("useDamage", setup.useDamage);
    sheet.Read("useCollisionParticles", setup.useCollisionParticles);
    sheet.Read("useCollisionAudio", setup.useCollisionAudio);
    sheet.Read("maximumContactSparkle", setup.maximumContactSparkle);
}

}  // namespace

void ReadSheet(const Sheet& sheet, CarSetup& setup) {
    ReadChassis(sheet, setup);
    ReadPowertrain(sheet, setup);
    ReadAids(sheet, setup);
    ReadExtras(sheet, setup);
}

void ReadSheet(const Sheet& sheet, CarSetup::Gear& gear) {
    const auto figures = sheet.As<Vec3>();
    gear.AssignGear(figures[0], RoundToInt(figures[1]), RoundToInt(figures[2]));
}

void ReadSheet(const Sheet& sheet, CarSetup::WheelType& type) {
    type = sheet.OneOf<CarSetup::WheelType>({"FWD", "RWD", "AWD", "BIASED"});
}

void ReadSheet(const Sheet& sheet, CarSetup::SteeringType& type) {
    type = sheet.OneOf<CarSetup::SteeringType>({"Curve", "Simple", "Constant"});
}

void ReadSheet(const Sheet& sheet, CarSetup::COMAssisterTypes& type) {
    type = sheet.OneOf<CarSetup::COMAssisterTypes>({"Off", "Slight", "Medium", "Opposite"});
}

void ReadCurve(const Sheet& sheet, std::string_view key, SharedCurve& curve) {
    if (!sheet.Has(key)) return;
    curve = MakeCurve();
    for (const Sheet& item : sheet[key].Items()) {
        auto numbers = item.As<std::vector<float>>();
        if (numbers.size() != 2 && numbers.size() != 4) item.Fail("must hold 2 or 4 numbers");
        numbers.resize(4);
        curve->AddKey({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
}

}  // namespace Tarmavion

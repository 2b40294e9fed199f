/*
 * Fills a CarSetup from a sheet. The overload for the whole car reads the plain fields listed in
 * Fields, then the two curves, which that list leaves out, then settles the number of gears and
 * checks the ranges. The smaller overloads turn a gear's three numbers and the names of
 * enumerators into values. What the sheet does not mention keeps the value that the setup already
 * had.
 */
#include "vehicle_sim/car/car_setup.h"

#include "engine/core/sheet.h"

using namespace engine;

namespace Tarmavion {
/// The keys of a car's sheet.
constexpr auto Fields(std::type_identity<CarSetup>) {
    using engine::Member;
    using R = CarSetup;
    // Each entry ties a key to the member of the same name, so changing a key affects the sheets
    // that use it. A new plain field needs an entry here, a new curve a ReadCurve call instead.
    // Only totalGears carries a range, whose upper end equals the number of rows in the gearbox's
    // table of ratios.
    return std::tuple{
        Member("txOverrideBehavior", &R::txOverrideBehavior),
        Member("tyreTypeChoise", &R::tyreTypeChoise),
        Member("overrideAllWheels", &R::overrideAllWheels),
        Member("COMAid", &R::COMAid),
        Member("antiRollFrontHorizontal", &R::antiRollFrontHorizontal),
        Member("antiRollRearHorizontal", &R::antiRollRearHorizontal),
        Member("antiRollVertical", &R::antiRollVertical),
        Member("brakeTorque", &R::brakeTorque),
        Member("downForce", &R::downForce),
        Member("maxspeed", &R::maxspeed),
        Member("turningType", &R::turningType),
        Member("steerAngle", &R::steerAngle),
        Member("highspeedsteerAngle", &R::highspeedsteerAngle),
        Member("highspeedsteerAngleAtspeed", &R::highspeedsteerAngleAtspeed),
        Member("useSteeringLimiter", &R::useSteeringLimiter),
        Member("useCounterSteering", &R::useCounterSteering),
        Member("useSteeringSensitivity", &R::useSteeringSensitivity),
        Member("counterSteeringFactor", &R::counterSteeringFactor),
        Member("steeringSensitivityFactor", &R::steeringSensitivityFactor),
        Member("autoGenerateEngineRPMCurve", &R::autoGenerateEngineRPMCurve),
        Member("maxEngineTorque", &R::maxEngineTorque),
        Member("maxEngineTorqueAtRPM", &R::maxEngineTorqueAtRPM),
        Member("minEngineRPM", &R::minEngineRPM),
        Member("maxEngineRPM", &R::maxEngineRPM),
        Member("engineInertia", &R::engineInertia),
        Member("engineBraking", &R::engineBraking),
        Member("useRevLimiter", &R::useRevLimiter),
        Member("useExhaustFlame", &R::useExhaustFlame),
        Member("RunEngineAtAwake", &R::RunEngineAtAwake),
        Member("gears", &R::gears),
        Member("totalGears", &R::totalGears).Within(1, 8),
        Member("finalRatio", &R::finalRatio),
        Member("gearShiftingDelay", &R::gearShiftingDelay),
        Member("gearShiftingThreshold", &R::gearShiftingThreshold),
        Member("clutchInertia", &R::clutchInertia),
        Member("gearShiftUpRPM", &R::gearShiftUpRPM),
        Member("gearShiftDownRPM", &R::gearShiftDownRPM),
        Member("maxReverseSpeed", &R::maxReverseSpeed),
        Member("AutoReverse", &R::AutoReverse),
        Member("AutomaticGear", &R::AutomaticGear),
        Member("txSemiAutomaticGear", &R::txSemiAutomaticGear),
        Member("TxUseAutomaticClutch", &R::TxUseAutomaticClutch),
        Member("ABS", &R::ABS),
        Member("TCS", &R::TCS),
        Member("ESP", &R::ESP),
        Member("steeringHelper", &R::steeringHelper),
        Member("tractionAid", &R::tractionAid),
        Member("angularDragAid", &R::angularDragAid),
        Member("ABSThreshold", &R::ABSThreshold),
        Member("TxTCSStrength", &R::TxTCSStrength),
        Member("ESPThreshold", &R::ESPThreshold),
        Member("TxESPStrength", &R::TxESPStrength),
        Member("steerAidLinearVelStrength", &R::steerAidLinearVelStrength),
        Member("steerAidAngularVelStrength", &R::steerAidAngularVelStrength),
        Member("tractionAidStrength", &R::tractionAidStrength),
        Member("angularDragAidStrength", &R::angularDragAidStrength),
        Member("txUseTurbo", &R::txUseTurbo),
        Member("txUseNOS", &R::txUseNOS),
        Member("NoSDrain", &R::NoSDrain),
        Member("useFuelConsumption", &R::useFuelConsumption),
        Member("fuelTankCapacity", &R::fuelTankCapacity),
        Member("fuelConsumptionRate", &R::fuelConsumptionRate),
        Member("useEngineHeat", &R::useEngineHeat),
        Member("engineCoolingWaterThreshold", &R::engineCoolingWaterThreshold),
        Member("engineHeatRate", &R::engineHeatRate),
        Member("engineCoolRate", &R::engineCoolRate),
        Member("useDamage", &R::useDamage),
        Member("useCollisionParticles", &R::useCollisionParticles),
        Member("useCollisionAudio", &R::useCollisionAudio),
        Member("maximumContactSparkle", &R::maximumContactSparkle),
    };
}

// A sheet with three gears and no totalGears turns the default count of 6 into 3. A count given in
// the sheet stands even if the list has another length.
void ReadSheet(const Sheet& sheet, CarSetup& setup) {
    // The fields come first, because the count of gears below depends on the list they hold.
    sheet.ReadFields(setup);
    ReadCurve(sheet, "steerAngleCurve", setup.steerAngleCurve);
    ReadCurve(sheet, "engineTorqueCurve", setup.engineTorqueCurve);
    // A list of gears counts them, unless the sheet gives the count as well.
    if (!setup.gears.empty() && !sheet.Has("totalGears"))
        setup.totalGears = static_cast<int>(setup.gears.size());
    // This comes last so that a count taken from the list is checked too: nine gears without
    // totalGears give 9, outside 1..8.
    sheet.CheckRanges(setup);
}

void ReadSheet(const Sheet& sheet, CarSetup::Gear& gear) {
    const auto figures = sheet.As<Vec3>();
    // The ratio is kept as written while both speeds are rounded: [1.66, 120, 89.6] gives an
    // upshift speed of 90.
    gear.AssignGear(figures[0], RoundToInt(figures[1]), RoundToInt(figures[2]));
}

void ReadSheet(const Sheet& sheet, CarSetup::WheelType& type) {
    // The names stand in the order of the enumerators, and nothing else here links a name to its
    // value: RWD is second in both. A new enumerator needs its name at the same position.
    type = sheet.OneOf<CarSetup::WheelType>({"FWD", "RWD", "AWD", "BIASED"});
}

void ReadSheet(const Sheet& sheet, CarSetup::SteeringType& type) {
    type = sheet.OneOf<CarSetup::SteeringType>({"Curve", "Simple", "Constant"});
}

void ReadSheet(const Sheet& sheet, CarSetup::COMAssisterTypes& type) {
    type = sheet.OneOf<CarSetup::COMAssisterTypes>({"Off", "Slight", "Medium", "Opposite"});
}

void ReadCurve(const Sheet& sheet, std::string_view key, SharedCurve& curve) {
    // A missing key leaves the curve as it was, but a key with an empty list replaces it with an
    // empty curve.
    if (!sheet.Has(key)) return;
    // The keys go into a fresh curve, so they do not mix with those of the one it replaces.
    curve = MakeCurve();
    for (const Sheet& item : sheet[key].Items()) {
        auto numbers = item.As<std::vector<float>>();
        // Tangents come as a pair or not at all, so three numbers are refused.
        if (numbers.size() != 2 && numbers.size() != 4) item.Fail("must hold 2 or 4 numbers");
        // Two numbers gain zero tangents: [1000, 200] becomes time 1000 and value 200, flat at
        // that key.
        numbers.resize(4);
        curve->AddKey({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
}

}  // namespace Tarmavion

/*
 * Turns saved engine and gearbox figures into values of a live car controller, with the roster
 * template's controller as the reference. The tuning is first clamped against the stock figures;
 * then the engine is written, then the final drive and shift points, and last the gears and top
 * speed, which are derived from the values just written, so that order matters. Apply captures the
 * stock figures itself, ApplyUsingDefaults takes them from its caller, and ApplySaved starts from
 * the player's profile and goes through VehicleUpgradeTuning.
 */
#include "tuning/powertrain/vehicle_performance_tuning.h"

#include "engine/core/math.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/car/engine_power.h"

using namespace engine;
using QRX::UserData::UserDataService;

namespace Tarmavion {
namespace {

using Tuning = VehiclePerformanceTuning::Tuning;

/// A figure of the stock tuning, or the saved one where that is finite, within the bounds.
float Bounded(float saved, float stock, float min, float max) {
    return VehiclePerformanceTuning::FiniteClamp(saved, min, max, stock);
}

/// Each gear stays at least this far below the one before it.
constexpr float RatioGap = 0.01f;

// The result has the factory's gear count: missing or non-finite ratios come from stock and
// surplus ones are dropped. Gears are settled first to last, as each takes its upper limit from
// the one before.
std::vector<float> SanitizedRatios(const Tuning& tuning, const Tuning& stock) {
    const std::vector<float>& wanted = tuning.ratios;
    const std::vector<float>& factory = stock.ratios;
    std::vector<float> ratios(factory.size());
    for (std::size_t i = 0; i < factory.size(); ++i) {
        const float value = i < wanted.size() && IsFinite(wanted[i]) ? wanted[i] : factory[i];
        float upper = 1.5f * factory[i];
        if (i > 0) upper = std::min(upper, ratios[i - 1] - RatioGap);
        // The floor gives way to the ceiling, so the descending order holds even where half the
        // stock ratio would be too high. With stock 3.0 and 2.0 and wanted 2.0 and 2.5, the first
        // stays 2.0 and the second is cut to 1.99.
        const float lower = std::min(0.5f * factory[i], upper);
        ratios[i] = std::max(lower, std::min(value, upper));
    }
    return ratios;
}

/// A gear's speed in whole km/h, never below 1; a senseless product gives 1.
int GearSpeed(float value) {
    if (!IsFinite(value)) return 1;
    return std::max(1, RoundToInt(static_cast<double>(value)));
}

// Half the torque at the lowest engine speed, all of it at the peak and two thirds at the redline:
// 300 gives 150, 300 and 200.
SharedCurve ThreeKeyCurve(float minRpm, float peakRpm, float redline, float torque) {
    SharedCurve curve = MakeCurve();
    curve->AddKey(minRpm, torque * 0.5f);
    curve->AddKey(peakRpm, torque);
    curve->AddKey(redline, torque / 1.5f);
    return curve;
}

void ApplyEngine(Traxvel_CarControllerV3& vehicle, const CarSetup& factory, const Tuning& t) {
    const bool saved = t.hasEngine;
    vehicle.maxEngineTorque = saved ? t.torque : factory.maxEngineTorque;
    vehicle.maxEngineTorqueAtRPM = saved ? t.peakRpm : factory.maxEngineTorqueAtRPM;
    vehicle.maxEngineRPM = saved ? t.redline : factory.maxEngineRPM;
    vehicle.engineInertia = saved ? t.inertia : factory.engineInertia;
    vehicle.ProcessReCreateEngineTorqueCurve();
    vehicle.autoGenerateEngineRPMCurve = factory.autoGenerateEngineRPMCurve;
    // Assigned after ProcessReCreateEngineTorqueCurve, so that this curve is the one the vehicle
    // ends up with. The saved branch reads back the torque and engine speeds written above.
    vehicle.engineTorqueCurve =
        saved ? ThreeKeyCurve(vehicle.minEngineRPM, vehicle.maxEngineTorqueAtRPM,
                              vehicle.maxEngineRPM, vehicle.maxEngineTorque)
              : VehiclePerformanceTuning::FactoryCurve(factory);
}

/// Gives the vehicle as many gears as the factory has, at the tuning's ratios or the factory's,
/// with speeds that follow the ratios, the final drive and the redline.
void DeriveGears(Traxvel_CarControllerV3& vehicle, const CarSetup& factory, const Tuning& t) {
    const std::size_t count = factory.gears.size();
    if (vehicle.gears.size() != count) vehicle.gears.resize(count);
    vehicle.totalGears = static_cast<int>(count);
    const float revs = vehicle.maxEngineRPM / factory.maxEngineRPM;
    const float shiftShare = vehicle.gearShiftUpRPM / vehicle.maxEngineRPM;
    const float stockShiftShare = factory.gearShiftUpRPM / factory.maxEngineRPM;
    for (std::size_t i = 0; i < count; ++i) {
        const CarSetup::Gear& stock = factory.gears[i];
        CarSetup::Gear& gear = vehicle.gears[i];
        const bool saved = t.hasTransmission && i < t.ratios.size();
        const float ratio = saved ? t.ratios[i] : stock.txMaxRatio;
        gear.txMaxRatio = ratio;
        // A shorter overall ratio slows a gear and a higher redline speeds it up. Factory 4.0 x
        // 1.0 against the vehicle's 5.0 x 1.0, with revs at 1.1, gives 0.88, so a stock top speed
        // of 200 becomes 176.
        const float k =
            (factory.finalRatio * stock.txMaxRatio) / (ratio * vehicle.finalRatio) * revs;
        gear.maxSpeed = GearSpeed(k * static_cast<float>(stock.maxSpeed));
        // The stock share divides last: another order can round a gear one step apart.
        gear.targetRateForNextGear = GearSpeed(k * static_cast<float>(stock.targetRateForNextGear) *
                                               shiftShare / stockShiftShare);
    }
    // The gear count may have shrunk below the gear the car is in. With no gears the upper limit
    // is -1, and the outer max still gives 0.
    vehicle.currentGear = std::max(0, std::min(vehicle.currentGear, static_cast<int>(count) - 1));
}

}  // namespace

const Traxvel_CarControllerV3* VehiclePerformanceTuning::FactoryFor(
    const Traxvel_CarControllerV3* vehicle) {
    return FactoryAt(TarmavionVehicleRoster::FindIndex(vehicle));
}

const Traxvel_CarControllerV3* VehiclePerformanceTuning::FactoryAt(int rosterIndex) {
    const TemplatePtr car = TarmavionVehicleRoster::TryGet(rosterIndex);
    return car ? car->Prototype().Get<Traxvel_CarControllerV3>() : nullptr;
}

Tuning VehiclePerformanceTuning::Capture(const CarSetup& controller) {
    Tuning tuning{.torque = controller.maxEngineTorque,
                  .peakRpm = controller.maxEngineTorqueAtRPM,
                  .redline = controller.maxEngineRPM,
                  .inertia = controller.engineInertia,
                  .finalDrive = controller.finalRatio,
                  .shiftRpm = controller.gearShiftUpRPM,
                  .shiftDelay = controller.gearShiftingDelay};
    for (const CarSetup::Gear& gear : controller.gears) tuning.ratios.push_back(gear.txMaxRatio);
    return tuning;
}

SharedCurve VehiclePerformanceTuning::FactoryCurve(const CarSetup& factory) {
    // The car gets a copy and not the template's shared curve, so a later change to the car's
    // curve cannot reach the template.
    if (factory.engineTorqueCurve && !factory.engineTorqueCurve->Empty())
        return CopyCurve(*factory.engineTorqueCurve);
    return ThreeKeyCurve(factory.minEngineRPM, factory.maxEngineTorqueAtRPM, factory.maxEngineRPM,
                         factory.maxEngineTorque);
}

SharedCurve VehiclePerformanceTuning::CopyCurve(const Curve& curve) {
    return MakeCurve(curve);
}

Tuning VehiclePerformanceTuning::SanitizeUsingDefaults(const Tuning& tuning,
                                                       const CarSetup& factory,
                                                       const Tuning& stock) {
    const float idle = factory.minEngineRPM;
    Tuning t = tuning;
    t.torque = Bounded(tuning.torque, stock.torque, 0.5f * stock.torque, 2.0f * stock.torque);
    t.redline = Bounded(tuning.redline, stock.redline,
                        std::max(idle + 1500.0f, 0.75f * stock.redline), 1.3f * stock.redline);
    // The limits for peak and shift speed follow the redline that will be in force, so a saved one
    // counts only with hasEngine. With stock 7000 and saved 8000, shifting is held to 7900 with
    // the engine tuning and to 6900 without it.
    const float redline = tuning.hasEngine ? t.redline : stock.redline;
    t.peakRpm = Bounded(tuning.peakRpm, stock.peakRpm, idle + 200.0f, redline - 300.0f);
    t.inertia = Bounded(tuning.inertia, stock.inertia, 0.02f, 0.4f);
    t.finalDrive = Bounded(tuning.finalDrive, stock.finalDrive, 0.6f * stock.finalDrive,
                           1.5f * stock.finalDrive);
    t.shiftRpm = Bounded(tuning.shiftRpm, stock.shiftRpm, idle + 600.0f, redline - 100.0f);
    t.shiftDelay = Bounded(tuning.shiftDelay, stock.shiftDelay, 0.05f, 0.5f);
    t.ratios = SanitizedRatios(tuning, stock);
    return t;
}

Tuning VehiclePerformanceTuning::Sanitize(const Tuning& tuning, const CarSetup& factory) {
    return SanitizeUsingDefaults(tuning, factory, Capture(factory));
}

Tuning VehiclePerformanceTuning::ApplyUsingDefaults(Traxvel_CarControllerV3* vehicle,
                                                    const Traxvel_CarControllerV3* factory,
                                                    const Tuning& tuning, const Tuning& stock,
                                                    bool restoreEngine, bool restoreTransmission) {
    if (!vehicle || !factory || vehicle->externalController) return tuning;
    const Tuning t = SanitizeUsingDefaults(tuning, *factory, stock);

    if (restoreEngine || t.hasEngine) ApplyEngine(*vehicle, *factory, t);
    if (restoreTransmission || t.hasTransmission) {
        vehicle->finalRatio = t.hasTransmission ? t.finalDrive : factory->finalRatio;
        vehicle->gearShiftingDelay = t.hasTransmission ? t.shiftDelay : factory->gearShiftingDelay;
    }

    // Without a tuned gearbox the factory's shift point is used once an engine was set or either
    // part restored. When none of this applies, the vehicle stays untouched and the sanitised
    // tuning is still returned.
    float shiftUp;
    if (t.hasTransmission) {
        shiftUp = t.shiftRpm;
    } else if (restoreEngine || restoreTransmission || t.hasEngine) {
        shiftUp = factory->gearShiftUpRPM;
    } else {
        return t;  // nothing was asked for
    }
    // Capped again by the live redline, which can differ from the one used in sanitising when the
    // engine was neither set nor restored. At a redline of 6000, a wish for 6500 becomes 5900 and
    // the shift down is at most 5600, which keeps the two from meeting.
    vehicle->gearShiftUpRPM = std::min(shiftUp, vehicle->maxEngineRPM - 100.0f);
    vehicle->gearShiftDownRPM =
        std::min(factory->gearShiftDownRPM, vehicle->gearShiftUpRPM - 300.0f);

    DeriveGears(*vehicle, *factory, t);
    // Scaled from the factory's speed and not the vehicle's current one, so applying a tuning
    // twice does not compound.
    vehicle->maxspeed = factory->maxspeed * GearboxSpeedScale(vehicle, factory);
    return t;
}

void VehiclePerformanceTuning::Apply(Traxvel_CarControllerV3* vehicle,
                                     const Traxvel_CarControllerV3* factory, const Tuning& tuning,
                                     bool restoreEngine, bool restoreTransmission) {
    if (!factory) return;
    ApplyUsingDefaults(vehicle, factory, tuning, Capture(*factory), restoreEngine,
                       restoreTransmission);
}

void VehiclePerformanceTuning::ApplySaved(Traxvel_CarControllerV3* vehicle) {
    // Tested before the profile lookup, so that no profile is created for a car that would not be
    // tuned anyway.
    if (!vehicle || vehicle->externalController) return;
    const std::string id = UserDataService::ResolveVehicleId(&vehicle->Owner());
    auto& tuning = UserDataService::GetOrCreateVehicleProfile(id).tuning;
    if (const Traxvel_CarControllerV3* factory = FactoryFor(vehicle))
        VehicleUpgradeTuning::Apply(vehicle, factory, tuning.upgrades, tuning.powertrain);
}

float VehiclePerformanceTuning::GearboxSpeedScale(const CarSetup* vehicle,
                                                  const CarSetup* factory) {
    if (!vehicle || !factory || vehicle->gears.empty() || factory->gears.empty()) return 1.0f;
    const float ratio = vehicle->gears.back().txMaxRatio;
    if (vehicle->finalRatio <= 0.0f || ratio <= 0.0f) return 1.0f;
    const float scale =
        (factory->finalRatio * factory->gears.back().txMaxRatio) / (vehicle->finalRatio * ratio);
    // A NaN passes the comparisons above, since each of them is false for it, and is caught here.
    return scale > 0.0f && IsFinite(scale) ? scale : 1.0f;
}

float VehiclePerformanceTuning::PowerHp(float torque, float rpm) {
    return torque * rpm / 7023.5f;
}

float VehiclePerformanceTuning::PowerToWeight(const Curve* torqueCurve, float minRpm, float maxRpm,
                                              float massKg) {
    // The namespace is needed: the bare name would find this member itself and recurse without
    // end.
    return Tarmavion::PowerToWeight(torqueCurve, minRpm, maxRpm, massKg);
}

float VehiclePerformanceTuning::FiniteClamp(float value, float min, float max, float fallback) {
    // Infinities also take the fallback instead of the nearest bound, and the fallback is clamped
    // like any other value. The outer max decides when bounds cross: min 900 and max 800 give 900.
    if (!IsFinite(value)) value = fallback;
    return std::max(min, std::min(value, max));
}

}  // namespace Tarmavion

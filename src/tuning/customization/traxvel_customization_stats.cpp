// The per-car values that the customization interface keeps in the preferences.

#include <optional>

#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/prefs/traxvel_prefs_x.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

using Car = Traxvel_CarControllerV3;

// The pointer reaches into the wheel's physics component rather than at a copy, so use it at once,
// as Read does. Null covers both a missing wheel and a wheel whose object has no WheelCollider.
const SuspensionSpring* Spring(const Ref<Traxvel_WheelCollider>& wheel) {
    const WheelCollider* physics = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
    return physics ? &physics->suspensionSpring : nullptr;
}

// A missing wheel or physics component reads as 0, which is then indistinguishable from a real
// distance of 0.
float Distance(const Ref<Traxvel_WheelCollider>& wheel) {
    const WheelCollider* physics = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
    return physics ? physics->suspensionDistance : 0.0f;
}

// Camber sits on the car's own wheel component, so unlike the spring and the distance it needs no
// WheelCollider on the object.
float Camber(const Ref<Traxvel_WheelCollider>& wheel) {
    return wheel ? wheel->camber : 0.0f;
}

/// Only the names a loaded text may give: "BIASED" is saved but never read back.
std::optional<CarSetup::WheelType> ParseLoadedDrivetrain(const std::string& name) {
    // The match is exact and case-sensitive. An empty result makes Apply leave the car's
    // drivetrain as it is.
    if (name == "FWD") return CarSetup::WheelType::FWD;
    if (name == "RWD") return CarSetup::WheelType::RWD;
    if (name == "AWD") return CarSetup::WheelType::AWD;
    return std::nullopt;
}

// One lamp speaks for all the headlights: the first one found among the children that also has a
// Light on its object.
std::optional<Color> HeadlightColor(const Car& vehicle) {
    for (Traxvel_Light* lamp : vehicle.Owner().GetAllInChildren<Traxvel_Light>()) {
        if (lamp->lightType != Traxvel_Light::LightType::HeadLight) continue;
        // A headlight without a Light is passed over and the search goes on to the next lamp.
        if (const Light* light = lamp->Owner().Get<Light>()) return light->color;
    }
    return std::nullopt;
}

// The rear-left wheel's first particle system stands for the smoke of the whole car.
std::optional<Color> SmokeColor(const Car& vehicle) {
    const Ref<Traxvel_WheelCollider>& wheel = vehicle.RearLeftTyreCollider;
    // The order of the tests matters: front() may be called only once the list is known not to be
    // empty, and its entry may itself be null.
    if (!wheel || wheel->allWheelParticles.empty() || !wheel->allWheelParticles.front()) {
        return std::nullopt;
    }
    return wheel->allWheelParticles.front()->startColor;
}

/// Every value of the set, as one car has it.
struct Stats {
    // Read fills this struct by position, so the order of the fields is part of the contract.
    // Swapping two neighbouring floats, or adding a field in the middle, would still compile and
    // put values in the wrong places.
    float frontCamber, rearCamber;
    float frontDistance, rearDistance;
    float frontSpring, rearSpring;
    float frontDamper, rearDamper;
    float speed, brake, torque;
    // Empty when the mode has no name that may be loaded, as with BIASED; Apply then skips the
    // drivetrain.
    std::optional<CarSetup::WheelType> drivetrain;
    // The clutch threshold is the controller's clutchInertia under another name.
    float shiftThreshold, clutchThreshold;
    bool counterSteering, abs, esp, tcs, sh, nos, turbo, flame, revLimiter;
};

// The left wheel of each axle stands for both of its wheels, since the setters in Apply take one
// value per axle. Values of a missing wheel come out as 0.
Stats Read(const Car& car) {
    const SuspensionSpring* front = Spring(car.FrontLeftTyreCollider);
    const SuspensionSpring* rear = Spring(car.RearLeftTyreCollider);
    // Keep this list in step with the order of the fields in Stats.
    return {Camber(car.FrontLeftTyreCollider),
            Camber(car.RearLeftTyreCollider),
            Distance(car.FrontLeftTyreCollider),
            Distance(car.RearLeftTyreCollider),
            front ? front->spring : 0.0f,
            rear ? rear->spring : 0.0f,
            front ? front->damper : 0.0f,
            rear ? rear->damper : 0.0f,
            car.maxspeed,
            car.brakeTorque,
            car.maxEngineTorque,
            ParseLoadedDrivetrain(Traxvel_Customization::DrivetrainName(car.tyreTypeChoise)),
            car.gearShiftingThreshold,
            car.clutchInertia,
            car.useCounterSteering,
            car.ABS,
            car.ESP,
            car.TCS,
            car.steeringHelper,
            car.txUseNOS,
            car.txUseTurbo,
            car.useExhaustFlame,
            car.useRevLimiter};
}

/// Through the setters, so that the clamps hold.
void Apply(Car* car, const Stats& stats) {
    using C = Traxvel_Customization;
    // Apart from an empty drivetrain, each field is written whatever it holds. A caller with only
    // some of the values therefore has to start from Read, as LoadStats does, or the rest would be
    // overwritten with blanks.
    C::AssignFrontCambers(car, stats.frontCamber);
    C::AssignRearCambers(car, stats.rearCamber);
    C::AssignFrontSuspensionsDistances(car, stats.frontDistance);
    C::AssignRearSuspensionsDistances(car, stats.rearDistance);
    C::AssignFrontSuspensionsSpringForce(car, stats.frontSpring);
    C::AssignRearSuspensionsSpringForce(car, stats.rearSpring);
    C::AssignFrontSuspensionsSpringDamper(car, stats.frontDamper);
    C::AssignRearSuspensionsSpringDamper(car, stats.rearDamper);
    C::AssignMaximumSpeed(car, stats.speed);
    C::AssignMaximumBrake(car, stats.brake);
    C::AssignMaximumTorque(car, stats.torque);
    // No mode here means "keep the car's own", not a default.
    if (stats.drivetrain) C::AssignDrivetrainMode(car, *stats.drivetrain);
    car->gearShiftingThreshold = stats.shiftThreshold;
    car->clutchInertia = stats.clutchThreshold;
    C::AssignCounterSteering(car, stats.counterSteering);
    C::SetABS(car, stats.abs);
    C::SetESP(car, stats.esp);
    C::SetTCS(car, stats.tcs);
    C::SetSH(car, stats.sh);
    C::AssignNOS(car, stats.nos);
    C::AssignTurbo(car, stats.turbo);
    C::AssignUseExhaustFlame(car, stats.flame);
    C::AssignRevLimiter(car, stats.revLimiter);
}

/// The car's preference keys: its object's name, then the suffix.
struct Keys {
    // For a car object named "Coupe", the suffix "_ABS" gives "Coupe_ABS" and "NOS" gives
    // "CoupeNOS". Cars whose objects share a name share their saved values, and renaming the
    // object leaves the old values behind.
    std::string name;
    std::string operator()(std::string_view suffix) const { return name + std::string(suffix); }
};

}  // namespace

// Writes the car's present values under its keys, one preference each. LoadStats must use the same
// suffixes, letter for letter, or a value silently falls back to what the car already has.
void Traxvel_Customization::SaveStats(Car* vehicle) {
    if (!VerifyVehicle(vehicle)) return;
    const Keys key{vehicle->Owner().Name()};
    const Stats stats = Read(*vehicle);
    Preferences& prefs = Prefs();
    prefs.SetFloat(key("_FrontCamber"), stats.frontCamber);
    prefs.SetFloat(key("_RearCamber"), stats.rearCamber);
    prefs.SetFloat(key("_FrontSuspensionsDistance"), stats.frontDistance);
    prefs.SetFloat(key("_RearSuspensionsDistance"), stats.rearDistance);
    prefs.SetFloat(key("_FrontSuspensionsSpring"), stats.frontSpring);
    prefs.SetFloat(key("_RearSuspensionsSpring"), stats.rearSpring);
    prefs.SetFloat(key("_FrontSuspensionsDamper"), stats.frontDamper);
    prefs.SetFloat(key("_RearSuspensionsDamper"), stats.rearDamper);
    prefs.SetFloat(key("_MaximumSpeed"), stats.speed);
    prefs.SetFloat(key("_MaximumBrake"), stats.brake);
    prefs.SetFloat(key("_MaximumTorque"), stats.torque);
    // The name is taken from the car and not from the Stats, whose drivetrain is empty for a
    // BIASED car.
    prefs.SetString(key("_DrivetrainMode"), DrivetrainName(vehicle->tyreTypeChoise));
    prefs.SetFloat(key("_GearShiftingThreshold"), stats.shiftThreshold);
    prefs.SetFloat(key("_ClutchingThreshold"), stats.clutchThreshold);
    Traxvel_PrefsX::SetBool(key("_CounterSteering"), stats.counterSteering);
    // Without a headlight to read, the key is left alone, so a colour saved earlier stays.
    if (const auto headlights = HeadlightColor(*vehicle)) {
        Traxvel_PrefsX::SetColor(key("_HeadlightsColor"), *headlights);
    }
    // A car whose rear-left wheel makes no smoke has no smoke colour to keep.
    if (const auto smoke = SmokeColor(*vehicle)) {
        Traxvel_PrefsX::SetColor(key("_WheelsSmokeColor"), *smoke);
    }
    Traxvel_PrefsX::SetBool(key("_ABS"), stats.abs);
    Traxvel_PrefsX::SetBool(key("_ESP"), stats.esp);
    Traxvel_PrefsX::SetBool(key("_TCS"), stats.tcs);
    Traxvel_PrefsX::SetBool(key("_SH"), stats.sh);
    // These last four suffixes have no underscore. Adding one would cut off the values already
    // saved.
    Traxvel_PrefsX::SetBool(key("NOS"), stats.nos);
    Traxvel_PrefsX::SetBool(key("Turbo"), stats.turbo);
    Traxvel_PrefsX::SetBool(key("ExhaustFlame"), stats.flame);
    Traxvel_PrefsX::SetBool(key("RevLimiter"), stats.revLimiter);
}

// Puts the saved values over the car's current ones and applies the whole set in one go, so a car
// with nothing saved gets its own values back.
void Traxvel_Customization::LoadStats(Car* vehicle) {
    if (!VerifyVehicle(vehicle)) return;
    const Keys key{vehicle->Owner().Name()};
    // These are the fallbacks for the keys that are missing below.
    Stats stats = Read(*vehicle);
    const Preferences& prefs = Prefs();
    stats.frontCamber = prefs.GetFloat(key("_FrontCamber"), stats.frontCamber);
    stats.rearCamber = prefs.GetFloat(key("_RearCamber"), stats.rearCamber);
    stats.frontDistance = prefs.GetFloat(key("_FrontSuspensionsDistance"), stats.frontDistance);
    stats.rearDistance = prefs.GetFloat(key("_RearSuspensionsDistance"), stats.rearDistance);
    stats.frontSpring = prefs.GetFloat(key("_FrontSuspensionsSpring"), stats.frontSpring);
    stats.rearSpring = prefs.GetFloat(key("_RearSuspensionsSpring"), stats.rearSpring);
    stats.frontDamper = prefs.GetFloat(key("_FrontSuspensionsDamper"), stats.frontDamper);
    stats.rearDamper = prefs.GetFloat(key("_RearSuspensionsDamper"), stats.rearDamper);
    stats.speed = prefs.GetFloat(key("_MaximumSpeed"), stats.speed);
    stats.brake = prefs.GetFloat(key("_MaximumBrake"), stats.brake);
    stats.torque = prefs.GetFloat(key("_MaximumTorque"), stats.torque);
    // With no saved mode the car's own name is parsed instead. A name outside the three loadable
    // ones gives an empty mode, and the car keeps its drivetrain.
    stats.drivetrain = ParseLoadedDrivetrain(
        prefs.GetString(key("_DrivetrainMode"), DrivetrainName(vehicle->tyreTypeChoise)));
    stats.shiftThreshold = prefs.GetFloat(key("_GearShiftingThreshold"), stats.shiftThreshold);
    stats.clutchThreshold = prefs.GetFloat(key("_ClutchingThreshold"), stats.clutchThreshold);
    stats.counterSteering = Traxvel_PrefsX::GetBool(key("_CounterSteering"), stats.counterSteering);
    stats.abs = Traxvel_PrefsX::GetBool(key("_ABS"), stats.abs);
    stats.esp = Traxvel_PrefsX::GetBool(key("_ESP"), stats.esp);
    stats.tcs = Traxvel_PrefsX::GetBool(key("_TCS"), stats.tcs);
    stats.sh = Traxvel_PrefsX::GetBool(key("_SH"), stats.sh);
    stats.nos = Traxvel_PrefsX::GetBool(key("NOS"), stats.nos);
    stats.turbo = Traxvel_PrefsX::GetBool(key("Turbo"), stats.turbo);
    stats.flame = Traxvel_PrefsX::GetBool(key("ExhaustFlame"), stats.flame);
    stats.revLimiter = Traxvel_PrefsX::GetBool(key("RevLimiter"), stats.revLimiter);
    Apply(vehicle, stats);
    // Colours are not part of Stats and have no fallback here, so the key must exist before the
    // colour is read and assigned.
    if (prefs.Has(key("_WheelsSmokeColor"))) {
        AssignSmokeColor(vehicle, 0, Traxvel_PrefsX::GetColor(key("_WheelsSmokeColor")));
    }
    if (prefs.Has(key("_HeadlightsColor"))) {
        AssignHeadlightsColor(vehicle, Traxvel_PrefsX::GetColor(key("_HeadlightsColor")));
    }
}

// Copies the default car's values onto the vehicle; the default car itself is only read. Both cars
// must pass the check, or nothing changes.
void Traxvel_Customization::ResetStats(Car* vehicle, const Car* defaultCar) {
    if (!VerifyVehicle(vehicle) || !VerifyVehicle(defaultCar)) return;
    Apply(vehicle, Read(*defaultCar));
    // Both colours go back to white, whatever the default car has.
    AssignSmokeColor(vehicle, 0, Colors::White);
    AssignHeadlightsColor(vehicle, Colors::White);
    // Saved last, so that the next LoadStats finds the reset values and not the earlier tuning.
    SaveStats(vehicle);
}

}  // namespace Tarmavion

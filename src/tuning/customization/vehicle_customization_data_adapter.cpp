/*
 * Carries a car's kit picks and physics values between its components and the records that
 * UserDataService keeps by car id. Physics goes out through CapturePhysics, which reads the car
 * into a record, and comes back through ApplyPhysics, which feeds the record to the tuning setters
 * in a fixed order. Kit picks pass through the two loadout converters, with an older preference
 * text as a fallback when loading. A spawn subscription, kept per run, starts the way back for
 * each car that is not driven from elsewhere.
 */
#include "tuning/customization/vehicle_customization_data_adapter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "appearance/plates/vehicle_registration_view.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/per_run.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/suspension/suspension_limits.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;
using Tarmavion::CarSetup;
using Tarmavion::SuspensionLimits;
using Tarmavion::SuspensionRange;
using Tarmavion::SuspensionTuningUtility;
using Tarmavion::Traxvel_CarControllerV3;
using Tarmavion::Traxvel_Customization;
using Tarmavion::Traxvel_CustomizationApplier;
using Tarmavion::Traxvel_CustomizationLoadout;
using Tarmavion::Traxvel_WheelCollider;

namespace QRX::UserData {
namespace {

// A type of its own, so that PerRun has one slot to hold the spawn subscription in.
struct SpawnHook {
    Subscription subscription;
};

// Gives null both for a missing wheel and for a wheel without a physics component, so callers need
// a single test.
const WheelCollider* PhysicsWheel(const Ref<Traxvel_WheelCollider>& wheel) {
    return wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
}

/// Lets every value through, or for a car driven from elsewhere only finite ones, held to the
/// suspension screen's spans: such a record came over the network.
class Gate {
public:
    explicit Gate(bool guarded) : guarded(guarded) {}

    // For values without a span, such as speed or torque: a guarded gate drops NaN and infinities
    // but sets no limits. A dropped value leaves the car with what it had.
    template <class Apply>
    void operator()(float value, Apply apply) const {
        if (!guarded || std::isfinite(value)) apply(value);
    }
    // Finiteness is tested before the clamp because NaN compares false with any limit. Infinity is
    // skipped too, rather than pulled to the end of the range.
    template <class Apply>
    void operator()(float value, SuspensionRange range, Apply apply) const {
        if (!guarded) return apply(value);
        if (std::isfinite(value)) apply(range.Clamp(value));
    }

private:
    // Set from the car's externalController flag in ApplyPhysics.
    bool guarded;
};

/// A loadout in the object form that older versions kept under a kit's save name. Missing
/// members keep their defaults; anything that is not such an object gives none.
std::optional<Traxvel_CustomizationLoadout> ParseLegacyLoadout(std::string_view text) {
    // Text that does not parse and JSON that is not an object, such as a bare number or an array,
    // end here alike.
    const std::optional<Json> json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    Traxvel_CustomizationLoadout loadout;
    // Turns true once at least one known member held a usable number. It tells a real loadout from
    // an unrelated object: {} and {"spoiler":"2"} both give none, the latter because its value is
    // a string.
    bool any = false;
    // Serves int and float fields alike. A member that is missing, not a number or not finite
    // returns early and leaves the default in place.
    const auto number = [&](const Json& from, const char* name, auto& into) {
        const auto found = from.find(name);
        if (found == from.end() || !found->is_number()) return;
        // Read as a double first, so that the range can be dealt with before the value is narrowed
        // to the field's type.
        const double value = found->template get<double>();
        if (!std::isfinite(value)) return;
        // A figure beyond an index's range saturates, rather than wrapping to some other index.
        using Field = std::remove_reference_t<decltype(into)>;
        // An index of 3e9 ends at the largest int. A colour channel is held to a million either
        // way, which keeps the conversion to float in range.
        if constexpr (std::is_integral_v<Field>)
            into = ToInt<Field>(value);
        else
            into = static_cast<Field>(std::clamp(value, -1.0e6, 1.0e6));
        any = true;
    };
    // Each channel is optional. {"paint":{"a":1}} gives opaque white, since red, green and blue
    // default to 1. A paint member that is not an object is ignored and the other picks are still
    // read.
    if (const auto paint = json->find("paint"); paint != json->end() && paint->is_object()) {
        number(*paint, "r", loadout.paint.r);
        number(*paint, "g", loadout.paint.g);
        number(*paint, "b", loadout.paint.b);
        number(*paint, "a", loadout.paint.a);
    }
    // {"spoiler":2} alone gives spoiler 2, siren and wheel -1, all levels 0 and no paint.
    number(*json, "spoiler", loadout.spoiler);
    number(*json, "siren", loadout.siren);
    number(*json, "wheel", loadout.wheel);
    number(*json, "engineLevel", loadout.engineLevel);
    number(*json, "handlingLevel", loadout.handlingLevel);
    number(*json, "brakeLevel", loadout.brakeLevel);
    if (!any) return std::nullopt;
    return loadout;
}

}  // namespace

// SaveLoadout and LoadLoadout both take their id from here, so picks are found where they were
// put. Changing a kit's saveFileName makes it look under another id.
std::string VehicleCustomizationDataAdapter::ResolveVehicleId(
    const Traxvel_CustomizationApplier* applier) {
    if (!applier) return UserDataService::GetSelectedVehicleId();
    if (!applier->saveFileName.empty()) return applier->saveFileName;
    return UserDataService::ResolveVehicleId(&applier->Owner(), -1);
}

void VehicleCustomizationDataAdapter::SaveLoadout(const Traxvel_CustomizationApplier* applier) {
    if (!applier) return;
    // Dressing another player's or an AI's car never writes into this player's document.
    const Traxvel_CarControllerV3* car = applier->CarController();
    // An applier without a car controller still saves; it takes a controller marked external to
    // stop the write.
    if (car && car->externalController) return;
    UserDataService::SetVehicleLoadout(ResolveVehicleId(applier),
                                       FromControllerLoadout(&applier->loadout));
}

// Returns the picks without dressing the car, and does not touch the applier's own loadout.
Traxvel_CustomizationLoadout VehicleCustomizationDataAdapter::LoadLoadout(
    const Traxvel_CustomizationApplier* applier) {
    const std::string carId = ResolveVehicleId(applier);
    // A record with hasLoadout false counts as no record, and the search goes on to the older
    // preference.
    if (const UserDataVehicleLoadout* stored = UserDataService::TryGetVehicleLoadout(carId);
        stored && stored->hasLoadout) {
        return ToControllerLoadout(stored);
    }
    // The older text was kept under the bare save name, so a kit without one has nothing to look
    // up.
    if (applier && !applier->saveFileName.empty()) {
        const Preferences::Value* legacy = Prefs().Find(applier->saveFileName);
        // The preference may hold another type of value; get_if then gives null and the entry is
        // ignored.
        const std::string* text = legacy ? std::get_if<std::string>(legacy) : nullptr;
        if (const auto parsed = text ? ParseLegacyLoadout(*text) : std::nullopt) {
            // The id is the save name here, as ResolveVehicleId prefers it. The converter sets
            // hasLoadout, so the next load is answered by the document and the old text is not
            // parsed again. The preference itself is not removed here.
            UserDataService::SetVehicleLoadout(carId, FromControllerLoadout(&*parsed));
            return *parsed;
        }
    }
    // The defaults mean an undressed car: indices -1, levels 0 and paint with alpha 0.
    return {};
}

void VehicleCustomizationDataAdapter::RegisterAutomaticPhysicsLoad() {
    // A fresh subscription replaces the old one, so there is only ever one.
    PerRun<SpawnHook>().subscription =
        Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(&ApplySavedPhysicsOnSpawn);
}

// The result of the tuning step is ignored on purpose of the sequence: upgrades and registration
// are applied even when no physics tuning was saved.
void VehicleCustomizationDataAdapter::ApplySavedPhysicsOnSpawn(Traxvel_CarControllerV3& vehicle) {
    if (vehicle.externalController) return;
    // In this order: upgrades stand over the springs, brake, torque, speed and turbo that the
    // physics tuning set, and everything else of it stays.
    ApplyPhysicsTuning(&vehicle);
    Tarmavion::VehiclePerformanceTuning::ApplySaved(&vehicle);
    Tarmavion::VehicleRegistrationView::ApplySaved(vehicle);
}

// The id comes from the car's object, not from a kit's save name, so tuning and kit picks of one
// car can lie under different ids.
bool VehicleCustomizationDataAdapter::ApplyPhysicsTuning(Traxvel_CarControllerV3* vehicle) {
    if (!vehicle) return false;
    const std::string carId = UserDataService::ResolveVehicleId(&vehicle->Owner(), -1);
    const UserDataPhysicsTuning* tuning = UserDataService::TryGetPhysicsTuning(carId);
    // ApplyPhysics makes the same test but returns nothing, so it is made here to give the caller
    // a truthful answer.
    if (!tuning || !tuning->hasValues) return false;
    ApplyPhysics(vehicle, tuning);
    return true;
}

void VehicleCustomizationDataAdapter::CapturePhysicsTuning(Traxvel_CarControllerV3* vehicle) {
    if (!vehicle) return;
    UserDataService::SetPhysicsTuning(UserDataService::ResolveVehicleId(&vehicle->Owner(), -1),
                                      CapturePhysics(*vehicle));
}

// The left wheel of each axle stands for the axle, matching the setters that ApplyPhysics calls.
// Where a wheel is missing, its fields keep the record's defaults.
UserDataPhysicsTuning VehicleCustomizationDataAdapter::CapturePhysics(
    const Traxvel_CarControllerV3& vehicle) {
    UserDataPhysicsTuning tuning;
    tuning.hasValues = true;
    // Without this flag ApplyPhysics would pass over the wheel offsets and the steering angle
    // captured below.
    tuning.hasSuspensionPanelValues = true;
    const Ref<Traxvel_WheelCollider>& front = vehicle.FrontLeftTyreCollider;
    const Ref<Traxvel_WheelCollider>& rear = vehicle.RearLeftTyreCollider;
    if (front) {
        tuning.frontCamber = front->camber;
        tuning.frontWheelOffset = front->wheelOffset;
    }
    if (rear) {
        tuning.rearCamber = rear->camber;
        tuning.rearWheelOffset = rear->wheelOffset;
    }
    // Camber and offset live on the car's wheel component, travel and spring on the physics one.
    // They are tested apart, so a wheel with no physics still gives the first two.
    if (const WheelCollider* wheel = PhysicsWheel(front)) {
        tuning.frontSuspensionDistance = wheel->suspensionDistance;
        tuning.frontSuspensionSpring = wheel->suspensionSpring.spring;
        tuning.frontSuspensionDamper = wheel->suspensionSpring.damper;
    }
    if (const WheelCollider* wheel = PhysicsWheel(rear)) {
        tuning.rearSuspensionDistance = wheel->suspensionDistance;
        tuning.rearSuspensionSpring = wheel->suspensionSpring.spring;
        tuning.rearSuspensionDamper = wheel->suspensionSpring.damper;
    }
    tuning.steeringAngle = SuspensionTuningUtility::GetMaximumSteeringAngle(&vehicle);
    tuning.maximumSpeed = vehicle.maxspeed;
    tuning.maximumBrake = vehicle.brakeTorque;
    tuning.maximumTorque = vehicle.maxEngineTorque;
    // The mode is stored as text; ParseDrivetrain turns it back into the enum.
    tuning.drivetrainMode = Traxvel_Customization::DrivetrainName(vehicle.tyreTypeChoise);
    tuning.gearShiftingThreshold = vehicle.gearShiftingThreshold;
    tuning.clutchingThreshold = vehicle.clutchInertia;
    tuning.counterSteering = vehicle.useCounterSteering;
    tuning.abs = vehicle.ABS;
    tuning.esp = vehicle.ESP;
    tuning.tcs = vehicle.TCS;
    tuning.steeringHelper = vehicle.steeringHelper;
    tuning.nos = vehicle.txUseNOS;
    tuning.turbo = vehicle.txUseTurbo;
    tuning.exhaustFlame = vehicle.useExhaustFlame;
    tuning.revLimiter = vehicle.useRevLimiter;
    return tuning;
}

// The record is applied in the order springs, dampers, then the rest. A field added to the record
// needs a line here and one in CapturePhysics to survive a save and load.
void VehicleCustomizationDataAdapter::ApplyPhysics(Traxvel_CarControllerV3* vehicle,
                                                   const UserDataPhysicsTuning* tuning) {
    if (!vehicle || !tuning || !tuning->hasValues) return;
    using C = Traxvel_Customization;
    using S = SuspensionTuningUtility;
    using L = SuspensionLimits;
    Traxvel_CarControllerV3* car = vehicle;
    // For the player's own car the gate is open and values go to the setters as stored.
    const Gate gate(vehicle->externalController);
    // Dampers are held to this wide span: for an external car 2,000,000 becomes 1,000,000 and -5
    // becomes 0.
    constexpr SuspensionRange anyDamper{0.0f, 1.0e6f};

    gate(tuning->frontCamber, L::Incline, [&](float v) { C::AssignFrontCambers(car, v); });
    gate(tuning->rearCamber, L::Incline, [&](float v) { C::AssignRearCambers(car, v); });
    gate(tuning->frontSuspensionDistance, L::Travel,
         [&](float v) { C::AssignFrontSuspensionsDistances(car, v); });
    gate(tuning->rearSuspensionDistance, L::Travel,
         [&](float v) { C::AssignRearSuspensionsDistances(car, v); });
    gate(tuning->frontSuspensionSpring, L::Stiffness,
         [&](float v) { S::SetFrontSpringForce(car, v); });
    gate(tuning->rearSuspensionSpring, L::Stiffness,
         [&](float v) { S::SetRearSpringForce(car, v); });
    // After the springs, which scale the dampers: the stored dampers are what the car ends with.
    gate(tuning->frontSuspensionDamper, anyDamper,
         [&](float v) { C::AssignFrontSuspensionsSpringDamper(car, v); });
    gate(tuning->rearSuspensionDamper, anyDamper,
         [&](float v) { C::AssignRearSuspensionsSpringDamper(car, v); });
    // A record without the suspension screen's values leaves the offsets and the steering angle as
    // the car has them, instead of writing the record's defaults.
    if (tuning->hasSuspensionPanelValues) {
        gate(tuning->frontWheelOffset, L::Offset, [&](float v) { S::SetFrontWheelOffset(car, v); });
        gate(tuning->rearWheelOffset, L::Offset, [&](float v) { S::SetRearWheelOffset(car, v); });
        gate(tuning->steeringAngle, L::Steering,
             [&](float v) { S::SetMaximumSteeringAngle(car, v); });
    }
    // These five have no span, so a guarded car is spared non-finite values but not large ones.
    gate(tuning->maximumSpeed, [&](float v) { C::AssignMaximumSpeed(car, v); });
    gate(tuning->maximumBrake, [&](float v) { C::AssignMaximumBrake(car, v); });
    gate(tuning->maximumTorque, [&](float v) { C::AssignMaximumTorque(car, v); });
    gate(tuning->gearShiftingThreshold, [&](float v) { C::AssignGearShiftingThreshold(car, v); });
    gate(tuning->clutchingThreshold, [&](float v) { C::AssignClutchThreshold(car, v); });
    // Flags have no invalid values to filter, so they bypass the gate.
    C::AssignCounterSteering(car, tuning->counterSteering);
    C::SetABS(car, tuning->abs);
    C::SetESP(car, tuning->esp);
    C::SetTCS(car, tuning->tcs);
    C::SetSH(car, tuning->steeringHelper);
    C::AssignNOS(car, tuning->nos);
    C::AssignTurbo(car, tuning->turbo);
    C::AssignUseExhaustFlame(car, tuning->exhaustFlame);
    C::AssignRevLimiter(car, tuning->revLimiter);
    // Unknown or empty text leaves the drivetrain unchanged.
    if (const auto mode = ParseDrivetrain(tuning->drivetrainMode)) {
        C::AssignDrivetrainMode(car, *mode);
    }
}

// BIASED is accepted here, so a captured car of that mode gets it back; "fwd" in lower case is
// not.
std::optional<CarSetup::WheelType> VehicleCustomizationDataAdapter::ParseDrivetrain(
    std::string_view name) {
    if (name == "FWD") return CarSetup::WheelType::FWD;
    if (name == "RWD") return CarSetup::WheelType::RWD;
    if (name == "AWD") return CarSetup::WheelType::AWD;
    if (name == "BIASED") return CarSetup::WheelType::BIASED;
    return std::nullopt;
}

// A null source gives a default record on which hasLoadout is not set.
UserDataVehicleLoadout VehicleCustomizationDataAdapter::FromControllerLoadout(
    const Traxvel_CustomizationLoadout* source) {
    UserDataVehicleLoadout record;
    if (!source) return record;
    // Set even when nothing is picked, so an undressed kit is remembered as such and LoadLoadout
    // does not fall back to the older preference.
    record.hasLoadout = true;
    record.paint = UserDataColor::FromEngineColor(source->paint);
    record.spoiler = source->spoiler;
    record.siren = source->siren;
    record.wheel = source->wheel;
    record.engineLevel = source->engineLevel;
    record.handlingLevel = source->handlingLevel;
    record.brakeLevel = source->brakeLevel;
    return record;
}

// The mirror of FromControllerLoadout: a pick added to the loadout must be copied in both, or it
// is lost on the way. A null source gives the undressed defaults.
Traxvel_CustomizationLoadout VehicleCustomizationDataAdapter::ToControllerLoadout(
    const UserDataVehicleLoadout* source) {
    Traxvel_CustomizationLoadout loadout;
    if (!source) return loadout;
    loadout.paint = source->paint.ToEngineColor();
    loadout.spoiler = source->spoiler;
    loadout.siren = source->siren;
    loadout.wheel = source->wheel;
    loadout.engineLevel = source->engineLevel;
    loadout.handlingLevel = source->handlingLevel;
    loadout.brakeLevel = source->brakeLevel;
    return loadout;
}

}  // namespace QRX::UserData

/*
 * Shows a car's decorative front and rear plates from saved data and writes back changes of style
 * or pose. Attaching to a car fixes the state the rest works on: target car, zones, car ID and
 * style. Loading then reads the saved plate for each end and hands it to ApplyPlateFromProfile,
 * which spawning uses as well. Moving and turning act on the plates already in hand and save them
 * afterwards. Applying or removing a plate also covers or uncovers the registration plates at that
 * end.
 */
#include "appearance/plates/plate_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "appearance/plates/vehicle_registration_plate.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

// These words are part of the saved keys, so a changed word would no longer find what players have
// already saved.
std::string_view KeyOf(PlateManager::PlateType type) {
    return type == PlateManager::PlateType::Front ? "Front" : "Rear";
}

/// Reads {"x": 0, "y": 0, "z": 0} from a preference; null when it cannot be read whole.
std::optional<Vec3> StoredVector(const std::string& key) {
    const std::optional<Json> json = ParseJson(Prefs().GetString(key));
    if (!json || !json->is_object()) return std::nullopt;
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis) {
        const char* name = std::array{"x", "y", "z"}[axis];
        // One bad axis rejects the whole vector: {"x": 1, "y": 2} gives null, not (1, 2, 0), and
        // the caller falls back on the zone.
        if (!json->contains(name) || !(*json)[name].is_number()) return std::nullopt;
        value[axis] = (*json)[name].get<float>();
    }
    return value;
}

/// A peer may send anything: what is not a finite number keeps the zone's value.
Vec3 FiniteOr(Vec3 value, Vec3 fallback) {
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis is judged alone: (NaN, 0.5, 2) with a fallback of (0, 0.3, 1) gives (0, 0.5,
        // 2).
        if (!std::isfinite(value[axis])) value[axis] = fallback[axis];
    }
    return value;
}

}  // namespace

void PlateManager::ConnectSceneManager(Object& car) {
    if (PlateManager* manager = Scenes::Find<PlateManager>()) {
        manager->SetCurrentCarByZones(car.Get<PlateZones>());
    }
}

void PlateManager::OnEnable() {
    // Only the scene's manager follows the player; one under a car stays with that car.
    if (Owner().GetInParents<Traxvel_CarControllerV3>()) return;
    spawns = Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) {
            PlateZones* carZones = car.Owner().Get<PlateZones>();
            if (car.externalController || !carZones) return;
            // A spawn of the car already attached is ignored, so its plates are not rebuilt.
            if (targetCar.Get() == &carZones->Owner()) return;
            SetCurrentCarByZones(carZones, currentStyle);
        });
}

void PlateManager::OnDisable() {
    spawns.Reset();
}

void PlateManager::AssignZones(PlateZones& carZones, int style) {
    // The plates already shown on this car stay in hand, so that loading again replaces them;
    // those of the car left behind stay on it.
    if (targetCar.Get() != &carZones.Owner()) shownPlates = {};
    // shownStyles may keep old numbers here, because it is read only for an end that has a plate
    // in shownPlates.
    targetCar = carZones.Owner();
    frontZone = carZones.frontZone;
    rearZone = carZones.rearZone;
    carID = carZones.carID;
    currentStyle = style;
}

// Attaches to a car on demand, without loading its plates. Zones above this object come first, so
// a manager placed under a car takes that car; otherwise zones found in the scene serve.
bool PlateManager::EnsureTargetCar() {
    if (targetCar) return true;
    PlateZones* found = Owner().GetInParents<PlateZones>();
    if (!found) found = Scenes::Find<PlateZones>();
    if (!found) return false;
    AssignZones(*found, currentStyle);
    return static_cast<bool>(targetCar);
}

void PlateManager::SetCurrentCarByZones(PlateZones* carZones, int style) {
    if (!carZones) return;
    AssignZones(*carZones, style);
    LoadPlateIfExists();
}

void PlateManager::LoadPlateIfExists() {
    if (!EnsureTargetCar()) return;
    LoadPlate(PlateType::Front);
    LoadPlate(PlateType::Rear);
}

Object* PlateManager::Zone(PlateType type) const {
    return (type == PlateType::Front ? frontZone : rearZone).Get();
}

Object* PlateManager::ShownPlate(PlateType type) const {
    return shownPlates[static_cast<int>(type)].Get();
}

void PlateManager::SpawnPlate(PlateType type, int styleIndex) {
    if (!EnsureTargetCar()) return;
    if (Object* zone = Zone(type)) {
        ApplyPlateFromProfile(type, styleIndex, zone->LocalPosition(), zone->LocalEulerAngles(),
                              true);
    }
}

// With three templates the styles 0 to 2 pass; -1 or 3 returns before the plate now shown is
// touched. After that check the old plate goes, even if no new one can be built.
void PlateManager::ApplyPlateFromProfile(PlateType type, int styleIndex, Vec3 localPos,
                                         Vec3 localRot, bool persist) {
    if (!EnsureTargetCar() || styleIndex < 0 || styleIndex >= std::ssize(plateTemplates)) return;
    Ref<Object>& plate = shownPlates[static_cast<int>(type)];
    // The reference is cleared along with the plate, so CoverRegistration sees none and uncovers
    // the registration plate if the zone or template is missing.
    if (plate) std::exchange(plate, nullptr)->Destroy();

    Object* zone = Zone(type);
    if (!zone || !plateTemplates[styleIndex]) return CoverRegistration(type);
    localPos = FiniteOr(localPos, zone->LocalPosition());
    localRot = FiniteOr(localRot, zone->LocalEulerAngles());
    // The plate becomes a child of the car, not of the zone, so the local pose set below is
    // relative to the car. A zone's own local pose fits here when the zone is a direct child of
    // the car.
    plate = plateTemplates[styleIndex]->Instantiate(zone->WorldPose(), targetCar.Get());
    plate->SetName(fmt::format("Plate_{}_{}", carID, KeyOf(type)));
    plate->SetLocalPose({localPos, Euler(localRot)});
    shownStyles[static_cast<int>(type)] = styleIndex;
    CoverRegistration(type);
    if (persist) {
        SavePlateData(type, styleIndex, plate->LocalPosition(), plate->LocalEulerAngles());
    }
}

void PlateManager::MovePlate(Vec3 offset) {
    for (const Ref<Object>& plate : shownPlates) {
        if (plate) plate->SetLocalPosition(plate->LocalPosition() + offset);
    }
    SaveTransformStates();
}

void PlateManager::RotatePlate(Vec3 degrees) {
    for (const Ref<Object>& plate : shownPlates) {
        // The angles are added axis by axis: (0, 90, 0) turned by (0, 1, 0) is set as (0, 91, 0).
        if (plate) plate->SetLocalRotation(Euler(plate->LocalEulerAngles() + degrees));
    }
    SaveTransformStates();
}

void PlateManager::DeletePlate(PlateType type) {
    RemovePlateFromProfile(type);
    UserDataService::RemovePlate(carID, KeyOf(type));
}

void PlateManager::RemovePlateFromProfile(PlateType type) {
    Ref<Object>& plate = shownPlates[static_cast<int>(type)];
    if (plate) std::exchange(plate, nullptr)->Destroy();
    // CoverRegistration uses targetCar without a check of its own, so it is tested here.
    if (targetCar) CoverRegistration(type);
}

// Sorts the registration plates by facing: a dot product of 1 with the car's forward axis means
// front, -1 means rear, and exactly 0 counts as rear. Those at the other end are left as they are.
// Inactive ones are included, so one switched on later already has its state.
void PlateManager::CoverRegistration(PlateType type) {
    const bool covered = ShownPlate(type) != nullptr;
    for (VehicleRegistrationPlate* plate :
         targetCar->GetAllInChildren<VehicleRegistrationPlate>(Inactive::Include)) {
        const bool front = Dot(plate->Owner().Forward(), targetCar->Forward()) > 0.0f;
        if (front == (type == PlateType::Front)) plate->SetCovered(covered);
    }
}

void PlateManager::DeletePlate() {
    DeletePlate(PlateType::Front);
    DeletePlate(PlateType::Rear);
}

void PlateManager::SavePlateData(PlateType type, int styleIndex, Vec3 position, Vec3 angles) {
    UserDataService::SetPlate(carID, KeyOf(type), styleIndex, position, angles);
}

void PlateManager::SaveTransformStates() {
    // Each plate keeps the style it was shown with, not the one the manager was attached with.
    for (const PlateType type : {PlateType::Front, PlateType::Rear}) {
        if (const Object* plate = ShownPlate(type)) {
            SavePlateData(type, shownStyles[static_cast<int>(type)], plate->LocalPosition(),
                          plate->LocalEulerAngles());
        }
    }
}

// A record in the player document wins and is shown without being written again. Otherwise the
// older preferences are tried under keys such as Car_01_Front_style, with _pos and _rot for the
// pose, and the result is saved to the document.
void PlateManager::LoadPlate(PlateType type) {
    if (const auto saved = UserDataService::TryGetPlate(carID, KeyOf(type))) {
        return ApplyPlateFromProfile(type, saved->styleIndex, saved->localPosition.ToEngineVector(),
                                     saved->localEulerAngles.ToEngineVector(), false);
    }
    const std::string base = fmt::format("{}_{}", carID, KeyOf(type));
    if (!Prefs().Has(base + "_style")) return;
    // An older pose that cannot be read puts the plate at its zone.
    const Object* zone = Zone(type);
    const Vec3 zonePosition = zone ? zone->LocalPosition() : Vec3(0.0f);
    const Vec3 zoneAngles = zone ? zone->LocalEulerAngles() : Vec3(0.0f);
    ApplyPlateFromProfile(type, Prefs().GetInt(base + "_style"),
                          StoredVector(base + "_pos").value_or(zonePosition),
                          StoredVector(base + "_rot").value_or(zoneAngles), true);
}

}  // namespace Tarmavion

#include "appearance/plates/plate_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

std::string_view KeyOf(PlateManager::PlateType type) {
    return type == PlateManager::PlateType::Front ? "Front" : "Rear";
}

/// Reads {"x": 0, "y": 0, "z": 0} from a preference; whatever is unreadable is 0.
Vec3 StoredVector(const std::string& key) {
    const Json json = ParseJson(Prefs().GetString(key)).value_or(Json());
    const auto member = [&](const char* name) {
        return json.contains(name) && json[name].is_number() ? json[name].get<float>() : 0.0f;
    };
    return {member("x"), member("y"), member("z")};
}

}  // namespace

void PlateManager::ConnectSceneManager(Object& car) {
    if (PlateManager* manager = Scenes::Find<PlateManager>()) {
        manager->SetCurrentCarByZones(car.Get<PlateZones>());
    }
}

void PlateManager::SetCurrentCarByZones(PlateZones* carZones) {
    if (!carZones) return;
    zones = carZones;
    LoadPlateIfExists();
}

void PlateManager::LoadPlateIfExists() {
    if (!zones) return;
    LoadPlate(PlateType::Front);
    LoadPlate(PlateType::Rear);
}

void PlateManager::ApplyPlateFromProfile(PlateType type, int styleIndex, Vec3 localPos,
                                         Vec3 localRot, bool persist) {
    if (!zones || styleIndex < 0 || styleIndex >= std::ssize(plateTemplates)) return;
    Ref<Object>& plate = shownPlates[static_cast<int>(type)];
    if (plate) std::exchange(plate, nullptr)->Destroy();

    const Ref<Object>& zone = type == PlateType::Front ? zones->frontZone : zones->rearZone;
    if (!zone || !plateTemplates[styleIndex]) return;
    plate = plateTemplates[styleIndex]->Instantiate(&zones->Owner());
    plate->SetName(fmt::format("Plate_{}_{}", zones->carID, KeyOf(type)));
    plate->SetLocalPose({localPos, Euler(localRot)});
    if (persist) {
        UserDataService::SetPlate(zones->carID, KeyOf(type), styleIndex, plate->LocalPosition(),
                                  plate->LocalEulerAngles());
    }
}

void PlateManager::LoadPlate(PlateType type) {
    if (const auto saved = UserDataService::TryGetPlate(zones->carID, KeyOf(type))) {
        return ApplyPlateFromProfile(type, saved->styleIndex, saved->localPosition.ToEngineVector(),
                                     saved->localEulerAngles.ToEngineVector(), false);
    }
    const std::string base = fmt::format("{}_{}", zones->carID, KeyOf(type));
    if (!Prefs().Has(base + "_style")) return;
    ApplyPlateFromProfile(type, Prefs().GetInt(base + "_style"), StoredVector(base + "_pos"),
                          StoredVector(base + "_rot"), true);
}

}  // namespace Tarmavion

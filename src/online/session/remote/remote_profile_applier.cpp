#include "online/session/remote/remote_profile_applier.h"

#include "appearance/plates/plate_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace QRX::Multiplayer::RemoteProfileApplier {

using namespace engine;
using Tarmavion::PlateManager;
using UserData::UserDataVehicleCosmetics;

namespace {

/// How far a peer may move a decorative plate from its zone, metres and degrees.
constexpr float PlateReach = 3.0f;
constexpr float PlateTurn = 360.0f;

Vec3 Bounded(const UserData::UserDataVector3& value, float reach) {
    const auto one = [reach](float v) { return std::isfinite(v) ? Clamp(v, -reach, reach) : 0.0f; };
    return {one(value.x), one(value.y), one(value.z)};
}

void ApplyPlates(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    PlateManager* plates = vehicleRoot.GetInChildren<PlateManager>(Inactive::Include);
    if (!plates || cosmetics.plates.empty()) return;
    for (const auto& [key, plate] : cosmetics.plates) {
        PlateManager::PlateType type;
        if (key == "Front") {
            type = PlateManager::PlateType::Front;
        } else if (key == "Rear") {
            type = PlateManager::PlateType::Rear;
        } else {
            continue;
        }
        plates->ApplyPlateFromProfile(type, plate.styleIndex,
                                      Bounded(plate.localPosition, PlateReach),
                                      Bounded(plate.localEulerAngles, PlateTurn), false);
    }
}

void ApplyCosmetics(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    ApplyPlates(vehicleRoot, cosmetics);
}

}  // namespace

bool TryParse(std::string_view relayProfile, Payload& payload) {
    std::optional<Payload> parsed =
        UserData::PublicProfilePayloadBuilder::TryParseRelayProfile(relayProfile);
    if (!parsed) return false;
    payload = std::move(*parsed);
    return true;
}

bool ApplyToVehicle(Object& vehicleRoot, std::string_view relayProfile,
                    const Template* stockTemplate) {
    Payload payload;
    return TryParse(relayProfile, payload) && ApplyToVehicle(vehicleRoot, payload, stockTemplate);
}

bool ApplyToVehicle(Object& vehicleRoot, const Payload& payload, const Template* stockTemplate) {
    (void)stockTemplate;
    if (!payload.vehicle) return false;
    ApplyCosmetics(vehicleRoot, payload.vehicle->cosmetics);
    return true;
}

bool KeepsOnRemoteCar(const Component& component) {
    (void)component;
    return false;
}

}  // namespace QRX::Multiplayer::RemoteProfileApplier

#include "online/session/remote/remote_profile_applier.h"

#include <cmath>

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/text/label.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"

namespace QRX::Multiplayer::RemoteProfileApplier {

using namespace engine;
using namespace Tarmavion;
using UserData::UserDataVehicleCosmetics;
using UserData::UserDataVehicleProfile;

namespace {

/// How far a peer may move a decorative plate from its zone, metres; and turn it, degrees.
constexpr float PlateReach = 3.0f;
constexpr float PlateTurn = 360.0f;

Vec3 Bounded(const UserData::UserDataVector3& value, float reach) {
    const auto one = [reach](float v) { return std::isfinite(v) ? Clamp(v, -reach, reach) : 0.0f; };
    return {one(value.x), one(value.y), one(value.z)};
}

template <class T>
T* Find(const Object& root) {
    return root.GetInChildren<T>(Inactive::Include);
}

void ApplyPlates(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    PlateManager* plates = Find<PlateManager>(vehicleRoot);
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

/// The stock tint of the car as the roster builds it: a profile without a tint shows that, not
/// the last player's.
float StockTint(const Template* stockTemplate) {
    const CarWindowTint* stock =
        stockTemplate ? Find<CarWindowTint>(stockTemplate->Prototype()) : nullptr;
    return stock ? stock->transparency : 0.0f;
}

void ApplyCosmetics(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics,
                    const Template* stockTemplate) {
    VehicleRegistrationView::Bind(vehicleRoot).Apply(cosmetics.registration);
    if (CarPaintManager* paint = Find<CarPaintManager>(vehicleRoot)) {
        paint->ApplyNetworkProfile(&cosmetics);
    }
    if (CarWindowTint* tint = Find<CarWindowTint>(vehicleRoot)) {
        tint->SetTransparencyFromProfile(cosmetics.hasTint ? cosmetics.tint
                                                           : StockTint(stockTemplate));
    }
    ApplyPlates(vehicleRoot, cosmetics);
}

void ApplyTuning(Object& vehicleRoot, const UserDataVehicleProfile& vehicle,
                 const Template* stockTemplate) {
    auto* car = vehicleRoot.Get<Traxvel_CarControllerV3>();
    if (!car) return;
    // The stages are measured from the roster car, never from this copy, which a pool may have
    // dressed for someone else already.
    const auto* stock =
        stockTemplate ? stockTemplate->Prototype().Get<Traxvel_CarControllerV3>() : nullptr;
    UserData::UserDataVehicleUpgrades upgrades = vehicle.tuning.upgrades;
    VehicleUpgradeTuning::ApplyRemotePresentation(car, stock, upgrades);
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
    if (!payload.vehicle) return false;
    ApplyCosmetics(vehicleRoot, payload.vehicle->cosmetics, stockTemplate);
    ApplyTuning(vehicleRoot, *payload.vehicle, stockTemplate);
    return true;
}

bool KeepsOnRemoteCar(const Component& component) {
    if (dynamic_cast<const VehiclePaintScratches*>(&component)) return true;
    // The registration number is text on the plate.
    const auto* text = dynamic_cast<const ui::Label*>(&component);
    const Object* parent = text ? text->Owner().Parent() : nullptr;
    return parent && parent->Get<VehicleRegistrationPlate>();
}

}  // namespace QRX::Multiplayer::RemoteProfileApplier

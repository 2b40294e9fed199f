#include "online/session/remote/remote_profile_applier.h"

#include <cmath>

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "appearance/wheels/wheel_set.h"
#include "appearance/wheels/wheel_visualizer.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/text/label.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "tuning/customization/kit/traxvel_changable_wheels.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"

namespace QRX::Multiplayer::RemoteProfileApplier {

using namespace engine;
using namespace Tarmavion;
using UserData::UserDataVehicleCosmetics;
using UserData::UserDataVehicleProfile;
using UserData::VehicleCustomizationDataAdapter;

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
    if (!plates) return;
    // A pooled car still wears the plates of the player who drove it before.
    plates->RemovePlateFromProfile(PlateManager::PlateType::Front);
    plates->RemovePlateFromProfile(PlateManager::PlateType::Rear);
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

const Traxvel_CarControllerV3* StockCar(const Template* stockTemplate) {
    return stockTemplate ? stockTemplate->Prototype().Get<Traxvel_CarControllerV3>() : nullptr;
}

void ApplyPaint(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    if (CarPaintManager* paint = Find<CarPaintManager>(vehicleRoot)) {
        paint->ApplyNetworkProfile(&cosmetics);
    } else if (cosmetics.hasPaintColor) {
        if (auto* kitPaint = Find<Traxvel_VehicleUpgrade_PaintManager>(vehicleRoot)) {
            kitPaint->Paint(cosmetics.paintColor.ToBoundedEngineColor());
        }
    }
}

/// The catalogue's wheel models, or the car's own ones when the profile picks none.
void ApplyWheelModel(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics,
                     const Template* stockTemplate) {
    auto* car = vehicleRoot.Get<Traxvel_CarControllerV3>();
    if (!car) return;
    Traxvel_Customization::RestoreWheels(car, StockCar(stockTemplate));
    if (cosmetics.upgradeWheelIndex < 0) return;
    const Traxvel_ChangableWheels* catalogue = Traxvel_ChangableWheels::Instance();
    const TemplatePtr* wheel = catalogue ? catalogue->Find(cosmetics.upgradeWheelIndex) : nullptr;
    if (wheel) Traxvel_Customization::SwitchWheels(car, *wheel, true);
}

void ApplyWheelSet(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    const WheelLibrary* library = WheelLibrary::I();
    WheelVisualizer* wheels = Find<WheelVisualizer>(vehicleRoot);
    if (!wheels) return;
    // A pooled car may still wear the set of the player who drove it before.
    wheels->ShowOwnWheels();
    if (cosmetics.wheelSetIndex < 0 || !library) return;
    const WheelSetPtr set = library->GetSet(cosmetics.wheelSetIndex);
    if (!set) return;
    // The set's rims are painted in the player's wheel colour, like the car's own.
    if (CarPaintManager* paint = Find<CarPaintManager>(vehicleRoot); paint && library->rimPaint) {
        paint->ConfigureWheelMaterial(library->rimPaint);
    }
    wheels->ApplyWheelSet(set);
}

void ApplyBodyKit(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics) {
    // Slots that the profile does not name go back to stock, so no earlier player's kit stays.
    if (CarTuningAnchors* anchors = Find<CarTuningAnchors>(vehicleRoot)) {
        ApplyProfileBodyKit(*anchors, cosmetics.bodyPartVariants);
    }
}

void ApplyCosmetics(Object& vehicleRoot, const UserDataVehicleCosmetics& cosmetics,
                    const Template* stockTemplate) {
    VehicleRegistrationView::Bind(vehicleRoot).Apply(cosmetics.registration);
    ApplyPaint(vehicleRoot, cosmetics);
    ApplyWheelModel(vehicleRoot, cosmetics, stockTemplate);
    ApplyWheelSet(vehicleRoot, cosmetics);
    if (CarWindowTint* tint = Find<CarWindowTint>(vehicleRoot)) {
        tint->SetTransparencyFromProfile(cosmetics.hasTint ? cosmetics.tint
                                                           : StockTint(stockTemplate));
    }
    ApplyBodyKit(vehicleRoot, cosmetics);
    ApplyPlates(vehicleRoot, cosmetics);
}

template <class List>
bool IsValidIndex(const List& list, int index) {
    return index >= -1 && index < std::ssize(list);
}

/// What the kit's managers do when the car wakes, from the peer's picks; a list place that this
/// installation lacks leaves that manager as it is.
void ApplyVehicleLoadout(Traxvel_CustomizationApplier& applier) {
    if (auto* paint = applier.PaintManager()) paint->Initialize();
    if (auto* upgrades = applier.UpgradeManager()) upgrades->Initialize();
    auto* spoilers = applier.SpoilerManager();
    if (spoilers && !spoilers->spoilers.empty() &&
        IsValidIndex(spoilers->spoilers, applier.loadout.spoiler)) {
        spoilers->Initialize();
    }
    auto* sirens = applier.SirenManager();
    if (sirens && !sirens->sirens.empty() && IsValidIndex(sirens->sirens, applier.loadout.siren)) {
        sirens->Initialize();
    }
}

/// The kit's picks as the roster car has them: a profile without picks shows those, not the
/// picks of the player who drove a pooled car before.
Traxvel_CustomizationLoadout StockLoadout(const Template* stockTemplate) {
    const auto* stock =
        stockTemplate ? Find<Traxvel_CustomizationApplier>(stockTemplate->Prototype()) : nullptr;
    return stock ? stock->loadout : Traxvel_CustomizationLoadout{};
}

void ApplyLoadout(Traxvel_CustomizationApplier& applier,
                  const UserData::UserDataVehicleTuning& tuning, const Template* stockTemplate) {
    if (tuning.vehicleLoadout.hasLoadout) {
        applier.loadout =
            VehicleCustomizationDataAdapter::ToControllerLoadout(&tuning.vehicleLoadout);
        applier.loadout.paint = tuning.vehicleLoadout.paint.ToBoundedEngineColor();
    } else if (const Traxvel_CustomizationLoadout stock = StockLoadout(stockTemplate);
               applier.loadout != stock) {
        applier.loadout = stock;
    } else {
        return;
    }
    ApplyVehicleLoadout(applier);
}

void ApplyTuning(Object& vehicleRoot, const UserDataVehicleProfile& vehicle,
                 const Template* stockTemplate) {
    const UserData::UserDataVehicleTuning& tuning = vehicle.tuning;
    if (auto* applier = Find<Traxvel_CustomizationApplier>(vehicleRoot)) {
        ApplyLoadout(*applier, tuning, stockTemplate);
    }
    auto* car = vehicleRoot.Get<Traxvel_CarControllerV3>();
    if (!car) return;
    // Skips values that are not numbers and holds the rest to the suspension screen's bounds.
    if (tuning.physics.hasValues)
        VehicleCustomizationDataAdapter::ApplyPhysics(car, &tuning.physics);
    // The stages are measured from the roster car, never from this copy, which a pool may have
    // dressed for someone else already.
    UserData::UserDataVehicleUpgrades upgrades = tuning.upgrades;
    VehicleUpgradeTuning::ApplyRemotePresentation(car, StockCar(stockTemplate), upgrades);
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

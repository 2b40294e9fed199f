/*
 * Carries variant indexes between a car's tuning slots and the user data, keyed by vehicle ID and
 * part name. On creation each slot takes the first value found in a chain of stores, and a value
 * from an older store is copied under the current ID. Saving goes the other way and reads what the
 * slots hold now. The free function at the end dresses a car from a peer's map and writes to no
 * store.
 */
#include "tuning/body_kit/car_tuning_persistence.h"

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

void CarTuningPersistence::OnCreate() {
    // This comes before the load, which then walks the anchors as this step leaves them.
    VehicleSgu::Ensure(Anchors());
    LoadTuning();
}

CarTuningAnchors* CarTuningPersistence::Anchors() {
    if (!anchors) {
        if (CarTuningAnchors* found = Owner().Get<CarTuningAnchors>()) anchors = *found;
    }
    return anchors.Get();
}

std::string CarTuningPersistence::GetVehicleId() const {
    // A carId of "7" goes through MakeVehicleId(7). An empty one, or the old shared default, is
    // resolved from the object itself. Other text, such as "-3" or a custom name, is used as it is
    // after trimming.
    const std::string_view configured = Trim(carId);
    if (const auto number = ParseInt(configured); number && *number >= 0) {
        return UserDataService::MakeVehicleId(*number);
    }
    if (configured.empty() || configured == LegacyDefaultCarId) {
        return UserDataService::ResolveVehicleId(&Owner(), -1);
    }
    return std::string(configured);
}

void CarTuningPersistence::LoadTuning() {
    CarTuningAnchors* car = Anchors();
    if (!car) return;
    const std::string id = GetVehicleId();
    const std::string configured(Trim(carId));
    for (const Ref<TuningAnchor>& slot : car->GetAnchors()) {
        if (!slot) continue;
        const std::string& part = slot->partName;
        const auto copyFrom = [&](const std::string& otherId) -> std::optional<int> {
            const auto found = UserDataService::TryGetTuningPart(otherId, part);
            // Storing the value under the current ID lets the next load find it at the first step.
            if (found) UserDataService::SetTuningPart(id, part, *found);
            return found;
        };
        // The order is a priority: the car's own entry, the old shared ID, the raw carId text,
        // then the plain preference. An older store is asked only if the ones before it had
        // nothing, so it cannot override a newer choice.
        std::optional<int> variant = UserDataService::TryGetTuningPart(id, part);
        if (!variant && id != LegacyDefaultCarId) variant = copyFrom(LegacyDefaultCarId);
        if (!variant && !configured.empty() && configured != id) variant = copyFrom(configured);
        if (variant) {
            slot->ApplyVariant(*variant, &car->Owner());
            continue;
        }
        const std::string legacyKey = LegacyPreferencePrefix + part;
        // Without this check a missing key could not be told from a stored variant.
        if (!Prefs().Has(legacyKey)) continue;
        const int legacy = Prefs().GetInt(legacyKey);
        slot->ApplyVariant(legacy, &car->Owner());
        UserDataService::SetTuningPart(id, part, legacy);
    }
}

void CarTuningPersistence::SaveTuning() {
    CarTuningAnchors* car = Anchors();
    if (!car) return;
    const auto* controller = Owner().GetInParents<Traxvel_CarControllerV3>();
    if (controller && controller->externalController) return;
    const std::string id = GetVehicleId();
    bool stored = false;
    for (const Ref<TuningAnchor>& slot : car->GetAnchors()) {
        // A slot with no current variant is passed over, and an entry already stored for it stays
        // as it was.
        if (!slot || slot->CurrentVariantIndex() < 0) continue;
        UserDataService::SetTuningPart(id, slot->partName, slot->CurrentVariantIndex());
        stored = true;
    }
    if (stored) UserDataService::SaveNow();
}

void ApplyProfileBodyKit(CarTuningAnchors& anchors,
                         const std::map<std::string, int, std::less<>>& variants) {
    for (const Ref<TuningAnchor>& slot : anchors.GetAnchors()) {
        if (!slot) continue;
        const auto found = variants.find(slot->partName);
        if (found != variants.end()) {
            // A peer's index that the slot refuses shows the stock part too.
            bool applied = false;
            // The slot's signal tells whether the variant was taken. The flag stays false if the
            // slot announces no change, and the stock part follows.
            const Subscription heard =
                slot->VariantChanged.Subscribe([&applied](int) { applied = true; });
            slot->ApplyVariant(found->second, &anchors.Owner());
            if (applied) continue;
        }
        // Index 0 is a stock part only if the slot has one and lists it; otherwise the slot is
        // emptied.
        if (slot->hasDefaultPart && !slot->variants.empty()) {
            slot->ApplyVariant(0, &anchors.Owner());
        } else {
            slot->RemoveCurrent();
        }
    }
}

}  // namespace Tarmavion

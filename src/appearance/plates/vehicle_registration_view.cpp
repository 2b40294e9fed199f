/*
 * Carries a car's saved record to the plates below it. Bind finds or makes the view and collects
 * the plates once; Apply then turns a record into one set of texts and hands it to each plate that
 * still exists. The texts go through TryQuote first, so a plate gets either a normalised number or
 * empty texts, for which it shows its stock.
 */
#include "appearance/plates/vehicle_registration_view.h"

#include "appearance/plates/vehicle_registration_shop.h"
#include "engine/scene/per_run.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

VehicleRegistrationView& VehicleRegistrationView::Bind(Object& vehicle) {
    VehicleRegistrationView* view = vehicle.Get<VehicleRegistrationView>();
    if (!view) view = &vehicle.Add<VehicleRegistrationView>();
    if (view->bound) return *view;

    view->bound = true;
    for (VehicleRegistrationPlate* plate :
         vehicle.GetAllInChildren<VehicleRegistrationPlate>(Inactive::Include)) {
        // The plate reads its stock texts here, before Apply can change the labels. The `bound`
        // flag keeps a later call from taking a bought number for the stock one.
        plate->Bind(vehicle);
        view->plates.emplace_back(*plate);
    }
    if (!view->plates.empty()) {
        view->stockNumber = view->plates.front()->StockNumber();
        view->stockRegion = view->plates.front()->StockRegion();
    }
    return *view;
}

void VehicleRegistrationView::ApplySaved(Traxvel_CarControllerV3& car) {
    const int index = TarmavionVehicleRoster::FindIndex(&car);
    if (index < 0 || car.externalController) return;
    Bind(car.Owner()).Apply(VehicleRegistrationShop::Read(index));
}

void VehicleRegistrationView::ApplySavedOnEverySpawn() {
    struct Hook {
        Subscription spawns;
    };
    PerRun<Hook>().spawns = Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        &VehicleRegistrationView::ApplySaved);
}

void VehicleRegistrationView::Apply(const std::optional<Registration>& registration) {
    // A value comparison: every purchase and visibility change stores a different record.
    if (hasApplied && applied == registration) return;
    hasApplied = true;
    applied = registration;

    auto country = VehicleRegistrationCountry::Russia;
    std::string number, region;
    if (registration) {
        // The quote serves to check and normalise the texts, and its price is ignored. When it
        // fails, the country stays Russia to match the stock texts.
        if (const auto quote = VehicleRegistrationShop::TryQuote(
                registration->number, registration->region, registration->country)) {
            country = registration->country;
            number = quote->number;
            region = quote->region;
        }
    }
    for (const Ref<VehicleRegistrationPlate>& plate : plates) {
        if (!plate) continue;
        const bool visible =
            !registration || (plate->IsFront() ? registration->showFront : registration->showRear);
        plate->Apply(country, number, region, visible);
    }
}

}  // namespace Tarmavion

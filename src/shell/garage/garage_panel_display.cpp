/*
 * Turns the garage's state into text, bars and visibility. ReadStock copies figures from the
 * roster's prototypes into stock, along with the highest speed and power-to-weight that scale the
 * bars. RefreshTexts fills the stat rows for the previewed car and ends in RefreshState, which
 * redraws the balance, buttons, message and cards. RefreshState also runs alone when the stats and
 * the language are unchanged, as after a purchase or a new message.
 */
#include "shell/garage/garage_panel.h"

#include <fmt/format.h>

#include "engine/core/text_format.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/garage/vehicle_access.h"
#include "shell/garage/vehicle_stats.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using QRX::UserData::UserDataService;
using Phrases = QRX::Localization::QrxUiLocalization;

namespace Tarmavion::Garage {
namespace {

// Indexed by the numeric value of Stat, so the order and count have to match that enum; moving an
// entry in one alone puts the wrong name on a row.
constexpr const char* StatKeys[] = {"garage.stat_speed",      "garage.stat_powertoweight",
                                    "garage.stat_drivetrain", "garage.stat_gears",
                                    "garage.stat_weight",     "garage.stat_revlimit"};

// Like the two helpers below, skips an empty reference, so a layout may leave the part out.
void Write(const Ref<ui::Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Offer(const Ref<ui::Button>& button, bool shown, bool usable) {
    if (!button) return;
    button->Owner().SetActive(shown);
    button->interactable = usable;
}

std::string AdProgress(const GarageVehicleCatalog::Offer& offer) {
    return fmt::format(
        "{}/{}", GarageVehicleAccess::Progress(UserDataService::Current().privateData, &offer),
        offer.rewardedAds);
}

}  // namespace

void GaragePanel::ReadStock() {
    for (const TemplatePtr& model : TarmavionVehicleRoster::Vehicles()) {
        // Added before the checks, so that a missing model or controller still takes up its place,
        // with zeros. Skipping it would shift every later car away from its roster index.
        StockStats& stats = stock.emplace_back();
        const auto* car = model ? model->Prototype().Get<Traxvel_CarControllerV3>() : nullptr;
        if (!car) continue;
        const RigidBody* body = car->Owner().Get<RigidBody>();
        const float mass = body ? body->Mass() : 0.0f;
        stats = {car->maxspeed,
                 GarageVehicleStats::PowerToWeight(car->engineTorqueCurve.get(), car->minEngineRPM,
                                                   car->maxEngineRPM, mass),
                 mass,
                 car->maxEngineRPM,
                 car->totalGears,
                 car->tyreTypeChoise};
        // Both maxima start at 1, so the bars never divide by zero, even if every car reads 0.
        maxSpeed = std::max(maxSpeed, stats.speed);
        maxPowerToWeight = std::max(maxPowerToWeight, stats.powerToWeight);
    }
}

std::string GaragePanel::ValueText(Stat stat, const StockStats& car) {
    const auto amount = [](float value, const char* pattern, const char* unit) {
        return FormatNumber(value, pattern) + ' ' + Phrases::Text(unit);
    };
    using enum CarSetup::WheelType;
    switch (stat) {
        case Stat::Speed: return amount(car.speed, "0", "units.speed");
        // Zero, which is what a car without a controller holds, shows as a dash instead of a
        // measured figure.
        case Stat::PowerToWeight:
            return car.powerToWeight > 0.0f ? amount(car.powerToWeight, "0", "units.power_weight")
                                            : "—";
        case Stat::Drivetrain: return car.drive == FWD ? "FWD" : car.drive == RWD ? "RWD" : "AWD";
        case Stat::Gears: return Phrases::Format("garage.gears", car.gears);
        case Stat::Weight: return amount(car.weight, "N0", "units.weight");
        // Covers RevLimit, the one Stat without a case of its own.
        default: return amount(car.revLimit, "N0", "units.rpm");
    }
}

void GaragePanel::RefreshTexts() {
    // Leaving here skips RefreshState as well, so the buttons and cards stay as they were.
    if (previewIndex < 0 || previewIndex >= std::ssize(stock)) return;
    const StockStats& car = stock[previewIndex];
    for (const StatRow& row : rows) {
        Write(row.label, Phrases::Text(StatKeys[static_cast<int>(row.stat)]));
        Write(row.value, ValueText(row.stat, car));
        // With a best speed of 240, a car that does 180 fills 0.75 of the bar. A fill on any row
        // other than speed shows power-to-weight.
        if (row.fill)
            row.fill->fillAmount = row.stat == Stat::Speed ? car.speed / maxSpeed
                                                           : car.powerToWeight / maxPowerToWeight;
    }
    RefreshState();
}

void GaragePanel::RefreshState() {
    // A save notice can arrive before the first preview, because OnEnable subscribes before it
    // calls Preview.
    if (previewIndex < 0) return;
    Write(balanceLabel,
          FormatNumber(GarageVehicleAccess::Balance(UserDataService::Current().privateData), "N0"));
    RefreshButtons();
    if (message) message->Owner().SetActive(!messageKey.empty());
    if (!messageKey.empty()) Write(message, Phrases::Text(messageKey));
    for (const Entry& entry : entries) RefreshCard(entry);
}

void GaragePanel::RefreshButtons() {
    const bool owned = OwnsPreviewed(),
               saved = previewIndex == UserDataService::GetSelectedVehicleIndex();
    // An owned car gets a blank offer, so the catalog's pointer is dereferenced only for a car
    // still to be bought or earned.
    const GarageVehicleCatalog::Offer offer =
        owned ? GarageVehicleCatalog::Offer() : *PreviewedOffer();

    Write(selectLabel,
          owned ? Phrases::Text(saved ? "garage.selected" : "garage.select")
                : fmt::format("{} · {} {}", Phrases::Text("garage.buy"),
                              FormatNumber(offer.coinPrice, "N0"), Phrases::CurrencyIcon));
    // The saved car keeps a visible button that cannot be pressed. A car not owned shows it only
    // with a coin price, so one offered for ads alone has just the reward button. A pending ad
    // disables all three buttons, in step with the checks in their handlers.
    Offer(selectButton, owned || offer.coinPrice > 0, !rewardPending && !(owned && saved));
    Offer(tuningButton, owned, !rewardPending);
    Offer(rewardButton, offer.rewardedAds > 0, !rewardPending);
    if (offer.rewardedAds > 0)
        Write(rewardLabel, Phrases::Text(rewardPending ? "garage.wait" : "garage.watch") + " · " +
                               AdProgress(offer));
}

void GaragePanel::RefreshCard(const Entry& entry) const {
    const GarageVehicleCatalog::Offer* offer = GarageVehicleCatalog::Instance().Find(entry.index);
    const bool locked =
        !GarageVehicleAccess::IsOwned(UserDataService::Current().privateData, offer);
    // The border follows the preview and the check follows the save, so one card can carry both or
    // two cards one each.
    Show(entry.previewBorder, entry.index == previewIndex);
    Show(entry.selectedCheck, entry.index == UserDataService::GetSelectedVehicleIndex());
    Show(entry.lockIcon, locked);
    // offer is read only when locked: here the && stops first, and the return below guards the
    // price and progress texts.
    Show(entry.priceRoot, locked && offer->coinPrice > 0);
    Show(entry.rewardRoot, locked && offer->rewardedAds > 0);
    if (!locked) return;
    Write(entry.price, FormatNumber(offer->coinPrice, "N0"));
    Write(entry.reward, AdProgress(*offer));
}

}  // namespace Tarmavion::Garage

/*
 * Runs the registration screen for the active car. Bind settles the car's roster index and view
 * and resets the country and inputs; Refresh then derives labels, toggles, preview and buttons
 * from the stored record, the typed text, the chosen country and the balance. Typing, purchases,
 * language changes and player data changes all lead to Refresh, which leaves the text of the
 * number and region inputs alone, so half-typed text survives. Quotes, sales and stored records go
 * through the shop. An index of -1 means no usable car and disables the editing and buying
 * controls.
 */
#include "appearance/plates/vehicle_registration_panel.h"

#include "appearance/plates/vehicle_registration_view.h"
#include "engine/core/text.h"
#include "engine/core/text_format.h"
#include "engine/render/material.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/tuning_ui_theme.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::UserData::UserDataService;
using Shop = VehicleRegistrationShop;

namespace {

// Refresh runs on each keystroke, so a label is written only when its text differs.
void Write(const Ref<ui::Label>& label, std::string_view text) {
    if (label && label->Text() != text) label->SetText(text);
}

/// Thousands grouped by a no-break space, then the coin.
std::string Price(std::int64_t coins) {
    // 25000 is formatted as 25,000 and shown as 25 000 before the coin; the no-break space keeps a
    // line break from splitting the number.
    return ReplaceAll(FormatNumber(coins, "N0"), ",", "\u00A0") + " " +
           QrxUiLocalization::CurrencyIcon;
}

// The cast makes a country's value its position in the table, so CountryOptions must follow the
// enum's order.
const VehicleRegistrationPanel::CountryOption& OptionOf(VehicleRegistrationCountry country) {
    return VehicleRegistrationPanel::CountryOptions[static_cast<int>(country)];
}

}  // namespace

void VehicleRegistrationPanel::OnCreate() {
    if (back) clicks += back->clicked.Subscribe([this] { Close(); });
    if (randomButton) clicks += randomButton->clicked.Subscribe([this] { Purchase(true); });
    if (buyButton) clicks += buyButton->clicked.Subscribe([this] { Purchase(false); });
    for (const Ref<ui::Toggle>& toggle : {front, rear}) {
        if (toggle) clicks += toggle->changed.Subscribe([this](bool) { ChangeVisibility(); });
    }
    for (const Ref<ui::InputField>& input : {number, region}) {
        if (input) clicks += input->changed.Subscribe([this](const std::string&) { Refresh(); });
    }
    for (int i = 0; i < std::ssize(countries); ++i) {
        // An unset button is skipped but keeps its slot, because the position in the list is what
        // names the country.
        if (!countries[i]) continue;
        clicks +=
            countries[i]->clicked.Subscribe([this, i] { SelectCountry(static_cast<Country>(i)); });
    }
}

void VehicleRegistrationPanel::OnEnable() {
    notices += TarmavionVehicleRuntime::VehicleChanged.Subscribe(
        [this] { Bind(TarmavionVehicleRuntime::ActiveVehicle()); });
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) {
            // Other cars spawn too; only the active one may rebind the panel, because Bind
            // replaces what was typed.
            if (&car == TarmavionVehicleRuntime::ActiveVehicle()) Bind(&car);
        });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    // Refresh is wired to Changed, so it must stay free of anything that raises Changed.
    notices += UserDataService::Changed.Subscribe([this](auto&) { Refresh(); });
    Bind(TarmavionVehicleRuntime::ActiveVehicle());
}

void VehicleRegistrationPanel::OnDisable() {
    notices.Clear();
    if (categoryMenu) categoryMenu->SetActive(true);
    // Closed with its parent, it comes back closed.
    const Object* parent = Owner().Parent();
    // An own flag still set under an inactive parent means the parent was closed; after Close the
    // flag is already off and nothing is left to do.
    if (Owner().ActiveSelf() && parent && !parent->ActiveInHierarchy()) Owner().SetActive(false);
}

void VehicleRegistrationPanel::Close() {
    Owner().SetActive(false);
}

// Ends with index and view both set, or with -1 and null. A null car, one flagged
// externalController, one not found in the roster and one without plates all give -1. The country
// is reset before the fields are filled, since SetCountryFields compares it with the installed
// one.
void VehicleRegistrationPanel::Bind(Traxvel_CarControllerV3* car) {
    index = car && !car->externalController ? TarmavionVehicleRoster::FindIndex(car) : -1;
    view = nullptr;
    std::optional<Shop::Registration> record;
    if (index >= 0) {
        VehicleRegistrationView& bound = VehicleRegistrationView::Bind(car->Owner());
        if (bound.HasPlates()) {
            view = bound;
            record = Shop::Read(index);
        } else {
            index = -1;
        }
    }
    selectedCountry = Shop::InstalledCountry(record);
    SetCountryFields(record);
    Refresh();
}

void VehicleRegistrationPanel::SetCountryFields(const std::optional<Shop::Registration>& record) {
    const CountryOption& option = OptionOf(selectedCountry);
    // Puts the sample in the placeholder, then picks the text: empty for a country that is not
    // installed, so that the sample shows, else the bought text, else the car's stock text. A
    // limit of 0, as passed for the number, leaves the input's own limit alone.
    const auto fill = [&](const Ref<ui::InputField>& input, const char* sample, int limit,
                          const std::string& installed, const std::string& stock) {
        if (!input) return;
        if (input->placeholder) input->placeholder->SetText(sample);
        if (limit > 0) input->characterLimit = limit;
        const bool installedCountry = selectedCountry == Shop::InstalledCountry(record);
        input->SetTextSilently(!installedCountry    ? std::string()
                               : !installed.empty() ? installed
                                                    : stock);
    };
    fill(number, option.sampleNumber, 0, record ? record->number : "",
         view ? view->StockNumber() : "");
    fill(region, option.sampleRegion, Shop::RegionLength(selectedCountry),
         record ? record->region : "", view ? view->StockRegion() : "");
    for (int i = 0; i < std::ssize(countries); ++i) {
        ui::Label* label = i < std::ssize(countryLabels) ? countryLabels[i].Get() : nullptr;
        TuningUiTheme::Select(countries[i].Get(), label, i == static_cast<int>(selectedCountry));
    }
}

void VehicleRegistrationPanel::SelectCountry(Country country) {
    // A click on the country already chosen stops here, so it does not wipe the typed text.
    if (index < 0 || country == selectedCountry) return;
    selectedCountry = country;
    SetCountryFields(Shop::Read(index));
    Refresh();
}

void VehicleRegistrationPanel::Refresh() {
    const bool available = index >= 0 && view;
    std::optional<Shop::Registration> record;
    if (available) {
        record = Shop::Read(index);
        // The car's view gets the record on each refresh, so a purchase or a toggle needs no
        // separate call to reach the car.
        view->Apply(record);
    }
    const Country installedCountry = Shop::InstalledCountry(record);
    const auto installed = [&](const std::string& own, const std::string& stock) {
        // A record may have an empty number or region; the stock text then counts as the installed
        // one.
        return record && !own.empty() ? own : view ? stock : std::string();
    };
    const std::string installedNumberText =
        installed(record ? record->number : "", view ? view->StockNumber() : "");
    const std::string installedRegionText =
        installed(record ? record->region : "", view ? view->StockRegion() : "");

    for (const Ref<ui::Toggle>& toggle : {front, rear}) {
        if (!toggle) continue;
        const bool shown = !record || (toggle == front ? record->showFront : record->showRear);
        // Set silently, since a change report would run ChangeVisibility, which calls Refresh
        // again.
        toggle->SetOnSilently(shown);
        toggle->interactable = available;
    }
    if (number) number->interactable = available;
    if (region) region->interactable = available;
    for (const Ref<ui::Button>& button : countries) {
        if (button) button->interactable = available;
    }

    const std::string typedNumber = number ? number->Text() : "";
    const std::string typedRegion = region ? region->Text() : "";
    const auto quote = Shop::TryQuote(typedNumber, typedRegion, selectedCountry);
    bool installedMatch = false;
    if (installedCountry == selectedCountry) {
        // Two ways to match: the text exactly as typed, which also covers stock text that gets no
        // quote, or the quoted form, which may differ from what was typed. Either way the car
        // already wears this plate and it is not offered for sale.
        installedMatch =
            (typedNumber == installedNumberText && typedRegion == installedRegionText) ||
            (quote && quote->number == installedNumberText && quote->region == installedRegionText);
    }

    const CountryOption& option = OptionOf(selectedCountry);
    if (installedCountry == selectedCountry) {
        RefreshPreview(installedNumberText, installedRegionText);
    } else if (quote) {
        RefreshPreview(quote->number, quote->region);
    } else {
        RefreshPreview(option.sampleNumber, option.sampleRegion);
    }

    for (int i = 0; i < std::ssize(countryLabels); ++i) {
        Write(countryLabels[i], QrxUiLocalization::Text(CountryOptions[i].nameKey));
    }
    Write(regionCaption,
          QrxUiLocalization::Text(selectedCountry == Country::Armenia ? "plates.prefix"
                                                                      : "plates.region"));
    const std::int64_t coins =
        Garage::GarageVehicleAccess::Balance(UserDataService::Current().privateData);
    Write(balance, FormatNumber(coins, "N0"));
    Write(randomLabel,
          QrxUiLocalization::Text("plates.random") + "  ·  " + Price(Shop::RandomPrice));
    RefreshButtons(available, coins, quote, installedMatch);
}

// Suppose a random number costs 500, the quote is 2000 and the balance is 1000: the random button
// works, the buy button does not, the buy label still shows 2000 but in the plain text colour, and
// the status reports the missing funds.
void VehicleRegistrationPanel::RefreshButtons(bool available, std::int64_t coins,
                                              const std::optional<Shop::Quote>& quote,
                                              bool installedMatch) {
    // True only with a quote, which is why quote may be dereferenced behind it.
    const bool buyable = quote && !installedMatch;
    if (randomButton) randomButton->interactable = available && coins >= Shop::RandomPrice;
    if (buyButton) buyButton->interactable = available && buyable && coins >= quote->price;
    // Coloured by the state the button has just been given.
    if (buyLabel) {
        Write(buyLabel, !available       ? std::string()
                        : buyable        ? Price(quote->price)
                        : installedMatch ? QrxUiLocalization::Text("upgrades.installed")
                                         : QrxUiLocalization::Text("plates.incorrect"));
        const bool lit = buyButton && buyButton->interactable;
        buyLabel->color = lit ? TuningUiTheme::OnAccent : TuningUiTheme::Text;
    }
    // A balance below the random price is reported even when the typed plate is already installed.
    const bool short_ =
        available && (coins < Shop::RandomPrice || (buyable && coins < quote->price));
    Write(status, short_ ? QrxUiLocalization::Text("plates.funds") : std::string());
}

void VehicleRegistrationPanel::RefreshPreview(const std::string& shownNumber,
                                              const std::string& shownRegion) {
    // Face, fonts and layout are set only when the country changes. previewCountry is recorded
    // once a style is found, so a country without one is tried again at the next refresh.
    if (previewCountry != selectedCountry && styles) {
        if (const VehicleRegistrationStyles::Style* style = styles->Get(selectedCountry)) {
            previewCountry = selectedCountry;
            if (previewFace && style->face) {
                previewFace->SetTexture(style->face->GetTexture("_MainTex"));
            }
            const Vec2 centred =
                selectedCountry == Country::Russia ? Vec2(0.5f) : Vec2(0.5f, 0.55f);
            for (auto [label, layout] : {std::pair{installedNumber, &style->previewNumber},
                                         std::pair{installedRegion, &style->previewRegion}}) {
                if (!label) continue;
                layout->Apply(*label, style->font);
                // Comes after Apply, so that this centring has the last word over the style's
                // layout.
                label->align = centred;
            }
        }
    }
    std::string mainText, areaText;
    VehicleRegistrationStyles::FormatText(selectedCountry, shownNumber, shownRegion, mainText,
                                          areaText);
    Write(installedNumber, mainText);
    Write(installedRegion, areaText);
}

// A failed purchase leaves the inputs as typed, for the player to correct. After a success they
// take the stored record, because a random number was never in them and the shop may store another
// form of the typed text.
void VehicleRegistrationPanel::Purchase(bool random) {
    if (index < 0) return;
    const Shop::Result result = Shop::Buy(
        index, number ? number->Text() : "", region ? region->Text() : "", random,
        view ? view->StockNumber() : "", view ? view->StockRegion() : "", selectedCountry);
    if (result == Shop::Result::Purchased) {
        if (const auto record = Shop::Read(index)) {
            if (number) number->SetTextSilently(record->number);
            if (region) region->SetTextSilently(record->region);
        }
    }
    Refresh();
}

void VehicleRegistrationPanel::ChangeVisibility() {
    if (index < 0) return;
    // Both states are stored together, whichever toggle changed. A toggle that is not set counts
    // as shown, so its plate is not hidden for want of a control.
    Shop::SetVisibility(index, !front || front->IsOn(), !rear || rear->IsOn());
    Refresh();
}

}  // namespace Tarmavion

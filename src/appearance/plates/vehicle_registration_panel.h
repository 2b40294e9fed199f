/*
 * Holds the registration panel's scene references, its table of countries and the state that ties
 * it to one car. The references are public, to be filled from outside, and the controls among them
 * may be left unset. The chosen country is the panel's own until a purchase; the installed one is
 * read from the shop's record.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "appearance/plates/vehicle_registration_shop.h"
#include "appearance/plates/vehicle_registration_styles.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class VehicleRegistrationView;

/// The garage's registration screen: the player picks a country, types a number or draws a random
/// one, sees it priced on a live preview of the plate, buys it, and shows or hides either plate.
class VehicleRegistrationPanel final : public engine::Component,
                                       public QRX::Localization::IQrxLocalizationOwner {
public:
    using Country = VehicleRegistrationCountry;

    // The samples serve as input placeholders, and as preview text when a country that is not
    // installed is chosen and the typed text gets no quote.
    struct CountryOption {
        const char* nameKey;
        const char* sampleNumber;
        const char* sampleRegion;
    };
    // A new country needs an entry at the position of its enum value, and the array size raised
    // with it.
    static constexpr std::array<CountryOption, 4> CountryOptions{{
        {"plates.country.ru", "А123ВС", "77"},
        {"plates.country.az", "AB123", "10"},
        {"plates.country.am", "AB345", "12"},
        {"plates.country.kz", "123ABC", "01"},
    }};

    engine::Ref<engine::Object> categoryMenu;  ///< shown again when the panel closes
    engine::Ref<engine::ui::Button> back, randomButton, buyButton;
    engine::Ref<engine::ui::Toggle> front, rear;
    engine::Ref<engine::ui::InputField> number, region;
    engine::Ref<engine::ui::Label> installedNumber, installedRegion;  ///< over the preview
    engine::Ref<engine::ui::Label> balance, randomLabel, buyLabel, status;
    RegistrationStylesPtr styles;
    std::vector<engine::Ref<engine::ui::Button>> countries;  ///< by country
    // May be shorter than countries but not longer than CountryOptions, since Refresh looks up
    // both with one index.
    std::vector<engine::Ref<engine::ui::Label>> countryLabels;
    engine::Ref<engine::ui::Image> previewFace;
    engine::Ref<engine::ui::Label> regionCaption;

    void Close();
    void SelectCountry(Country country);
    void Purchase(bool random);
    void ChangeVisibility();
    void Refresh();

    int BoundIndex() const { return index; }
    Country SelectedCountry() const { return selectedCountry; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Bind(Traxvel_CarControllerV3* car);
    void SetCountryFields(const std::optional<VehicleRegistrationShop::Registration>& record);
    void RefreshPreview(const std::string& shownNumber, const std::string& shownRegion);
    void RefreshButtons(bool available, std::int64_t coins,
                        const std::optional<VehicleRegistrationShop::Quote>& quote,
                        bool installedMatch);

    engine::Ref<VehicleRegistrationView> view;
    // The car's place in the roster, under which the shop reads and stores its registration; -1
    // while no car is bound.
    int index = -1;
    Country selectedCountry = Country::Russia;
    // The country whose style the preview now wears; empty until a first style is applied.
    std::optional<Country> previewCountry;
    // The clicks stay connected from creation on, the notices only while the panel is enabled, so
    // they are kept apart.
    engine::Subscriptions clicks, notices;
};

}  // namespace Tarmavion

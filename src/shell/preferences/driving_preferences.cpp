/*
 * Ties two saved driving choices to the vehicle settings and to drop-downs. Static functions write
 * the stored choice into the settings ahead of a scene; once a component starts, it shows that
 * same choice and listens for the player's. The shared base writes the option texts in OnEnable
 * and again at each change of language. Stored numbers pass through StoredPreset or StoredScheme
 * before use, so an unknown one never reaches the simulation.
 */
#include "shell/preferences/driving_preferences.h"

#include "engine/ui/controls/drop_down.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::UserData::UserDataService;

namespace {

using Scheme = Traxvel_Settings::MobileController;

bool HasChoiceOfPresets() {
    const Traxvel_Settings* settings = Traxvel_Settings::Find();
    return settings && settings->txBehaviorTypes.size() > 1;
}

// Both callers ask HasChoiceOfPresets first, so the settings are known to exist here. Whatever is
// not the racing index counts as drift: a stored 1 stays 1, while 7 or -1 becomes 0.
int StoredPreset() {
    using Mode = DrivingModePreference;
    const int stored = UserDataService::GetLocalInt(
        Mode::PreferenceKey, Traxvel_Settings::Instance().behaviorSelectedIndex);
    return stored == Mode::RacingBehaviorIndex ? stored : Mode::DriftBehaviorIndex;
}

int StoredScheme() {
    const Traxvel_Settings* settings = Traxvel_Settings::Find();
    const int stored =
        UserDataService::GetLocalInt(MobileControllerPreference::PreferenceKey,
                                     settings ? static_cast<int>(settings->txMobileController) : 0);
    // Keeps the cast to Scheme within the enumeration: a negative number becomes 0, and one beyond
    // Joystick becomes Joystick.
    return Clamp(stored, 0, static_cast<int>(Scheme::Joystick));
}

void ApplyScheme(int option) {
    if (Traxvel_Settings::Find()) Traxvel::SetMobileController(static_cast<Scheme>(option));
}

}  // namespace

void DropDownPreference::Follow(const char* key, int option, void (*apply)(int)) {
    // The stored option is shown silently and applied, but not saved again. Only a later change
    // goes through the handler, which keeps the key's pointer: pass a string that outlives the
    // subscription.
    dropdown->SetValueSilently(option);
    apply(option);
    choices = dropdown->changed.Subscribe([key, apply](int chosen) {
        apply(chosen);
        UserDataService::SetLocalInt(key, chosen, true);
        UserDataService::SaveNow();
    });
}

void DropDownPreference::OnEnable() {
    if (!dropdown) dropdown = Owner().Get<ui::DropDown>();
    WriteLabels();
    languageChanges = QrxUiLocalization::LanguageChanged.Subscribe([this] { WriteLabels(); });
}

void DropDownPreference::WriteLabels() {
    if (!dropdown) return;
    std::vector<std::string> options;
    for (const char* key : phraseKeys) options.push_back(QrxUiLocalization::Text(key));
    dropdown->SetOptions(std::move(options));
}

void DrivingModePreference::ApplySavedBehaviorBeforeSceneLoad() {
    if (!HasChoiceOfPresets()) return;
    Traxvel_Settings& settings = Traxvel_Settings::Instance();
    settings.behaviorSelectedIndex = StoredPreset();
    settings.txOverrideBehavior = true;
}

void DrivingModePreference::OnStart() {
    if (!dropdown) return;
    if (HasChoiceOfPresets()) {
        Follow(PreferenceKey, StoredPreset(), Traxvel::SetBehavior);
    } else {
        dropdown->interactable = false;
    }
}

void MobileControllerPreference::ApplySavedControllerBeforeSceneLoad() {
    if (Traxvel_Settings* settings = Traxvel_Settings::Find()) {
        settings->txMobileController = static_cast<Scheme>(StoredScheme());
    }
}

void MobileControllerPreference::OnStart() {
    if (dropdown) Follow(PreferenceKey, StoredScheme(), ApplyScheme);
}

}  // namespace Tarmavion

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

void StoreChoice(const char* key, int value) {
    UserDataService::SetLocalInt(key, value, true);
    UserDataService::SaveNow();
}

bool HasChoiceOfPresets() {
    const Traxvel_Settings* settings = Traxvel_Settings::Find();
    return settings && settings->txBehaviorTypes.size() > 1;
}

int AsPreset(int value) {
    using Mode = DrivingModePreference;
    return value == Mode::RacingBehaviorIndex ? Mode::RacingBehaviorIndex
                                              : Mode::DriftBehaviorIndex;
}

int StoredPreset() {
    return AsPreset(UserDataService::GetLocalInt(
        DrivingModePreference::PreferenceKey, Traxvel_Settings::Instance().behaviorSelectedIndex));
}

Scheme AsScheme(int value) {
    return static_cast<Scheme>(Clamp(value, 0, static_cast<int>(Scheme::Joystick)));
}

Scheme StoredScheme() {
    const Traxvel_Settings* settings = Traxvel_Settings::Find();
    const int fallback = settings ? static_cast<int>(settings->txMobileController) : 0;
    return AsScheme(
        UserDataService::GetLocalInt(MobileControllerPreference::PreferenceKey, fallback));
}

void ApplyScheme(Scheme scheme) {
    if (Traxvel_Settings::Find()) Traxvel::SetMobileController(scheme);
}

}  // namespace

void DrivingModePreference::ApplySavedBehaviorBeforeSceneLoad() {
    if (!HasChoiceOfPresets()) return;
    Traxvel_Settings& settings = Traxvel_Settings::Instance();
    settings.behaviorSelectedIndex = StoredPreset();
    settings.txOverrideBehavior = true;
}

void DrivingModePreference::OnCreate() {
    if (!behaviorDropdown) behaviorDropdown = Owner().Get<ui::DropDown>();
    WriteLabels();
}

void DrivingModePreference::OnEnable() {
    WriteLabels();
    languageChanges = QrxUiLocalization::LanguageChanged.Subscribe([this] { WriteLabels(); });
}

void DrivingModePreference::OnStart() {
    if (!behaviorDropdown) return;
    if (!HasChoiceOfPresets()) {
        behaviorDropdown->interactable = false;
        return;
    }
    behaviorDropdown->SetValueSilently(StoredPreset());
    Traxvel::SetBehavior(StoredPreset());
    choices = behaviorDropdown->changed.Subscribe([](int option) {
        Traxvel::SetBehavior(AsPreset(option));
        StoreChoice(PreferenceKey, AsPreset(option));
    });
}

void DrivingModePreference::WriteLabels() {
    if (!behaviorDropdown) return;
    behaviorDropdown->SetOptions(
        {QrxUiLocalization::Text("Drift"), QrxUiLocalization::Text("Racing")});
}

void MobileControllerPreference::ApplySavedControllerBeforeSceneLoad() {
    if (Traxvel_Settings* settings = Traxvel_Settings::Find()) {
        settings->txMobileController = StoredScheme();
    }
}

void MobileControllerPreference::OnCreate() {
    if (!controllerDropdown) controllerDropdown = Owner().Get<ui::DropDown>();
    WriteLabels();
}

void MobileControllerPreference::OnEnable() {
    WriteLabels();
    languageChanges = QrxUiLocalization::LanguageChanged.Subscribe([this] { WriteLabels(); });
}

void MobileControllerPreference::OnStart() {
    if (!controllerDropdown) return;
    controllerDropdown->SetValueSilently(static_cast<int>(StoredScheme()));
    ApplyScheme(StoredScheme());
    choices = controllerDropdown->changed.Subscribe([](int option) {
        ApplyScheme(AsScheme(option));
        StoreChoice(PreferenceKey, static_cast<int>(AsScheme(option)));
    });
}

void MobileControllerPreference::WriteLabels() {
    if (!controllerDropdown) return;
    std::vector<std::string> options;
    for (const char* key : ControllerPhraseKeys) options.push_back(QrxUiLocalization::Text(key));
    controllerDropdown->SetOptions(std::move(options));
}

}  // namespace Tarmavion

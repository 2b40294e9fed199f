/*
 * Ties toggles, buttons and state labels to a preference reached through the getter, setter and
 * signal given to the constructor. A click or a flipped toggle only calls the setter; the controls
 * are redrawn by Refresh when the preference's signal is raised, so a change made elsewhere shows
 * here as well.
 */
#include "shell/settings/settings_switches.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/settings/settings_panel.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace Tarmavion {

void PreferenceToggle::OnEnable() {
    if (!toggle) toggle = Owner().Get<ui::Toggle>();
    if (toggle) subscriptions += toggle->changed.Subscribe(set);
    subscriptions += changed.Subscribe([this](bool on) { Refresh(on); });
    subscriptions += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(get()); });
    Refresh(get());
}

void PreferenceToggle::Refresh(bool on) {
    // Set silently, because raising the toggle's own signal here would send the value back to the
    // setter.
    if (toggle) toggle->SetOnSilently(on);
    if (!stateLabel) return;
    stateLabel->SetText(QrxUiLocalization::Text(on ? "settings.on" : "settings.off"));
    stateLabel->color = on ? Color{1.0f, 0.68f, 0.06f} : Color{0.63f, 0.66f, 0.70f};
}

void DriverBodyVisibilityToggle::OnEnable() {
    PreferenceToggle::OnEnable();
    if (showButton)
        subscriptions += showButton->clicked.Subscribe(SettingsPanelActions::ShowDriverBody);
    if (hideButton)
        subscriptions += hideButton->clicked.Subscribe(SettingsPanelActions::HideDriverBody);
}

// The base calls this override from its own OnEnable too, so the indicators are right before the
// first click.
void DriverBodyVisibilityToggle::Refresh(bool on) {
    PreferenceToggle::Refresh(on);
    if (onIndicator) onIndicator->SetActive(on);
    if (offIndicator) offIndicator->SetActive(!on);
}

}  // namespace Tarmavion

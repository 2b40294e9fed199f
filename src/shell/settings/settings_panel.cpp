/*
 * Opens and closes the settings in place of what they cover, switches between their two tabs and
 * applies the choices of their buttons. A click on the backdrop raises CloseRequested, the host
 * hears it, and CloseSettings hides the panel and brings the covered screen back. PaintChoice
 * gives the tabs here and the rows of settings buttons the same look for chosen and not chosen.
 */
#include "shell/settings/settings_panel.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/preferences/switch_preferences.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace Tarmavion {

void PaintChoice(ui::Button* button, ui::Label* label, bool selected) {
    if (label) label->color = selected ? Color{0.08f, 0.09f, 0.11f} : Colors::White;
    if (!button) return;
    const Color paint = selected ? Color{1.0f, 0.68f, 0.06f} : Color{0.22f, 0.23f, 0.26f};
    // The selected state shares the resting colour, so only the argument decides whether a button
    // looks chosen.
    button->colors.normal = button->colors.selected = paint;
    button->colors.highlighted = paint * 1.15f;
    button->colors.pressed = paint * 0.82f;
}

// The press must have hit the backdrop itself as well as the click, so a press that begins on the
// content and slides off it does not close the settings.
void ReusableSettingsPanel::OnPointerClick(ui::PointerEvent& event) {
    if (event.IsPrimary() && !event.dragging && pressedHere && event.hit == &Owner())
        RequestClose();
}

void SettingsPanelHost::Listen() {
    if (settingsPanel)
        closeRequests = settingsPanel->CloseRequested.Subscribe([this] { CloseSettings(); });
}

void SettingsPanelHost::OpenSettings() {
    if (!settingsPanel) return;
    // Subscribes here too, in case the panel was assigned after OnEnable. With no subscriber,
    // RequestClose would only hide the panel and what it covered would stay hidden.
    Listen();
    ShowCovered(false);
    settingsPanel->Show();
}

void SettingsPanelHost::CloseSettings() {
    // Hides the panel directly, because RequestClose would raise the signal that leads back here.
    if (settingsPanel) settingsPanel->Hide();
    ShowCovered(true);
}

void SettingsPanelHost::ShowCovered(bool shown) {
    if (windowToHide) {
        windowToHide->SetOn(shown);
    } else if (contentToHide) {
        contentToHide->SetActive(shown);
    }
}

void SettingsControlsWindow::OnEnable() {
    clicks += mainTab->clicked.Subscribe([this] { Close(); });
    clicks += controlsTab->clicked.Subscribe([this] { Open(); });
    // The window starts on the general tab each time it is enabled, whichever tab was open before.
    Show(0);
}

void SettingsControlsWindow::Show(int tab) {
    mainPage->SetActive(tab == 0);
    controlsPage->SetActive(tab == 1);
    PaintChoice(mainTab.Get(), mainTab->Owner().GetInChildren<ui::Label>(), tab == 0);
    PaintChoice(controlsTab.Get(), controlsTab->Owner().GetInChildren<ui::Label>(), tab == 1);
}

void SettingsPanelActions::SetDriverBodyVisible(bool visible) {
    DriverBodyVisibility::Set(visible);
}
void SettingsPanelActions::ToggleDriverBody() {
    DriverBodyVisibility::Toggle();
}
void SettingsPanelActions::SetEnglish() {
    QrxUiLocalization::SetLanguage("English");
}
void SettingsPanelActions::SetRussian() {
    QrxUiLocalization::SetLanguage("Russian");
}
void SettingsPanelActions::SetTurkish() {
    QrxUiLocalization::SetLanguage("Turkish");
}
void SettingsPanelActions::SetAzerbaijani() {
    QrxUiLocalization::SetLanguage("Azerbaijan");
}

}  // namespace Tarmavion

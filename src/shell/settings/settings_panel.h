#pragma once

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer/pointer_event.h"
#include "engine/ui/ui_fwd.h"
#include "engine/ui/window.h"

namespace Tarmavion {

/// Paints a button of a settings row, and its label, as chosen or not. Either may be null.
void PaintChoice(engine::ui::Button* button, engine::ui::Label* label, bool selected);

/// The settings' backdrop: a click on it, beside the content, asks to close.
class ReusableSettingsPanel final : public engine::Component, public engine::ui::PressHandler {
public:
    engine::Ref<engine::ui::Button> closeButton;
    engine::Signal<> CloseRequested;

    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    /// Hides the panel itself when nobody listens.
    void RequestClose() { CloseRequested.HasSubscribers() ? CloseRequested.Raise() : Hide(); }

private:
    void OnPointerDown(engine::ui::PointerEvent& event) override {
        pressedHere = event.hit == &Owner();
    }
    void OnPointerClick(engine::ui::PointerEvent& event) override;

    bool pressedHere = false;
};

/// Swaps the settings in for what they cover, and back.
class SettingsPanelHost final : public engine::Component {
public:
    engine::Ref<ReusableSettingsPanel> settingsPanel;
    engine::Ref<engine::Object> contentToHide;
    engine::Ref<engine::ui::Window> windowToHide;  ///< comes before `contentToHide`

    void OpenSettings();
    void CloseSettings();

private:
    void OnEnable() override { Listen(); }
    void OnDisable() override { closeRequests.Reset(); }
    void Listen();
    void ShowCovered(bool shown);

    engine::Subscription closeRequests;
};

/// The two tabs of the settings: general, and the controls.
class SettingsControlsWindow final : public engine::Component {
public:
    engine::Ref<engine::Object> mainPage, controlsPage;
    engine::Ref<engine::ui::Button> mainTab, controlsTab;

    void Open() { Show(1); }
    void Close() { Show(0); }

private:
    void OnEnable() override;
    void OnDisable() override { clicks.Clear(); }
    void Show(int tab);

    engine::Subscriptions clicks;
};

/// Actions for the buttons of a settings screen.
namespace SettingsPanelActions {
void SetDriverBodyVisible(bool visible);
inline void ShowDriverBody() {
    SetDriverBodyVisible(true);
}
inline void HideDriverBody() {
    SetDriverBodyVisible(false);
}
void ToggleDriverBody();
void SetEnglish();
void SetRussian();
void SetTurkish();
void SetAzerbaijani();
}  // namespace SettingsPanelActions

}  // namespace Tarmavion

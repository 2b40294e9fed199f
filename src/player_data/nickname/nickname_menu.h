#pragma once

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace QRX::Menu {

/// Asks for a nickname on the first visit to the main menu, and again at the profile button.
/// It sits on the menu's root, and finds the panel and the button below it by their names.
class NicknameProfileMenuController final : public engine::Component {
public:
    /// What the layout shows until the panel opens; the phrase table knows it as "NicknameHint".
    static constexpr const char* DefaultHint = "3–16 CHARACTERS  •  LETTERS AND NUMBERS";

    void OpenMenu();
    void CloseMenu();
    /// Stores what was typed and closes the panel, or shows why it is refused.
    void ConfirmNickname();

private:
    void OnCreate() override;
    void OnStart() override;

    bool ResolveUi();
    void ShowMainMenu();
    void ResetFeedback();

    engine::Ref<engine::Object> menuRoot;
    engine::Ref<engine::Object> mainMenuRoot;
    engine::Ref<engine::ui::Button> profileButton;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::InputField> nicknameInput;
    engine::Ref<engine::ui::Label> feedbackText;
    engine::Color defaultFeedbackColor;
    bool initialized = false;
    engine::Subscriptions listeners;
};

}  // namespace QRX::Menu

/*
 * Runs the nickname panel that lies over the main menu. OnCreate finds the widgets and connects
 * them, and OnStart then fills the field and opens the panel unless a nickname is already saved.
 * Confirming hands the typed text to PlayerProfileService, which alone decides whether it is
 * accepted; the panel closes on a valid result and otherwise stays open with the reason. The
 * widget references can be null when the lookup fails, so the public methods do nothing until
 * `initialized` is true.
 */
#include "player_data/nickname/nickname_menu.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/nickname/player_profile_service.h"

namespace QRX::Menu {

using namespace engine;
using Localization::QrxUiLocalization;
using UserData::PlayerProfileService;

namespace {

constexpr Color RefusalColor{1.0f, 0.36f, 0.31f};

template <class Wanted>
Wanted* ComponentAt(const Object& parent, std::string_view path) {
    // A missing object and a missing component both give null, so ResolveUi can test for either
    // with one check.
    const Object* object = parent.Find(path);
    return object ? object->Get<Wanted>() : nullptr;
}

}  // namespace

void NicknameProfileMenuController::OpenMenu() {
    if (!initialized) return;
    // Without a saved nickname this is the suggestion, which the player can accept simply by
    // confirming.
    nicknameInput->SetTextSilently(PlayerProfileService::Nickname());
    ResetFeedback();
    menuRoot->SetActive(true);
    menuRoot->SetSiblingIndex(std::numeric_limits<int>::max());
}

void NicknameProfileMenuController::CloseMenu() {
    if (!initialized) return;
    nicknameInput->EndEditing();
    menuRoot->SetActive(false);
    ShowMainMenu();
}

void NicknameProfileMenuController::ConfirmNickname() {
    if (!initialized) return;
    const auto result = PlayerProfileService::TrySetNickname(nicknameInput->Text());
    if (!result.isValid) {
        // The English error message is itself the key for the translation. The typed text stays in
        // the field to be corrected.
        feedbackText->SetText(QrxUiLocalization::TranslateKnown(result.errorMessage));
        feedbackText->color = RefusalColor;
        return;
    }
    nicknameInput->SetTextSilently(result.normalizedNickname);
    ResetFeedback();
    CloseMenu();
}

void NicknameProfileMenuController::OnCreate() {
    initialized = ResolveUi();
    if (!initialized) {
        LogError("Nickname profile UI is missing one or more required objects.");
        SetEnabled(false);
        return;
    }
    // Has to be read before a refusal recolours the label, because ResetFeedback goes back to this
    // colour.
    defaultFeedbackColor = feedbackText->color;
    listeners += profileButton->clicked.Subscribe([this] { OpenMenu(); });
    listeners += confirmButton->clicked.Subscribe([this] { ConfirmNickname(); });
    listeners +=
        nicknameInput->submitted.Subscribe([this](const std::string&) { ConfirmNickname(); });
}

void NicknameProfileMenuController::OnStart() {
    if (!initialized) return;
    nicknameInput->SetTextSilently(PlayerProfileService::EnsureNickname());
    ShowMainMenu();
    // A suggestion does not count as saved, so the panel opens at each start until a nickname has
    // been stored.
    if (PlayerProfileService::HasSavedNickname()) {
        CloseMenu();
    } else {
        OpenMenu();
    }
}

bool NicknameProfileMenuController::ResolveUi() {
    menuRoot = Owner().Find("ProfileMenu_Nickname");
    mainMenuRoot = Owner().Find("Menu");
    // Both roots are dereferenced below, so they are checked before the widgets are looked up.
    if (!menuRoot || !mainMenuRoot) return false;

    profileButton = ComponentAt<ui::Button>(*mainMenuRoot, "Profile");
    confirmButton = ComponentAt<ui::Button>(*menuRoot, "MidPanel/NicknamePanel_ConfirmButton");
    nicknameInput =
        ComponentAt<ui::InputField>(*menuRoot, "MidPanel/NicknamePanel_Field/InputField_Name");
    feedbackText =
        ComponentAt<ui::Label>(*menuRoot, "MidPanel/NicknamePanel_Field/NicknamePanel_Helper");
    return profileButton && confirmButton && nicknameInput && feedbackText;
}

void NicknameProfileMenuController::ShowMainMenu() {
    mainMenuRoot->SetActive(true);
}

void NicknameProfileMenuController::ResetFeedback() {
    feedbackText->SetText(QrxUiLocalization::Text("NicknameHint"));
    feedbackText->color = defaultFeedbackColor;
}

}  // namespace QRX::Menu

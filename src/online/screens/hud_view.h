#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "online/session/session.h"

namespace QRX::Multiplayer {

/// The in-room overlay: the room code with the player's ping, how many are in the room, a way
/// out, and for the creator of a custom room a panel that moves the whole room to another map.
/// The room code is a player's word, so this writes its own labels.
class QrxMultiplayerHudView final : public engine::Component,
                                    public Localization::IQrxLocalizationOwner {
public:
    static constexpr std::string_view Resource = "UI/QrxMultiplayerHud";
    static constexpr float DiagnosticsRefreshSeconds = 0.05f;
    static constexpr int MinimumSortOrder = 245;

    engine::Ref<engine::ui::Label> lobbyNameText, playerCountText;
    engine::Ref<engine::Object> diagnosticsPanel;
    engine::Ref<engine::ui::Label> diagnosticsText;
    engine::Ref<engine::ui::Label> leaveLabel, adminButtonLabel;
    engine::Ref<engine::Object> adminButton;  ///< shown to the custom room's creator alone
    engine::Ref<engine::Object> adminPanel;
    /// Shown once online play in the room has ended: why, and the way back to the menu.
    engine::Ref<engine::Object> noticePanel;
    engine::Ref<engine::ui::Label> noticeText, noticeButtonLabel;
    engine::Ref<engine::ui::Label> adminTitle, mapLabel, mapValueText, switchMapLabel,
        closeAdminLabel;

    // Bound to the buttons.
    void LeaveSession();
    void OpenAdmin();
    void CloseAdmin();
    void SelectPreviousMap();
    void SelectNextMap();
    void SwitchMap();

    /// Fades the overlay out and lets touches through it, for a full-screen panel of the game
    /// that sits under the overlay's sort order; false brings it back as it was.
    void StepAside(bool aside);

    int SelectedMapIndex() const { return selectedMapIndex; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void PrepareForTouch();
    void RefreshLanguage();
    void RefreshText();
    void RefreshAdmin();
    void RefreshNotice();
    int CurrentMapIndex() const;
    int AuthoredMapCount() const;

    engine::Ref<QrxMultiplayerSession> session;
    std::string statusBuilder;
    std::string lastErrorText;
    int selectedMapIndex = 0;
    float nextDiagnosticsUpdate = 0;
    bool sessionEventsBound = false;
    engine::Subscriptions sessionEvents;
    engine::Subscription languageChanged;
};

}  // namespace QRX::Multiplayer

#pragma once

#include <span>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "online/session/session.h"

namespace QRX::Multiplayer {

/// Binds a plain set of buttons, fields and labels to the session, for any screen that lays out
/// those controls: the online menu's actions without its room rows and busy delay. Every control
/// is optional. Room codes are players' words, so it writes its own labels.
class QrxMultiplayerUIAdapter final : public engine::Component,
                                      public Localization::IQrxLocalizationOwner {
public:
    static constexpr int ListedRooms = 24;

    engine::Ref<engine::ui::Button> playAutoButton, createRoomButton, joinRoomButton, leaveButton,
        refreshRoomsButton, cancelButton;
    engine::Ref<engine::ui::InputField> roomCodeInput, passwordInput;
    engine::Ref<engine::ui::Toggle> unlistedToggle;
    engine::Ref<engine::ui::Label> currentRoomText, onlineCountText, statusText, roomsOnlineText;

    void PlayOnlineAuto();
    void CreateRoomFromInputs();
    void JoinRoomFromInputs();
    void LeaveRoom();
    void RefreshRoomsOnline();
    void Cancel();

private:
    void OnEnable() override;
    void OnDisable() override;

    QrxMultiplayerSession& Session();
    void RedrawAll();
    void RedrawState(MultiplayerSessionState state);
    void RedrawRoom();
    void RedrawCount();
    void RedrawError(const std::string& message);
    void RedrawRooms(std::span<const RoomSummary> rooms);

    engine::Ref<QrxMultiplayerSession> session;
    std::string roomsBuilder;
    engine::Subscriptions notices, clicks;
};

}  // namespace QRX::Multiplayer

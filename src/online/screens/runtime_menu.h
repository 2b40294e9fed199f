#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui_fwd.h"
#include "online/session/session.h"

namespace engine {
class Template;
}

namespace QRX::Multiplayer {

class QrxMultiplayerRoomRow;

/// The main menu's online panel: quick play, a room browser that keeps itself fresh while shown,
/// and a form to create or join a room by code. It keeps no online state: it forwards the
/// player's actions to the session and mirrors its state, rooms and errors.
class QrxMultiplayerRuntimeMenu final : public engine::Component {
public:
    static constexpr int DefaultRoomPlayers = 8;
    static constexpr std::string_view RowResource = "UI/QrxMultiplayerRoomRow";

    engine::Ref<engine::Object> overlay;
    engine::Ref<engine::ui::Label> statusText, emptyRoomsText;
    engine::Ref<engine::ui::InputField> roomInput, passwordInput;
    engine::Ref<engine::ui::Toggle> privateToggle;
    engine::Ref<engine::ui::Slider> playersSlider;  ///< optional
    engine::Ref<engine::ui::Label> playersLabel;    ///< optional
    engine::Ref<engine::Object> roomSpawnParent;
    /// Its root carries a `QrxMultiplayerRoomRow`; the shared one when unset.
    std::shared_ptr<const engine::Template> roomRowTemplate;

    // Bound to the buttons.
    void OpenMenu();
    void CloseMenu();
    void QuickPlay();
    void RefreshRooms();
    void CreateRoom();
    void JoinRoom();

    bool IsBusyFeedbackVisible() const { return busyFeedbackVisible; }
    std::span<const engine::Ref<engine::ui::Button>> ActionButtons() const { return actionButtons; }
    std::span<const engine::Ref<QrxMultiplayerRoomRow>> RoomRows() const { return roomRows; }

    static bool IsBusy(MultiplayerSessionState state);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void FindCaptions();
    void CollectActionButtons();
    void SetUpPlayersSlider();
    void RefreshLanguage();
    void HandleStateChanged(MultiplayerSessionState state);
    void ApplyState(MultiplayerSessionState state, bool busy);
    void HandleError(const std::string& message);
    void HandleRoomsUpdated(std::span<const RoomSummary> rooms);
    void SelectRoom(QrxMultiplayerRoomRow& row);
    bool CanStartAction() const;
    bool OverlayShown() const;
    void RefreshPlayersLimit();
    void WritePlayersLabel();
    void StopBusyFeedback();
    engine::Routine ShowBusyAfterDelay();
    engine::Routine RefreshWhileShown();
    QrxMultiplayerRoomRow* RowAt(int index);
    void SetStatus(const std::string& text);

    std::vector<engine::Ref<engine::ui::Button>> actionButtons;
    std::vector<engine::Ref<QrxMultiplayerRoomRow>> roomRows;
    engine::Ref<QrxMultiplayerSession> session;
    engine::Ref<engine::ui::Label> titleText, roomLabel, passwordLabel, privateLabel, quickLabel,
        refreshLabel, createLabel, joinLabel, backLabel;
    int shownPlayers = -1;
    engine::RoutineHandle refreshRoutine, busyFeedbackRoutine;
    static constexpr double busyFeedbackDelay = 1.0;
    bool busyFeedbackVisible = false;
    bool switchedOff = false;
    engine::Subscriptions subscriptions;
};

}  // namespace QRX::Multiplayer

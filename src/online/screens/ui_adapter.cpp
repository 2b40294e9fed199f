/*
 * Wires whichever controls a screen supplies to the multiplayer session. Clicks go out as session
 * calls that return nothing here; results come back through the session's signals, whose handlers
 * rewrite the labels. OnEnable makes the subscriptions and then draws everything once, and
 * OnDisable drops them. The redraw methods can be repeated freely, which is how a language change
 * is handled.
 */
#include "online/screens/ui_adapter.h"

#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "online/screens/multiplayer_localization.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;

namespace {

// An unset label is skipped, and equal text is not set again, so a repeated redraw leaves the
// label untouched.
void Write(const Ref<ui::Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

// A missing field reads the same as one left blank.
std::string TextOf(const Ref<ui::InputField>& field) {
    return field ? field->Text() : std::string();
}

}  // namespace

// Looked up on first use and again whenever the reference is empty, so a button action can come
// before any redraw.
QrxMultiplayerSession& QrxMultiplayerUIAdapter::Session() {
    if (!session) session = QrxMultiplayerSession::EnsureExists();
    return *session;
}

void QrxMultiplayerUIAdapter::OnEnable() {
    roomsBuilder.reserve(512);
    // Cleared on each enable, so that a room code may hold letters as well.
    if (roomCodeInput) roomCodeInput->digitsOnly = false;
    QrxMultiplayerSession& room = Session();
    // Subscribes one member function per button and skips the buttons a screen leaves out.
    const auto connect = [this](const Ref<ui::Button>& button,
                                void (QrxMultiplayerUIAdapter::*action)()) {
        if (button) clicks += button->clicked.Subscribe([this, action] { (this->*action)(); });
    };
    connect(playAutoButton, &QrxMultiplayerUIAdapter::PlayOnlineAuto);
    connect(createRoomButton, &QrxMultiplayerUIAdapter::CreateRoomFromInputs);
    connect(joinRoomButton, &QrxMultiplayerUIAdapter::JoinRoomFromInputs);
    connect(leaveButton, &QrxMultiplayerUIAdapter::LeaveRoom);
    connect(refreshRoomsButton, &QrxMultiplayerUIAdapter::RefreshRoomsOnline);
    connect(cancelButton, &QrxMultiplayerUIAdapter::Cancel);

    // These handlers capture this, so they must not outlive the enabled period; OnDisable clears
    // them.
    notices +=
        room.StateChanged.Subscribe([this](MultiplayerSessionState state) { RedrawState(state); });
    // The signal's own value is ignored: RedrawRoom asks the session, so RedrawAll can use it too.
    notices += room.RoomChanged.Subscribe([this](const std::string&) { RedrawRoom(); });
    notices += room.RemotePlayerCountChanged.Subscribe([this](int) { RedrawCount(); });
    notices +=
        room.ErrorReceived.Subscribe([this](const std::string& error) { RedrawError(error); });
    notices += room.RoomsUpdated.Subscribe(
        [this](std::span<const RoomSummary> rooms) { RedrawRooms(rooms); });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { RedrawAll(); });
    // Nothing is heard while disabled, so the labels are brought up to date here.
    RedrawAll();
}

// Without this, each enable would add a second set of handlers and one click would act twice.
void QrxMultiplayerUIAdapter::OnDisable() {
    clicks.Clear();
    notices.Clear();
}

void QrxMultiplayerUIAdapter::PlayOnlineAuto() {
    Session().QuickPlay();
}

void QrxMultiplayerUIAdapter::CreateRoomFromInputs() {
    // With no toggle the room is created as listed.
    Session().CreateRoom(TextOf(roomCodeInput), TextOf(passwordInput),
                         unlistedToggle && unlistedToggle->IsOn());
}

void QrxMultiplayerUIAdapter::JoinRoomFromInputs() {
    Session().JoinExact(TextOf(roomCodeInput), TextOf(passwordInput));
}

void QrxMultiplayerUIAdapter::LeaveRoom() {
    Session().Leave();
}

void QrxMultiplayerUIAdapter::RefreshRoomsOnline() {
    Session().ListRooms();
}

void QrxMultiplayerUIAdapter::Cancel() {
    Session().CancelCurrentOperation();
}

void QrxMultiplayerUIAdapter::RedrawAll() {
    QrxMultiplayerSession& room = Session();
    RedrawState(room.State());
    RedrawRoom();
    RedrawCount();
    RedrawRooms(room.Rooms());
}

void QrxMultiplayerUIAdapter::RedrawState(MultiplayerSessionState state) {
    Write(statusText, QrxMultiplayerLocalization::State(state));
    using enum MultiplayerSessionState;
    // In any other state the three ways into a room are greyed out. Leave, refresh and cancel are
    // not touched, so an operation under way can still be cancelled.
    const bool free = state == Offline || state == Browsing || state == Online ||
                      state == Reconnecting || state == Error;
    for (const Ref<ui::Button>& button : {playAutoButton, createRoomButton, joinRoomButton}) {
        if (button) button->interactable = free;
    }
}

void QrxMultiplayerUIAdapter::RedrawRoom() {
    const std::string& room = Session().CurrentRoom();
    Write(currentRoomText, room.empty() ? std::string("-") : room);
}

void QrxMultiplayerUIAdapter::RedrawCount() {
    QrxMultiplayerSession& room = Session();
    // The session counts remote players, so one is added for the local player: 3 remotes in a room
    // for 8 read "4/8".
    Write(onlineCountText, std::to_string(room.RemotePlayerCount() + 1) + "/" +
                               std::to_string(room.CurrentRoomCapacity()));
}

// Shares the status label with RedrawState, so the later of the two is what the player sees.
void QrxMultiplayerUIAdapter::RedrawError(const std::string& message) {
    Write(statusText, message.empty()
                          ? QrxUiLocalization::Text("MultiplayerError")
                          : QrxUiLocalization::TranslateKnown(message, "MultiplayerError"));
}

// Writes one line per room, such as "ABC  2/8" plus the locked word if it applies. With 30 rooms
// the first 24 are shown.
void QrxMultiplayerUIAdapter::RedrawRooms(std::span<const RoomSummary> rooms) {
    roomsBuilder.clear();
    const int shown = std::min<int>(ListedRooms, static_cast<int>(rooms.size()));
    for (int i = 0; i < shown; ++i) {
        const RoomSummary& room = rooms[i];
        // The break goes before each line but the first, so the text has no trailing newline.
        if (!roomsBuilder.empty()) roomsBuilder += '\n';
        roomsBuilder += room.Code;
        roomsBuilder += "  ";
        roomsBuilder += std::to_string(room.PlayerCount);
        roomsBuilder += '/';
        roomsBuilder += std::to_string(room.Capacity);
        if (room.IsLocked) {
            roomsBuilder += "  ";
            roomsBuilder += QrxMultiplayerLocalization::Text("Locked");
        }
    }
    Write(roomsOnlineText, roomsBuilder.empty() ? std::string("-") : roomsBuilder);
}

}  // namespace QRX::Multiplayer

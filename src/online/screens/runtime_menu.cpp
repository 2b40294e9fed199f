/*
 * Runs the online menu: it turns button presses into session calls and shows the session's state,
 * errors and room list. `OnCreate` checks the scene's references and switches the menu off for
 * good if one is missing, so the later methods use the required ones without asking. While the
 * menu is open a routine asks for the room list at intervals, and a second one delays the busy
 * look so that short operations do not make the buttons flicker. Room rows are made on demand and
 * kept for reuse.
 */
#include "online/screens/runtime_menu.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/pointer/pointers.h"
#include "engine/ui/text/label.h"
#include "localization/localizer.h"
#include "localization/ui_localization.h"
#include "online/screens/multiplayer_localization.h"
#include "online/screens/room_row.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;
using Phrases = QrxMultiplayerLocalization;

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// label and `CreateRoom` both use it, so the number shown is the number sent.
int RoundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

ui::Label* LabelAt(const Object& below, std::string_view path) {
    const Object* found = below.Find(path);
    return found ? found->Get<ui::Label>() : nullptr;
}

void Write(const Ref<ui::Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

}  // namespace

// The states in which an operation is under way; they hold back new actions and can bring up the
// busy look.
bool QrxMultiplayerRuntimeMenu::IsBusy(MultiplayerSessionState state) {
    using enum MultiplayerSessionState;
    return state == Configuring || state == Authenticating || state == Joining ||
           state == LoadingScene || state == Reconnecting || state == Leaving;
}

void QrxMultiplayerRuntimeMenu::OnCreate() {
    session = QrxMultiplayerSession::EnsureExists();
    Phrases::EnsureRegistered();
    // The flag is needed beside disabling: it stops `OnEnable` from subscribing a half-built menu
    // if the component is enabled again.
    const auto switchOff = [this] {
        switchedOff = true;
        SetEnabled(false);
    };
    if (!session->Config().OnlineEnabled) {
        if (overlay) overlay->SetActive(false);
        return switchOff();
    }
    FindCaptions();
    if (!overlay || !statusText || !emptyRoomsText || !roomInput || !passwordInput ||
        !privateToggle || !roomSpawnParent) {
        LogError(
            "QRX Online Menu UI has missing scene references. Rebuild or reconnect the "
            "serialized menu hierarchy.");
        return switchOff();
    }
    if (!roomRowTemplate) roomRowTemplate = Resources::Load<Template>(RowResource);
    if (!roomRowTemplate) {
        LogError("The room-row template '{}' is missing from the application resources.",
                 RowResource);
        return switchOff();
    }
    // The steps from here on rely on the checks above: the overlay and the input are used without
    // a null test.
    CollectActionButtons();
    SetUpPlayersSlider();
    roomInput->digitsOnly = false;
    overlay->SetActive(false);
}

// Captions are found by their path in the hierarchy, so renaming an object there leaves its
// caption unset, and `Write` then passes over it.
void QrxMultiplayerRuntimeMenu::FindCaptions() {
    if (!overlay) return;
    const Object& root = *overlay;
    titleText = LabelAt(root, "Text");
    roomLabel = LabelAt(root, "Image/LeftPanel/RoomName/Text");
    passwordLabel = LabelAt(root, "Image/LeftPanel/Password/Text");
    privateLabel = LabelAt(root, "Image/LeftPanel/Private Toggle/Text");
    quickLabel = LabelAt(root, "Image/RightPanel/QUICK PLAY/Text");
    refreshLabel = LabelAt(root, "Image/RightPanel/REFRESH/Text");
    createLabel = LabelAt(root, "Image/LeftPanel/CREATE ROOM/Text");
    joinLabel = LabelAt(root, "Image/LeftPanel/JOIN BY CODE/Text");
    backLabel = LabelAt(root, "Image/BACK/Text");
}

// Picks buttons by the operation they are bound to, not by name. The back button is not among the
// four operations, so a busy state does not lock the player in the menu.
void QrxMultiplayerRuntimeMenu::CollectActionButtons() {
    actionButtons.clear();
    actionButtons.reserve(8);
    for (ui::Button* button : overlay->GetAllInChildren<ui::Button>(Inactive::Include)) {
        for (const char* operation : {"QuickPlay", "RefreshRooms", "CreateRoom", "JoinRoom"}) {
            if (button->IsBoundTo(*this, operation)) {
                actionButtons.emplace_back(*button);
                break;
            }
        }
    }
}

void QrxMultiplayerRuntimeMenu::SetUpPlayersSlider() {
    if (!playersSlider) return;
    const int capacity = session->CustomRoomCapacity();
    playersSlider->SetWholeNumbers(true);
    playersSlider->SetRange(2.0f, static_cast<float>(capacity));
    // The default is cut to the capacity, and set silently so that no change handler runs during
    // setup.
    playersSlider->SetValueSilently(static_cast<float>(std::min(capacity, DefaultRoomPlayers)));
}

void QrxMultiplayerRuntimeMenu::OnEnable() {
    if (switchedOff) return;
    if (playersSlider) {
        subscriptions += playersSlider->changed.Subscribe([this](float) { WritePlayersLabel(); });
    }
    subscriptions += session->StateChanged.Subscribe(
        [this](MultiplayerSessionState state) { HandleStateChanged(state); });
    subscriptions += session->RoomsUpdated.Subscribe(
        [this](std::span<const RoomSummary> rooms) { HandleRoomsUpdated(rooms); });
    subscriptions +=
        session->ErrorReceived.Subscribe([this](const std::string& error) { HandleError(error); });
    subscriptions += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    RefreshLanguage();
    // The state may have changed while the menu was disabled, so it is applied once by hand after
    // subscribing.
    HandleStateChanged(session->State());
}

void QrxMultiplayerRuntimeMenu::OnDisable() {
    StopBusyFeedback();
    refreshRoutine.Stop();
    subscriptions.Clear();
}

void QrxMultiplayerRuntimeMenu::RefreshLanguage() {
    Write(titleText, Phrases::Text("Online"));
    Write(quickLabel, Phrases::Text("Quick"));
    Write(refreshLabel, Phrases::Text("Refresh"));
    Write(createLabel, Phrases::Text("Create"));
    Write(joinLabel, Phrases::Text("Join"));
    Write(backLabel, Phrases::Text("Back"));
    Write(roomLabel, Phrases::Text("Room"));
    Write(passwordLabel, Phrases::Text("Password"));
    Write(privateLabel, Phrases::Text("Private"));
    // No player count equals -1, so the label is rewritten even though only the language, and not
    // the number, has changed.
    shownPlayers = -1;
    WritePlayersLabel();
    Write(emptyRoomsText, Phrases::Text("Empty"));
    if (!session) return;
    ApplyState(session->State(), busyFeedbackVisible);
    HandleRoomsUpdated(session->Rooms());
}

// A busy state is not shown at once: the first one starts the delay, and further busy states let
// that delay run on instead of restarting it. A state that is not busy cancels the delay and frees
// the buttons immediately.
void QrxMultiplayerRuntimeMenu::HandleStateChanged(MultiplayerSessionState state) {
    if (IsBusy(state)) {
        if (busyFeedbackVisible) {
            ApplyState(state, true);
        } else if (!busyFeedbackRoutine.Running() && ActiveAndEnabled() && OverlayShown()) {
            busyFeedbackRoutine = Run(ShowBusyAfterDelay());
        }
        return;
    }
    StopBusyFeedback();
    RefreshPlayersLimit();
    ApplyState(state, false);
}

Routine QrxMultiplayerRuntimeMenu::ShowBusyAfterDelay() {
    co_await RealSeconds(busyFeedbackDelay);
    // Asked again after the wait, since the menu may have been closed or the operation finished in
    // the meantime.
    if (session && OverlayShown() && IsBusy(session->State())) {
        busyFeedbackVisible = true;
        ApplyState(session->State(), true);
    }
}

void QrxMultiplayerRuntimeMenu::StopBusyFeedback() {
    busyFeedbackRoutine.Stop();
    busyFeedbackVisible = false;
}

void QrxMultiplayerRuntimeMenu::ApplyState(MultiplayerSessionState state, bool busy) {
    for (const Ref<ui::Button>& button : actionButtons) {
        // `interactable` equal to `busy` means the button is in the wrong state: still usable
        // while busy, or still locked when not.
        if (button && button->interactable == busy) button->interactable = !busy;
    }
    SetStatus(Phrases::State(state));
}

void QrxMultiplayerRuntimeMenu::SetStatus(const std::string& text) {
    Write(statusText, text);
}

// The message stays in the status line until the next state or language refresh writes over it.
void QrxMultiplayerRuntimeMenu::HandleError(const std::string& message) {
    SetStatus(QrxUiLocalization::TranslateKnown(message, "MultiplayerError"));
}

bool QrxMultiplayerRuntimeMenu::CanStartAction() const {
    if (!ActiveAndEnabled() || !session) return false;
    // A running room list refresh does not block the player, or the periodic refresh would swallow
    // presses; once the busy look is up, it does.
    return !IsBusy(session->State()) || (session->IsRefreshingRooms() && !busyFeedbackVisible);
}

bool QrxMultiplayerRuntimeMenu::OverlayShown() const {
    return overlay && overlay->ActiveSelf();
}

void QrxMultiplayerRuntimeMenu::QuickPlay() {
    if (CanStartAction()) session->QuickPlay();
}

void QrxMultiplayerRuntimeMenu::RefreshRooms() {
    if (CanStartAction()) session->ListRooms();
}

void QrxMultiplayerRuntimeMenu::CreateRoom() {
    if (!CanStartAction()) return;
    const int players =
        playersSlider ? RoundToEven(playersSlider->Value()) : session->RoomCapacity();
    session->CreateRoom(roomInput->Text(), passwordInput->Text(), privateToggle->IsOn(), players);
}

void QrxMultiplayerRuntimeMenu::JoinRoom() {
    if (CanStartAction()) session->JoinExact(roomInput->Text(), passwordInput->Text());
}

void QrxMultiplayerRuntimeMenu::SelectRoom(QrxMultiplayerRoomRow& row) {
    if (!CanStartAction()) return;
    // The code is put in the input for locked and open rooms alike, so that for a locked one
    // `JoinRoom` finds it there with the password.
    roomInput->SetText(row.RoomCode);
    if (row.IsLocked) {
        // The player types the password and presses Join.
        passwordInput->Focus();
        return;
    }
    session->JoinExact(row.RoomCode, "");
}

void QrxMultiplayerRuntimeMenu::OpenMenu() {
    if (!ActiveAndEnabled() || !session) return;
    RefreshLanguage();
    RefreshPlayersLimit();
    // The overlay has to be active before the calls below: `HandleStateChanged` starts the busy
    // delay only while it is shown, and `RefreshWhileShown` ends at once if it is hidden.
    overlay->SetActive(true);
    RefreshRooms();
    // Opening the menu twice must not leave two refresh loops running.
    refreshRoutine.Stop();
    refreshRoutine = Run(RefreshWhileShown());
}

Routine QrxMultiplayerRuntimeMenu::RefreshWhileShown() {
    while (OverlayShown()) {
        const float seconds = session->Config().RoomBrowserRefreshSeconds;
        // Keeps the wait between 2 and 60 seconds: 0.5 becomes 2 and 600 becomes 60. A value that
        // is not finite is replaced by 5 first, since a NaN would pass through the clamp.
        co_await RealSeconds(std::clamp(std::isfinite(seconds) ? seconds : 5.0f, 2.0f, 60.0f));
        if (!session || !OverlayShown()) break;
        // A busy session skips this round, and the loop tries again after the next wait.
        if (!IsBusy(session->State())) session->ListRooms();
    }
}

// Closing also gives up whatever the session is doing, unless it is offline or already in a room,
// so a join cannot complete behind a closed menu.
void QrxMultiplayerRuntimeMenu::CloseMenu() {
    if (!session) return;
    StopBusyFeedback();
    const MultiplayerSessionState state = session->State();
    if (state != MultiplayerSessionState::Offline && state != MultiplayerSessionState::Online)
        session->CancelCurrentOperation();
    refreshRoutine.Stop();
    if (overlay) overlay->SetActive(false);
}

// With 3 rooms and 5 rows made earlier, rows 0 to 2 are filled and rows 3 and 4 are hidden, ready
// for a longer list.
void QrxMultiplayerRuntimeMenu::HandleRoomsUpdated(std::span<const RoomSummary> rooms) {
    if (emptyRoomsText) emptyRoomsText->Owner().SetActive(rooms.empty());
    for (int i = 0; i < std::ssize(rooms); ++i) {
        if (QrxMultiplayerRoomRow* row = RowAt(i))
            row->Configure(&rooms[i],
                           [this](QrxMultiplayerRoomRow& chosen) { SelectRoom(chosen); });
    }
    for (int i = static_cast<int>(rooms.size()); i < std::ssize(roomRows); ++i) {
        if (roomRows[i]) roomRows[i]->Hide();
    }
}

// Makes rows until the index exists: asking for index 2 with one row present adds "Room Row 2" and
// "Room Row 3". Gives null if the template or the parent is not set, or if the template carries no
// row.
QrxMultiplayerRoomRow* QrxMultiplayerRuntimeMenu::RowAt(int index) {
    if (roomRows.capacity() < 24) roomRows.reserve(24);
    while (std::ssize(roomRows) <= index) {
        if (!roomRowTemplate || !roomSpawnParent) return nullptr;
        Object& made = roomRowTemplate->Instantiate(roomSpawnParent.Get());
        made.SetName("Room Row " + std::to_string(roomRows.size() + 1));
        auto* row = made.Get<QrxMultiplayerRoomRow>();
        if (!row) {
            LogError("The room-row template has no room row.");
            // The faulty copy is removed, or each list update would leave another one under the
            // parent.
            made.Destroy();
            return nullptr;
        }
        roomRows.emplace_back(*row);
    }
    return roomRows[index].Get();
}

void QrxMultiplayerRuntimeMenu::RefreshPlayersLimit() {
    if (playersSlider && session) {
        const float capacity = static_cast<float>(session->CustomRoomCapacity());
        // The tolerance grows with the capacity, about 0.000008 for 8 players, so float noise does
        // not count as a new limit.
        if (std::abs(playersSlider->Max() - capacity) > 1e-6f * std::max(1.0f, std::abs(capacity)))
            playersSlider->SetMax(capacity);
    }
    // Written after the limit, so the label reads the slider's value as it stands under the new
    // maximum.
    WritePlayersLabel();
}

void QrxMultiplayerRuntimeMenu::WritePlayersLabel() {
    if (!playersLabel || !playersSlider) return;
    const int players = RoundToEven(playersSlider->Value());
    // The slider can report changes that round to the same number; these leave the label alone.
    if (players == shownPlayers) return;
    shownPlayers = players;
    playersLabel->SetText(FormatComposite(Phrases::Text("Players"), players));
}

}  // namespace QRX::Multiplayer

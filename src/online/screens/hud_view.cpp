/*
 * Draws the in-room overlay from the session's current state and passes the player's button
 * presses back to it. Enabling subscribes to the session and to language changes, and every notice
 * leads to a redraw through `RefreshText` or `RefreshAdmin`, which read the session afresh instead
 * of trusting the notice's arguments. The error text is the exception: it arrives once and is kept
 * in `lastErrorText` for later redraws. `selectedMapIndex` is the admin's local choice and reaches
 * the session only through `SwitchMap`.
 */
#include "online/screens/hud_view.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "online/screens/multiplayer_localization.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;
using Phrases = QrxMultiplayerLocalization;

namespace {

// An unset label is passed over, and equal text is not set again, so the refreshes can run on any
// notice without touching labels that already show the right words.
void Write(const Ref<ui::Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

/// While the room is not in play, its state stands under the room's code; leaving and being out
/// of a room need no word, the scene changes.
bool ShowsState(MultiplayerSessionState state) {
    using enum MultiplayerSessionState;
    // Listed by exclusion, so a state added to the enum later shows its words here until it is
    // excluded too.
    return state != Online && state != Offline && state != Browsing && state != Leaving;
}

/// The relay's code for a room that it does not hold, as after it was restarted.
constexpr std::string_view RoomGoneCode = "RoomNotFound";

}  // namespace

// The session must be fetched here, before `OnEnable` subscribes to it. Both panels start hidden,
// whatever the scene was authored with.
void QrxMultiplayerHudView::OnCreate() {
    session = QrxMultiplayerSession::EnsureExists();
    statusBuilder.reserve(1024);
    PrepareForTouch();
    if (adminPanel) adminPanel->SetActive(false);
    if (noticePanel) noticePanel->SetActive(false);
    Phrases::EnsureRegistered();
}

// Raises the overlay above other canvases and leaves its buttons as the parts that catch touches.
void QrxMultiplayerHudView::PrepareForTouch() {
    if (auto* canvas = Owner().Get<ui::Canvas>()) {
        canvas->overrideSorting = true;
        // Only ever raises the order: a canvas authored at 0 goes to 245, one authored at 300
        // stays at 300.
        canvas->sortOrder = std::max(canvas->sortOrder, MinimumSortOrder);
        canvas->takesPointer = true;
    }
    // Several of these labels caption buttons; as pointer targets they could take the touch meant
    // for the control behind them.
    for (const Ref<ui::Label>& label :
         {lobbyNameText, playerCountText, leaveLabel, adminButtonLabel, adminTitle, mapLabel,
          mapValueText, switchMapLabel, closeAdminLabel, noticeText, noticeButtonLabel}) {
        if (label) label->pointerTarget = false;
    }
    // Only the buttons catch touches: the plate behind the room's name lets them through.
    const Ref<ui::Label>& first = lobbyNameText ? lobbyNameText : playerCountText;
    if (first && first->Owner().Parent()) {
        if (auto* background = first->Owner().Parent()->Get<ui::Image>())
            background->pointerTarget = false;
    }
}

void QrxMultiplayerHudView::StepAside(bool aside) {
    // Without a group the overlay was never faded, so there is nothing to bring back and no group
    // is added for it.
    if (!aside && !Owner().Get<ui::CanvasGroup>()) return;
    auto& group = Owner().GetOrAdd<ui::CanvasGroup>();
    group.alpha = aside ? 0.0f : 1.0f;
    // Alpha alone would leave invisible buttons that still take touches, so both pointer flags
    // follow it.
    group.interactable = group.blocksPointer = !aside;
}

void QrxMultiplayerHudView::OnEnable() {
    if (!session) return;
    // The flag keeps a second enable from subscribing twice, which would run each refresh twice;
    // `OnDisable` clears it together with the subscriptions.
    if (!sessionEventsBound) {
        sessionEventsBound = true;
        const auto texts = [this](auto&&...) { RefreshText(); };
        const auto admin = [this](auto&&...) { RefreshAdmin(); };
        sessionEvents += session->StateChanged.Subscribe([this](MultiplayerSessionState) {
            RefreshText();
            RefreshAdmin();
        });
        sessionEvents += session->RoomChanged.Subscribe(texts);
        sessionEvents += session->RemotePlayerCountChanged.Subscribe(texts);
        sessionEvents += session->ErrorReceived.Subscribe([this](const std::string& text) {
            // Stored before the redraw because `RefreshNotice` reads it. Whether the state change
            // or the error text comes first, the later of the two redraws the notice with both in
            // place.
            lastErrorText = text;
            RefreshText();
        });
        sessionEvents += session->ConnectionQualityChanged.Subscribe(texts);
        sessionEvents += session->MapChanged.Subscribe([this](const std::string&) {
            // A map change drops the admin's unsent choice and points the selector at the map now
            // in play.
            selectedMapIndex = CurrentMapIndex();
            RefreshText();
            RefreshAdmin();
        });
        sessionEvents += session->MapAdminChanged.Subscribe(admin);
        sessionEvents += session->MapSwitchPendingChanged.Subscribe(admin);
    }
    languageChanged = QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    // The map may have changed while the overlay was disabled and unsubscribed, so the selector is
    // set again before the first redraw.
    selectedMapIndex = CurrentMapIndex();
    if (adminPanel) adminPanel->SetActive(false);
    nextDiagnosticsUpdate = 0;
    RefreshLanguage();
}

void QrxMultiplayerHudView::OnDisable() {
    sessionEvents.Clear();
    sessionEventsBound = false;
    languageChanged.Reset();
}

// Rewrites the fixed captions, then the texts composed from session state, since these hold
// translated words as well.
void QrxMultiplayerHudView::RefreshLanguage() {
    Write(leaveLabel, Phrases::Text("Leave"));
    Write(adminButtonLabel, Phrases::Text("Admin"));
    Write(adminTitle, Phrases::Text("AdminPanel"));
    Write(mapLabel, Phrases::Text("Map"));
    Write(switchMapLabel, Phrases::Text("SwitchMap"));
    Write(closeAdminLabel, Phrases::Text("Close"));
    Write(noticeButtonLabel, QrxUiLocalization::Text("loading.menu"));
    RefreshText();
    RefreshAdmin();
}

// Composes the room's label and the player count. In room "AB12" the first line is the code, and
// the second is either the ping or the state, or is absent.
void QrxMultiplayerHudView::RefreshText() {
    if (!session) return;
    const std::string& room = session->CurrentRoom();
    statusBuilder.assign(room.empty() ? std::string_view("-") : std::string_view(room));
    // The ping while it is measured; without it, the state whenever the room is not in play
    // (quality stops at every interruption, recovery and error, so trouble always shows).
    if (session->IsConnectionQualityAvailable()) {
        statusBuilder += '\n';
        statusBuilder += QrxUiLocalization::Text("network.ping");
        statusBuilder += ": ";
        statusBuilder += session->PlayerPingText(session->LocalUserId());
    } else if (ShowsState(session->State())) {
        statusBuilder += '\n';
        statusBuilder += Phrases::State(session->State());
    }
    Write(lobbyNameText, statusBuilder);
    // The remote count leaves out the local player, hence the added one: three others in a room
    // for eight read "4/8".
    Write(playerCountText, std::to_string(session->RemotePlayerCount() + 1) + "/" +
                               std::to_string(session->CurrentRoomCapacity()));
    if (diagnosticsPanel) {
        diagnosticsPanel->SetActive(false);
    } else if (diagnosticsText) {
        diagnosticsText->Owner().SetActive(false);
    }
    RefreshNotice();
}

// The notice follows the session state both ways: it opens on `Error` and closes again once the
// state is anything else.
void QrxMultiplayerHudView::RefreshNotice() {
    Object* panel = noticePanel.Get();
    if (!panel) return;
    // An error that no recovery takes over ends play in the room; the way on is the menu.
    const bool ended = session && session->State() == MultiplayerSessionState::Error;
    if (panel->ActiveSelf() != ended) panel->SetActive(ended);
    if (!ended) return;
    // A room that is gone gets its own wording, chosen by the error code; other errors show the
    // last received text, translated if it is known.
    Write(noticeText, session->LastErrorCode() == RoomGoneCode
                          ? QrxUiLocalization::Text("network.room_gone")
                          : QrxUiLocalization::TranslateKnown(lastErrorText, "MultiplayerError"));
}

int QrxMultiplayerHudView::AuthoredMapCount() const {
    return session ? static_cast<int>(session->Config().GameplayMaps.size()) : 0;
}

// Falls back to 0 without a session or when the current id is not in the list, so callers get an
// index and never a "not found" value.
int QrxMultiplayerHudView::CurrentMapIndex() const {
    if (!session) return 0;
    const QrxMultiplayerConfig& config = session->Config();
    for (int i = 0; i < config.MapCount(); ++i) {
        if (config.GetMapAt(i).Id == session->CurrentMapId()) return i;
    }
    return 0;
}

// Offers the admin button, closes the panel for a player who is no longer admin, and writes the
// chosen map's name.
void QrxMultiplayerHudView::RefreshAdmin() {
    const bool admin = session && session->IsCustomRoomAdmin();
    // A button that would do nothing is not offered, nor in a room that is over.
    const bool offered = admin && session->State() != MultiplayerSessionState::Error;
    if (Object* button = adminButton.Get(); button && button->ActiveSelf() != offered)
        button->SetActive(offered);
    const bool drawable = adminPanel && mapValueText;
    if (!drawable || !admin) {
        if (adminPanel) adminPanel->SetActive(false);
        if (!drawable || !session) return;
    }
    // The upper bound is kept at 0 or more, because `std::clamp` needs a low bound that is not
    // above the high one, even with an empty map list.
    selectedMapIndex = std::clamp(selectedMapIndex, 0, std::max(0, AuthoredMapCount() - 1));
    Write(mapValueText, QrxUiLocalization::TranslateKnown(
                            session->Config().GetMapAt(selectedMapIndex).DisplayName));
}

void QrxMultiplayerHudView::LeaveSession() {
    if (session) session->Leave();
}

void QrxMultiplayerHudView::OpenAdmin() {
    // Admin rights are asked of the session again at the press, not inferred from the button being
    // visible.
    if (!session || !session->IsCustomRoomAdmin() || !adminPanel) return;
    selectedMapIndex = CurrentMapIndex();
    adminPanel->SetActive(true);
    RefreshAdmin();
}

void QrxMultiplayerHudView::CloseAdmin() {
    if (adminPanel) adminPanel->SetActive(false);
}

void QrxMultiplayerHudView::SelectPreviousMap() {
    const int ring = std::max(1, AuthoredMapCount());
    // Adding the ring size before the remainder keeps the result from going negative: with 3 maps,
    // index 0 gives (0 - 1 + 3) % 3 = 2, the last map. The ring is at least 1, so there is no
    // division by zero.
    selectedMapIndex = (selectedMapIndex - 1 + ring) % ring;
    RefreshAdmin();
}

void QrxMultiplayerHudView::SelectNextMap() {
    const int ring = std::max(1, AuthoredMapCount());
    selectedMapIndex = (selectedMapIndex + 1) % ring;
    RefreshAdmin();
}

// One request at a time: a press during a pending switch does nothing, and choosing the map
// already in play sends nothing.
void QrxMultiplayerHudView::SwitchMap() {
    if (!session || !session->IsCustomRoomAdmin() || session->IsMapSwitchPending()) return;
    const std::string& chosen = session->Config().GetMapAt(selectedMapIndex).Id;
    if (chosen != session->CurrentMapId()) session->RequestMapSwitch(chosen);
    RefreshAdmin();
}

}  // namespace QRX::Multiplayer

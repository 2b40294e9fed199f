/*
 * Drives the room chat panel, the bar with the latest message and the player list from the
 * multiplayer session. OnCreate prepares the layout and binds the controls; OnEnable subscribes to
 * the session's signals and draws the current state, and OnDisable drops those subscriptions.
 * Messages and players are drawn from templates with pooled items or, without a template, as one
 * plain label. A typed line goes from Send to the session, and the input is cleared only when the
 * session reports it sent.
 */
#include "online/screens/chat_ui_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "online/screens/chat_message_item.h"
#include "online/screens/player_list_item.h"
#include "player_data/nickname/player_profile_service.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;

namespace {

constexpr std::string_view PlayerListPath = "Chat Panel/All Players in room/Scroll View";

// Two empty values count as the same. Comparing has_value first means that b is read only when it
// holds something.
bool SameMessage(const std::optional<RoomChatMessage>& a, const std::optional<RoomChatMessage>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

/// A text stretched across the top of `content`, which lays it out as a column.
ui::Label& AddPlainText(Object& content, std::string name, Vec2 pivot) {
    Object& object = content.AddChild(std::move(name));
    ui::Box& box = ui::Box::Of(object);
    box.SetAnchors({0, 1}, {1, 1});
    box.SetPivot(pivot);
    box.SetAnchoredPosition({0, 0});
    box.SetSize({0, 0});
    return object.Add<ui::Label>();
}

void StyleAsPlain(ui::Label& label, float fontSize, bool wrap, const ui::InputField* input) {
    label.pointerTarget = false;
    label.richText = false;
    label.align = ui::Anchor::TopLeft;
    label.wrap = wrap;
    label.overflow = ui::TextOverflow::Overflow;
    label.fontSize = fontSize;
    label.color = Colors::White;
    // Without an input or its label, the text keeps the font it was created with.
    if (input && input->label) label.font = input->label->font;
}

void LayOutAsColumn(Object& content) {
    auto& stack = content.GetOrAdd<ui::StackLayout>();
    stack.orientation = ui::Orientation::Vertical;
    stack.stretch = true;  // each child as wide as the content
    stack.expand = false;  // and as high as it wants
}

}  // namespace

void MultiplayerChatUiController::OnCreate() {
    // These set capacity only. The buffers are reused from one redraw to the next and may grow
    // beyond it.
    messagesBuilder.reserve(2048);
    playersBuilder.reserve(256);
    visibleNames.reserve(8);
    visibleIds.reserve(8);
    activeBubbles.reserve(50);
    ownPool.reserve(16);
    otherPool.reserve(32);
    activeRows.reserve(8);
    rowPool.reserve(8);
    LayOut();
    session = QrxMultiplayerSession::EnsureExists();
    if (chatPanel && !chatCanvasGroup) chatCanvasGroup = chatPanel->GetOrAdd<ui::CanvasGroup>();
    if (!ownMessageTemplate || !otherMessageTemplate) EnsurePlainMessagesText();
    FindPlayerList();
    if (!playerRowTemplate) EnsurePlainPlayersText();
    BindControls();
    // The panel starts hidden. This has to follow the line that ensures the canvas group, since
    // SetPanelShown does nothing without one.
    Close();
}

void MultiplayerChatUiController::LayOut() {
    if (!chatPanel) return;
    panelBox = chatPanel->Get<ui::Box>();
    ownBox = Owner().Get<ui::Box>();
    if (!panelBox || !ownBox) return;
    Owner().GetOrAdd<ui::SafeArea>();
    auto& canvas = chatPanel->GetOrAdd<ui::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = PanelSortOrder;
    canvas.takesPointer = true;
    panelBox->SetAnchor({0.5f, 0.5f});
    panelBox->SetPivot({0.5f, 0.5f});
    panelBox->SetAnchoredPosition({0, 0});
    Fit();
    resized = ownBox->resized.Subscribe([this] { Fit(); });
}

void MultiplayerChatUiController::Fit() {
    // Should the new scale raise the resized signal again, the flag ends the nested call at once.
    if (fitting || !panelBox || !ownBox) return;
    fitting = true;
    const Vec2 available = ownBox->Size() - Vec2(FitMargin);
    const Vec2 panel = panelBox->Size();
    // Sizes of zero or less are passed over, which prevents a division by zero and a scale that is
    // zero or negative.
    if (available.x > 0 && available.y > 0 && panel.x > 0 && panel.y > 0) {
        // One factor for both axes keeps the proportions, and the 1 keeps the panel from being
        // enlarged. A panel of 1000 by 800 with 900 by 600 available gets min(1, 0.9, 0.75) =
        // 0.75.
        const float scale = std::min({1.0f, available.x / panel.x, available.y / panel.y});
        const Vec3 wanted{scale, scale, 1.0f};
        if (chatPanel->LocalScale() != wanted) chatPanel->SetLocalScale(wanted);
    }
    fitting = false;
}

void MultiplayerChatUiController::EnsurePlainMessagesText() {
    // ShowMessages calls this again on each plain redraw, so it must do nothing once the label
    // exists.
    if (plainMessagesText || !messagesContent) return;
    ui::Label& label = AddPlainText(*messagesContent, "Messages", {0.5f, 1.0f});
    StyleAsPlain(label, 23.0f, true, messageInput.Get());
    LayOutAsColumn(*messagesContent);
    plainMessagesText = label;
}

void MultiplayerChatUiController::FindPlayerList() {
    // Only references that are still empty are filled in, so those set beforehand win. ShowPlayers
    // repeats the search, and a list that was absent at creation can still be found.
    if (playersContent && playersScroll) return;
    const Object* view = Owner().Find(PlayerListPath);
    if (!view) return;
    if (!playersScroll) playersScroll = view->Get<ui::ScrollView>();
    if (!playersContent) playersContent = view->Find("Viewport/Content");
}

void MultiplayerChatUiController::EnsurePlainPlayersText() {
    if (plainPlayersText || !playersContent) return;
    ui::Label* label = nullptr;
    // A "Players" child that already carries a label is restyled and used; otherwise a new one is
    // added.
    if (const Object* present = playersContent->Find("Players")) label = present->Get<ui::Label>();
    if (!label) label = &AddPlainText(*playersContent, "Players", {0.0f, 1.0f});
    StyleAsPlain(*label, 25.0f, false, messageInput.Get());
    LayOutAsColumn(*playersContent);
    plainPlayersText = *label;
}

void MultiplayerChatUiController::BindControls() {
    // Clearing first lets the binding be repeated without one click being handled twice.
    controls.Clear();
    if (openButton) controls += openButton->clicked.Subscribe([this] { Open(); });
    if (closeButton) controls += closeButton->clicked.Subscribe([this] { Close(); });
    if (sendButton) controls += sendButton->clicked.Subscribe([this] { Send(); });
    if (messageInput) {
        controls +=
            messageInput->changed.Subscribe([this](const std::string&) { RefreshControls(); });
        // Enter sends what the send button would.
        controls += messageInput->submitted.Subscribe([this](const std::string&) {
            // Send itself checks only for a session and an input, so Enter needs the full test
            // here. The button gets the same test through its interactable flag.
            if (CanSend()) Send();
        });
    }
}

void MultiplayerChatUiController::OnEnable() {
    if (!session) session = QrxMultiplayerSession::EnsureExists();
    QrxMultiplayerSession& room = *session;
    notices += room.ChatAvailabilityChanged.Subscribe([this](bool available) {
        // Losing the chat closes the panel, but regaining it only brings back the open button; the
        // panel waits for a click.
        if (!available) Close();
        RefreshControls();
    });
    notices += room.ChatMessagesUpdated.Subscribe(
        [this](std::span<const RoomChatMessage> messages) { ShowMessages(messages); });
    notices += room.ChatSendStateChanged.Subscribe([this](bool) { RefreshControls(); });
    notices += room.ChatMessageSent.Subscribe([this] {
        if (messageInput) {
            messageInput->SetTextSilently("");
            messageInput->EndEditing();
        }
        // The text was replaced silently, so the controls are refreshed here. The empty input then
        // disables the send button.
        RefreshControls();
    });
    // The input is left alone on an error, so the typed line is still there to be sent again.
    notices += room.ChatErrorReceived.Subscribe([this](const std::string& error) {
        if (!error.empty()) LogWarning("Multiplayer chat: {}", error);
        RefreshControls();
    });
    notices += room.RemotePlayerCountChanged.Subscribe([this](int) { ShowPlayers(); });
    notices += room.ConnectionQualityChanged.Subscribe([this] {
        RefreshLocalPing();
        ShowPlayers();
    });
    notices += UserData::PlayerProfileService::NicknameChanged().Subscribe(
        [this](const std::string&) { ShowPlayers(); });
    // System lines are translated anew.
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] {
        if (session) ShowMessages(session->ChatMessages());
    });
    // Signals raised while this was disabled did not arrive, so the present state is drawn in
    // full.
    ShowMessages(room.ChatMessages());
    ShowPlayers();
    RefreshControls();
}

void MultiplayerChatUiController::OnDisable() {
    // The control subscriptions stay until OnDestroy, because OnEnable does not bind them again.
    notices.Clear();
}

void MultiplayerChatUiController::OnDestroy() {
    controls.Clear();
    resized.Reset();
}

void MultiplayerChatUiController::Open() {
    if (!session || !session->IsChatAvailable()) return;
    SetPanelShown(true);
    // The scale is brought up to date before the panel is used, in case the panel's own size has
    // changed; only the owner's box is watched for resizing.
    Fit();
    RefreshControls();
    ScrollToLatest();
}

void MultiplayerChatUiController::Close() {
    if (messageInput) messageInput->EndEditing();
    SetPanelShown(false);
}

bool MultiplayerChatUiController::IsOpen() const {
    return chatCanvasGroup && chatCanvasGroup->alpha > 0.5f;
}

void MultiplayerChatUiController::SetPanelShown(bool shown) {
    if (!chatCanvasGroup) return;
    // Hiding works through the canvas group and leaves the object active. IsOpen reads the state
    // back from this alpha, so other values in between would count as open above 0.5.
    chatCanvasGroup->alpha = shown ? 1.0f : 0.0f;
    chatCanvasGroup->interactable = shown;
    chatCanvasGroup->blocksPointer = shown;
}

void MultiplayerChatUiController::Send() {
    if (!session || !messageInput) return;
    // The input is cleared once the session reports the line sent.
    session->SendChatMessage(messageInput->Text());
    RefreshControls();
}

bool MultiplayerChatUiController::CanSend() const {
    return session && session->IsChatAvailable() && !session->IsChatSendInFlight() &&
           messageInput && !IsBlank(messageInput->Text());
}

void MultiplayerChatUiController::RefreshControls() {
    RefreshLocalPing();
    UpdateLatestBar(session ? session->ChatMessages() : std::span<const RoomChatMessage>());
    const bool available = session && session->IsChatAvailable();
    const bool sending = session && session->IsChatSendInFlight();
    // The active state is written only when it differs, since this runs on every change of the
    // input's text as well as on session signals.
    if (openButton && openButton->Owner().ActiveSelf() != available)
        openButton->Owner().SetActive(available);
    if (messageInput) {
        // The input is locked while a line is on its way, so the text cannot change before it is
        // cleared or the send fails.
        messageInput->interactable = available && !sending;
        messageInput->characterLimit = session ? session->MaximumChatMessageBytes() : 512;
    }
    if (sendButton) sendButton->interactable = CanSend();
}

void MultiplayerChatUiController::RefreshLocalPing() {
    if (!localPingText || !session) return;
    const bool shown = session->IsConnectionQualityAvailable();
    if (localPingText->Owner().ActiveSelf() != shown) localPingText->Owner().SetActive(shown);
    const std::string text = QrxUiLocalization::Text("network.ping") + ": " +
                             session->PlayerPingText(session->LocalUserId());
    if (localPingText->Text() != text) localPingText->SetText(text);
}

void MultiplayerChatUiController::UpdateLatestBar(std::span<const RoomChatMessage> messages) {
    std::optional<RoomChatMessage> latest =
        session ? session->LatestPlayerChatMessage() : std::nullopt;
    // The session's own record of the latest player line comes first. The given messages are
    // searched only when it has none.
    if (!latest) {
        // The loop runs to the end so that the last player line wins: of a line by A, a line by B
        // and a join notice, B's line is taken.
        for (const RoomChatMessage& message : messages) {
            if (message.Kind == RoomChatMessageKind::Player) latest = message;
        }
    }
    // shownLatest mirrors the label, so unchanged text is not set again. When the latest line
    // disappears, the label is emptied and the bar below is hidden.
    if (!SameMessage(latest, shownLatest)) {
        shownLatest = latest;
        if (latestMessageText)
            latestMessageText->SetText(latest ? latest->User + ": " + latest->Message : "");
    }
    if (latestMessageBar) {
        const bool shown = session && session->IsChatAvailable() && shownLatest.has_value();
        if (latestMessageBar->ActiveSelf() != shown) latestMessageBar->SetActive(shown);
    }
}

// Appends the name, a space and the translated notice. Both callers have sorted out player lines
// beforehand, so whatever is not PlayerJoined reads as a departure.
void MultiplayerChatUiController::AppendSystemLine(std::string& into,
                                                   const RoomChatMessage& message) const {
    into += message.User;
    into += ' ';
    into += QrxUiLocalization::Text(message.Kind == RoomChatMessageKind::PlayerJoined
                                        ? "chat.playerJoined"
                                        : "chat.playerLeft");
}

void MultiplayerChatUiController::ShowMessages(std::span<const RoomChatMessage> messages) {
    UpdateLatestBar(messages);
    // Bubbles need both templates. With only one of them, all lines go into the plain label.
    if (ownMessageTemplate && otherMessageTemplate) return ShowBubbles(messages);
    EnsurePlainMessagesText();
    if (!plainMessagesText) return;
    plainMessagesText->Owner().SetActive(true);
    messagesBuilder.clear();
    for (const RoomChatMessage& message : messages) {
        if (!messagesBuilder.empty()) messagesBuilder += '\n';
        if (message.Kind == RoomChatMessageKind::Player) {
            messagesBuilder += message.User;
            messagesBuilder += ": ";
            messagesBuilder += message.Message;
        } else {
            AppendSystemLine(messagesBuilder, message);
        }
    }
    plainMessagesText->SetText(messagesBuilder);
    ScrollToLatest();
}

// Takes an item from the pool that matches its template, or instantiates one when the pool has
// none left. It sets made on instantiation and never resets it, so one flag can cover a whole run
// of calls. The result is null when the template carries no message item.
QrxChatMessageItem* MultiplayerChatUiController::TakeBubble(bool own, bool& made) {
    auto& pool = own ? ownPool : otherPool;
    while (!pool.empty()) {
        Ref<QrxChatMessageItem> item = pool.back();
        pool.pop_back();
        // An empty reference is dropped from the pool and the next one is tried.
        if (item) return item.Get();
    }
    const auto& from = own ? ownMessageTemplate : otherMessageTemplate;
    Object& object = from->Instantiate(messagesContent.Get());
    made = true;
    auto* item = object.Get<QrxChatMessageItem>();
    if (!item) {
        LogError("A chat bubble template has no message item.");
        object.Destroy();
    }
    return item;
}

void MultiplayerChatUiController::ShowBubbles(std::span<const RoomChatMessage> messages) {
    if (!messagesContent) return;
    if (plainMessagesText) plainMessagesText->Owner().SetActive(false);
    // The old bubbles go back to their pools before any is taken, so a redraw can use them again
    // instead of instantiating more.
    for (const Bubble& bubble : activeBubbles) {
        if (!bubble.item) continue;
        bubble.item->Owner().SetActive(false);
        (bubble.own ? ownPool : otherPool).push_back(bubble.item);
    }
    activeBubbles.clear();
    bool made = false;
    for (int i = 0; i < std::ssize(messages); ++i) {
        // System lines are never own, so they use the other players' template.
        const bool own = messages[i].Kind == RoomChatMessageKind::Player && session &&
                         session->IsLocalChatMessage(messages[i]);
        QrxChatMessageItem* item = TakeBubble(own, made);
        if (!item) continue;
        // The pools give back the last item first: bubbles 0, 1 and 2 of one kind return as 2, 1
        // and 0. Moving each to the end restores the order of the messages.
        item->Owner().SetSiblingIndex(messagesContent->ChildCount());
        item->Owner().SetActive(true);
        // The message index is stored because positions can shift: if message 1 gets no bubble,
        // the second active bubble still belongs to message 2.
        activeBubbles.push_back({*item, own, i});
    }
    // A bubble measures its text at its own width, which a new one has only once laid out.
    if (made) ui::UpdateCanvases();
    for (const Bubble& bubble : activeBubbles) {
        const RoomChatMessage& message = messages[bubble.message];
        QrxChatMessageItem& item = *bubble.item;
        if (message.Kind == RoomChatMessageKind::Player) {
            item.Bind(message.User, message.Message, false);
        } else {
            // The builder serves as scratch space for one system line at a time, so it has to be
            // emptied for each.
            messagesBuilder.clear();
            AppendSystemLine(messagesBuilder, message);
            item.Bind(QrxUiLocalization::Text("chat.system"), messagesBuilder, true);
        }
    }
    ScrollToLatest();
}

void MultiplayerChatUiController::ShowPlayers() {
    FindPlayerList();
    if (!playersContent || !session) return;
    session->CopyVisiblePlayerNames(visibleNames);
    session->CopyVisiblePlayerIds(visibleIds);
    // Names and ids arrive in two separate lists. An index beyond the ids gives an empty string,
    // which is shown as no ping.
    const auto pingOf = [&](int index) {
        return index < std::ssize(visibleIds) ? session->PlayerPingText(visibleIds[index])
                                              : std::string();
    };
    if (playerRowTemplate) {
        if (plainPlayersText) plainPlayersText->Owner().SetActive(false);
        // Surplus rows leave from the end: with five rows and three names, rows 4 and 3 by index
        // go to the pool, and rows 0 to 2 are bound again in place.
        while (activeRows.size() > visibleNames.size()) {
            if (activeRows.back()) {
                activeRows.back()->Owner().SetActive(false);
                rowPool.push_back(activeRows.back());
            }
            activeRows.pop_back();
        }
        for (int i = 0; i < std::ssize(visibleNames); ++i) {
            if (i >= std::ssize(activeRows)) {
                Ref<QrxPlayerListItem> row;
                while (!row && !rowPool.empty()) {
                    row = rowPool.back();
                    rowPool.pop_back();
                }
                if (!row) {
                    Object& made = playerRowTemplate->Instantiate(playersContent.Get());
                    if (auto* item = made.Get<QrxPlayerListItem>()) row = *item;
                }
                // Filling ends here instead of skipping the name, because activeRows[i] must
                // belong to visibleNames[i].
                if (!row) break;
                row->Owner().SetSiblingIndex(playersContent->ChildCount());
                row->Owner().SetActive(true);
                activeRows.push_back(row);
            }
            // Bind receives a view into this string, so it is kept in a local that lasts through
            // the call.
            const std::string ping = pingOf(i);
            activeRows[i]->Bind(
                i + 1, visibleNames[i], i == 0,
                ping.empty() ? std::nullopt : std::optional<std::string_view>(ping));
        }
    } else {
        EnsurePlainPlayersText();
        if (!plainPlayersText) return;
        plainPlayersText->Owner().SetActive(true);
        playersBuilder.clear();
        // Names A and B, with a ping only for B, give "1. A" and then "2. B" followed by the dot
        // and the ping text.
        for (int i = 0; i < std::ssize(visibleNames); ++i) {
            if (i > 0) playersBuilder += '\n';
            playersBuilder += std::to_string(i + 1);
            playersBuilder += ". ";
            playersBuilder += visibleNames[i];
            const std::string ping = pingOf(i);
            if (!ping.empty()) {
                playersBuilder += "  \u00B7  ";
                playersBuilder += ping;
            }
        }
        plainPlayersText->SetText(playersBuilder);
    }
    if (playersScroll && playersScroll->Owner().ActiveInHierarchy()) {
        // The layout is updated first because the new rows may have changed the content's height.
        // Position 1 is the top of the list.
        ui::UpdateCanvases();
        playersScroll->SetVerticalPosition(1.0f);
    }
}

void MultiplayerChatUiController::ScrollToLatest() {
    if (!messagesContent || !messagesScroll || !messagesScroll->Owner().ActiveInHierarchy()) return;
    ui::UpdateCanvases();
    // The newest line stands last in the column, and 0 is the bottom end. Set before the layout
    // update, the position would refer to the old content height.
    messagesScroll->SetVerticalPosition(0.0f);
}

}  // namespace QRX::Multiplayer

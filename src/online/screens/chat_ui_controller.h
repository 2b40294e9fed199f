#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "online/session/session.h"

namespace engine {
class Template;
}
namespace engine::ui {
class CanvasGroup;
class ScrollView;
}  // namespace engine::ui

namespace QRX::Multiplayer {

class QrxChatMessageItem;
class QrxPlayerListItem;

/// The room chat of the in-room interface: an open button, a panel with the history, an input
/// and the room's players with their pings, and a bar with the latest line a player wrote. It
/// only shows and forwards; the session keeps, checks and sends the chat. The lines and names are
/// the players' own, so the global re-translation leaves it alone.
class MultiplayerChatUiController final : public engine::Component,
                                          public Localization::IQrxLocalizationOwner {
public:
    static constexpr int PanelSortOrder = 40;
    static constexpr float FitMargin = 48.0f;

    engine::Ref<engine::Object> chatPanel;
    engine::Ref<engine::ui::CanvasGroup> chatCanvasGroup;  ///< found or added on the panel
    engine::Ref<engine::ui::Button> openButton, closeButton, sendButton;
    engine::Ref<engine::ui::InputField> messageInput;
    engine::Ref<engine::Object> messagesContent;
    engine::Ref<engine::ui::ScrollView> messagesScroll;
    /// Roots carrying a `QrxChatMessageItem`; bubbles only when both are set.
    std::shared_ptr<const engine::Template> ownMessageTemplate, otherMessageTemplate;
    engine::Ref<engine::Object> playersContent;  ///< found by path when unset
    engine::Ref<engine::ui::ScrollView> playersScroll;
    /// A root carrying a `QrxPlayerListItem`; rows only when set.
    std::shared_ptr<const engine::Template> playerRowTemplate;
    engine::Ref<engine::ui::Label> localPingText;
    engine::Ref<engine::Object> latestMessageBar;
    engine::Ref<engine::ui::Label> latestMessageText;

    void Open();
    void Close();
    /// Bound to the send button and to Enter in the input: hands the input's text to the session.
    void Send();

    bool IsOpen() const;
    engine::ui::Label* PlainMessagesText() const { return plainMessagesText.Get(); }
    engine::ui::Label* PlainPlayersText() const { return plainPlayersText.Get(); }

private:
    struct Bubble {
        engine::Ref<QrxChatMessageItem> item;
        bool own = false;
        int message = 0;  ///< its line in the list being shown
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LayOut();
    void Fit();
    void EnsurePlainMessagesText();
    void FindPlayerList();
    void EnsurePlainPlayersText();
    void BindControls();
    void SetPanelShown(bool shown);

    /// Chat is open to this player, nothing is on its way, and there is text to send.
    bool CanSend() const;
    void RefreshControls();
    void RefreshLocalPing();
    void ShowMessages(std::span<const RoomChatMessage> messages);
    void ShowBubbles(std::span<const RoomChatMessage> messages);
    void UpdateLatestBar(std::span<const RoomChatMessage> messages);
    void ShowPlayers();
    void ScrollToLatest();
    void AppendSystemLine(std::string& into, const RoomChatMessage& message) const;
    QrxChatMessageItem* TakeBubble(bool own, bool& made);

    engine::Ref<QrxMultiplayerSession> session;
    std::optional<RoomChatMessage> shownLatest;
    std::string messagesBuilder, playersBuilder;
    std::vector<std::string> visibleNames;
    std::vector<int> visibleIds;
    std::vector<Bubble> activeBubbles;
    std::vector<engine::Ref<QrxChatMessageItem>> ownPool, otherPool;
    std::vector<engine::Ref<QrxPlayerListItem>> activeRows, rowPool;
    engine::Ref<engine::ui::Label> plainMessagesText, plainPlayersText;
    engine::Ref<engine::ui::Box> panelBox, ownBox;
    bool fitting = false;
    engine::Subscriptions notices;
    engine::Subscriptions controls;
    engine::Subscription resized;
};

}  // namespace QRX::Multiplayer

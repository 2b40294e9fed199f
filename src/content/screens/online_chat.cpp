/*
 * Builds the room chat: a button and a bar with the latest message, the chat panel, and the
 * templates for bubbles and player rows. AddOnlineChat creates one controller and passes it
 * through the header, body and input builders, each of which stores its widgets in it. The bubble
 * and row builders run on separate roots, and each gives its root an item component that holds the
 * labels to be filled. The panel's measurements come from the shared constants, so changing one
 * moves the parts that depend on it.
 */
#include "content/screens/online_chat.h"

#include "content/screens/widgets.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"
#include "online/screens/chat_message_item.h"
#include "online/screens/chat_ui_controller.h"
#include "online/screens/player_list_item.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Multiplayer::MultiplayerChatUiController;
using QRX::Multiplayer::QrxChatMessageItem;
using QRX::Multiplayer::QrxPlayerListItem;

namespace {

constexpr Vec2 PanelSize{1040.0f, 560.0f};
constexpr float Pad = 28.0f;
constexpr float HeaderHeight = 64.0f;
constexpr float InputHeight = 80.0f;
constexpr float MessagesWidth = 660.0f;
// What remains between the header and the input: 560 - 56 - 64 - 80 - 32 = 328. The last term is
// the gap of 16 above and below the body.
constexpr float BodyHeight = PanelSize.y - 2 * Pad - HeaderHeight - InputHeight - 2 * 16.0f;

void AddHeader(Node panel, MultiplayerChatUiController& chat) {
    const auto header =
        panel.Row("Header", {.spacing = 16}).AlongTop(HeaderHeight, {Pad, 0, Pad, Pad});
    header.Image("Icon", Icon::Chat, 36, TuningUiTheme::Accent);
    header.Label("Title", "", TextRole::Title).Phrase("play.room_chat").Grow();
    chat.localPingText = header.Label("Ping", "", TextRole::Body)
                             .Width(220)
                             .Align(Anchor::Right)
                             .Colored(TuningUiTheme::Muted);
    chat.closeButton = header.IconButton("Close", Icon::Close);
}

void AddBody(Node panel, MultiplayerChatUiController& chat) {
    // Comes to 108, so the cards end at 108 + 328 = 436. After the gap of 16 the input row runs
    // from 452 to 532, which leaves the padding of 28 below it. Offsets grow upwards, hence the
    // minus sign where this is used.
    const float top = Pad + HeaderHeight + 16;
    const auto messages =
        panel.Card("Messages").Size(MessagesWidth, BodyHeight).At(Anchor::TopLeft, {Pad, -top});
    const auto history =
        messages.List("Scroll", ui::Orientation::Vertical, {.spacing = 10, .padding = 12}).Fill();
    chat.messagesScroll = history;
    // The scroll area and the object that holds its items are stored separately, since new bubbles
    // belong in the latter.
    chat.messagesContent = history.Items().Object();

    // The players get what the messages leave: 1040 - 56 - 660 - 16 = 308.
    const float width = PanelSize.x - 2 * Pad - MessagesWidth - 16;
    const auto players = panel.Card("All Players in room")
                             .Size(width, BodyHeight)
                             .At(Anchor::TopRight, {-Pad, -top});
    const auto heading = players.Row("Heading", {.spacing = 10}).AlongTop(48, {16, 0, 16, 8});
    heading.Image("Icon", Icon::People, 28, TuningUiTheme::Muted);
    heading.Label("Title", "", TextRole::Caption).Phrase("chat.players").Grow();
    // The top inset of 56 clears the heading, which is 48 high and starts 8 down.
    players.List("Scroll View", ui::Orientation::Vertical, {.spacing = 4, .padding = {16, 8}})
        .Fill({0, 0, 0, 56});
}

void AddInput(Node panel, MultiplayerChatUiController& chat) {
    const auto row =
        panel.Row("Input Row", {.spacing = 16}).AlongBottom(InputHeight, {Pad, Pad, Pad, 0});
    const auto input = row.Input("Message Input").Grow().Height(InputHeight);
    Widget(*input->placeholder).Phrase("chat.placeholder");
    // With rich text off, tags that a player types appear as plain characters.
    input->label->richText = false;
    chat.messageInput = input;
    chat.sendButton = row.IconButton("Send", Icon::Send, Tone::Primary, InputHeight);
}

/// A bubble on one side of the history, the player's name over their line.
void BuildBubble(Object& root, bool own) {
    const Node line(root);
    // In a line of 88 the name takes 30 from an offset of 10, and the message starts at 42 and
    // stops 12 short of the bottom, which leaves it 34.
    Widget<ui::Box>(line.Box()).Height(88);
    const auto bubble = line.Card("Bubble").Colored(own ? TuningUiTheme::Accent.Shaded(0.3f)
                                                        : TuningUiTheme::Surface.Shaded(1.6f));
    bubble.Box().SetAnchors(own ? Vec2{0.28f, 0.0f} : Vec2{0.0f, 0.0f},
                            own ? Vec2{1.0f, 1.0f} : Vec2{0.72f, 1.0f});
    bubble.Box().SetOffsets({0, 0}, {0, 0});
    root.AddWith<QrxChatMessageItem>([&](QrxChatMessageItem& item) {
        item.nicknameText = bubble.Label("Nickname", "", TextRole::Caption)
                                .AlongTop(30, {18, 0, 18, 10})
                                .Colored(own ? TuningUiTheme::Accent : TuningUiTheme::Muted);
        item.nicknameText->overflow = ui::TextOverflow::Ellipsis;
        item.messageText = bubble.Paragraph("Message", "", TextRole::Body).Fill({18, 12, 18, 42});
        item.messageText->fontSize = 25.0f;
        item.bubble = *bubble;
    });
}

}  // namespace

// Side and colours are fixed when the template is built, which is why own messages and those of
// others need a template each.
void BuildOwnChatBubble(Object& root) {
    BuildBubble(root, true);
}

void BuildOtherChatBubble(Object& root) {
    BuildBubble(root, false);
}

void BuildChatPlayerRow(Object& root) {
    const Node row(root);
    Widget<ui::Box>(row.Box()).Height(44);
    root.AddWith<QrxPlayerListItem>([&](QrxPlayerListItem& item) {
        item.nicknameText = row.Label("Nickname", "", TextRole::Body).Fill();
        item.nicknameText->fontSize = 24.0f;
        item.nicknameText->overflow = ui::TextOverflow::Ellipsis;
        // Only stored here. The label itself keeps its usual colour until the item applies this
        // one.
        item.localPlayerColor = TuningUiTheme::Accent;
    });
}

// Everything hangs from one child that fills the overlay, and the widgets are made inside the
// callback that sets up the controller, so its fields are filled in one place.
void AddOnlineChat(Object& overlay) {
    Object& host = overlay.AddChild("Chat");
    Widget<ui::Box>(ui::Box::Of(host)).Fill();
    host.AddWith<MultiplayerChatUiController>([&](MultiplayerChatUiController& chat) {
        const Node area(host);
        chat.openButton = area.IconButton("Open Chat", Icon::Chat, Tone::Glass, 84)
                              .At(Anchor::TopLeft, {33, -160});
        // Centred on the same height as the button: 160 + 84 / 2 and 166 + 72 / 2 are both 202.
        // The button ends at 117, which leaves 23 before the bar.
        const auto bar =
            area.Glass("Latest Message").Size(560, 72).At(Anchor::TopLeft, {140, -166});
        chat.latestMessageBar = bar.Object();
        chat.latestMessageText = bar.Label("Text", "", TextRole::Body).Fill({20, 0});
        chat.latestMessageText->richText = false;
        chat.latestMessageText->overflow = ui::TextOverflow::Ellipsis;
        // At a fixed size, a long message is cut with an ellipsis instead of shrinking to fit the
        // bar.
        chat.latestMessageText->autoSize = false;
        chat.latestMessageText->fontSize = 25.0f;

        const auto panel = area.Panel("Chat Panel").Size(PanelSize.x, PanelSize.y);
        chat.chatPanel = panel.Object();
        AddHeader(panel, chat);
        AddBody(panel, chat);
        AddInput(panel, chat);
        // Loaded by resource name, so these names must match the ones under which the bubble and
        // row templates are registered.
        chat.ownMessageTemplate = Resources::Load<Template>(OwnBubbleResource);
        chat.otherMessageTemplate = Resources::Load<Template>(OtherBubbleResource);
        chat.playerRowTemplate = Resources::Load<Template>(PlayerRowResource);
    });
}

}  // namespace Tarmavion::Content

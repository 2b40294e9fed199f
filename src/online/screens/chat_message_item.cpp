/*
 * Lets one chat line object serve as a player's line or a system line by restyling it on every
 * Bind. The template's look is recorded before the first restyling, so an item that is used again
 * can return to it. The height is then computed from the text and handed to the layout element.
 */
#include "online/screens/chat_message_item.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;

namespace {

constexpr Color SystemColor{0.76f, 0.73f, 0.65f, 1.0f};

}  // namespace

void QrxChatMessageItem::OnCreate() {
    for (const Ref<ui::Label>& label : {nicknameText, messageText}) {
        if (label) label->richText = false;
    }
    // The bubble grows to its text, so the text never shrinks to fit the bubble.
    if (messageText) messageText->autoSize = false;
}

void QrxChatMessageItem::RecordTemplate() {
    // Only the untouched template may be recorded. A second run after a system line would take the
    // transparent bubble for the template's colour.
    if (recorded) return;
    recorded = true;
    layoutElement = Owner().Get<ui::LayoutSize>();
    if (!bubble && messageText && messageText->Owner().Parent())
        bubble = messageText->Owner().Parent()->Get<ui::Image>();
    if (bubble) {
        bubbleColor = bubble->color;
        bubbleAnchorMin = bubble->GetBox().AnchorMin();
        bubbleAnchorMax = bubble->GetBox().AnchorMax();
    }
    if (messageText) {
        messageColor = messageText->color;
        messageFontSize = messageText->fontSize;
        messageOffsetMin = messageText->GetBox().OffsetMin();
        messageOffsetMax = messageText->GetBox().OffsetMax();
    }
}

void QrxChatMessageItem::Bind(std::string_view nickname, std::string_view message, bool isSystem) {
    RecordTemplate();
    if (nicknameText) {
        nicknameText->Owner().SetActive(!isSystem);
        nicknameText->SetText(IsBlank(nickname) ? QrxUiLocalization::Text("Player")
                                                : std::string(nickname));
    }
    if (bubble) {
        ui::Box& box = bubble->GetBox();
        // The bubble is made transparent and not inactive, because the message text may be its
        // child and would vanish with it.
        bubble->color = isSystem ? Color{0, 0, 0, 0} : bubbleColor;
        if (isSystem) {
            box.SetAnchors({0, 0}, {1, 1});
        } else {
            box.SetAnchors(bubbleAnchorMin, bubbleAnchorMax);
        }
    }
    if (messageText) {
        ui::Label& text = *messageText;
        text.align = isSystem ? ui::Anchor::Center : ui::Anchor::TopLeft;
        text.color = isSystem ? SystemColor : messageColor;
        text.fontSize = isSystem ? 21.0f : messageFontSize;
        if (isSystem) {
            text.GetBox().SetOffsets({16, 8}, {-16, -8});
        } else {
            text.GetBox().SetOffsets(messageOffsetMin, messageOffsetMax);
        }
        text.SetText(message);
    }
    // This comes last because it measures the text and reads the bubble's anchors, both set above.
    FitHeight(isSystem);
}

void QrxChatMessageItem::FitHeight(bool isSystem) {
    if (!layoutElement || !messageText) return;
    // This width serves when the bubble has no parent box to measure.
    float width = 420.0f;
    const Object* holder = bubble ? bubble->Owner().Parent() : nullptr;
    if (const ui::Box* parent = holder ? holder->Get<ui::Box>() : nullptr) {
        const float share =
            isSystem
                ? 1.0f
                : (bubble ? bubble->GetBox().AnchorMax().x - bubble->GetBox().AnchorMin().x : 1.0f);
        const float sides = isSystem ? 40.0f : messageOffsetMin.x - messageOffsetMax.x;
        // For example, with anchors 0 to 0.75, side offsets 16 and -16 and a parent 600 wide, a
        // player's text gets 0.75 * 600 - 32 = 418. A system line there gets 600 - 40 = 560.
        width = std::max(160.0f, share * parent->Width() - sides);
    }
    const float text = messageText->PreferredHeightAt(width);
    // A player's line keeps the template's room above it for the name and below it for the edge.
    const float ends = messageOffsetMin.y - messageOffsetMax.y;
    // With ends of 52, a text 30 high gives 82 and is raised to 88, while one 60 high gives 112.
    const float height = isSystem ? std::max(48.0f, 22.0f + text) : std::max(88.0f, ends + text);
    layoutElement->minimum.y = height;
    layoutElement->preferred.y = height;
}

}  // namespace QRX::Multiplayer

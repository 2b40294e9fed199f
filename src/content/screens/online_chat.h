#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The room chat of the online overlay: its open button and latest-line bar in the top left, and
/// the panel in the middle, on a canvas of its own below the rest of the overlay.
void AddOnlineChat(engine::Object& overlay);

/// A chat line of the local player, on the right, and of anyone else, on the left.
void BuildOwnChatBubble(engine::Object& root);
void BuildOtherChatBubble(engine::Object& root);
/// One player of the chat's player list.
void BuildChatPlayerRow(engine::Object& root);

inline constexpr const char* OwnBubbleResource = "UI/QrxChatBubbleOwn";
inline constexpr const char* OtherBubbleResource = "UI/QrxChatBubbleOther";
inline constexpr const char* PlayerRowResource = "UI/QrxPlayerListRow";

}  // namespace Tarmavion::Content

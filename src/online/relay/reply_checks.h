#pragma once

#include <variant>

#include "online/relay/relay_envelope.h"
#include "online/relay/relay_error.h"
#include "online/relay/relay_replies.h"

namespace QRX::Multiplayer {

struct QrxMultiplayerConfig;

/// What each kind of reply must be before the game sees it.
///
/// Config, Auth and the quality requests take an error body under any prefix. The others look at
/// the prefix first, so an error under a foreign one reads as "UnexpectedResponse".
namespace ReplyChecks {

template <class Record>
using Checked = std::variant<Record, RelayError>;

Checked<RelayConfigResponse> Config(RelayReply reply);
Checked<RelayAuthResponse> Auth(RelayReply reply);
Checked<std::string> Quality(RelayReply reply, std::string_view request);

Checked<RelaySetPlayerProfileResponse> SetPlayerProfile(RelayReply reply,
                                                        const QrxMultiplayerConfig& config);
Checked<RelayRoomsOnlineResponse> RoomsOnline(RelayReply reply, const QrxMultiplayerConfig& config);
Checked<RelayRoomResponse> Room(RelayReply reply, std::string_view request,
                                const QrxMultiplayerConfig& config);
Checked<RelaySendChatResponse> SendChat(RelayReply reply);
Checked<RelayChatResponse> GetChat(RelayReply reply);

}  // namespace ReplyChecks

}  // namespace QRX::Multiplayer

/*
 * Turns refusals, senseless replies and lost connections into one RelayError. A reply's body goes
 * through TryParseError to ToError, which keeps the defaults for empty texts and asks
 * ParseRecovery for the action; SocketError builds its value directly.
 */
#include "online/relay/relay_error.h"

#include "engine/core/text.h"
#include "online/relay/relay_replies.h"

namespace QRX::Multiplayer {

std::optional<RelayError> TryParseError(std::string_view body) {
    if (!body.starts_with('{')) return std::nullopt;
    const auto payload = TryDeserialize<RelayErrorPayload>(body);
    // A body such as {"ok":false}, with no error code, is not reported as an error.
    if (!payload || payload->Ok || payload->Error.empty()) return std::nullopt;
    return ToError(payload->Error, payload->Message, payload->Recovery, payload->RetryAfterMs);
}

RelayError ToError(std::string_view code, std::string_view message, std::string_view recovery,
                   int retryAfterMs) {
    RelayError error{.Recovery = ParseRecovery(recovery),
                     .RetryAfterMs = std::max(0, retryAfterMs)};
    if (!code.empty()) error.Code = code;
    if (!message.empty()) error.Message = message;
    return error;
}

RelayRecoveryAction ParseRecovery(std::string_view recovery) {
    using enum RelayRecoveryAction;
    // Case does not matter, so "Retry" gives Retry. An unknown hint ends as Stop.
    const std::string hint = engine::ToLower(recovery);
    if (hint == "reauth") return Reauthenticate;
    if (hint == "rejoin") return Rejoin;
    if (hint == "retry") return Retry;
    return hint == "backoff" ? Backoff : Stop;
}

RelayError ProtocolError(std::string_view code, std::string_view message) {
    return ToError(code, message, "", 0);
}

RelayError SocketError() {
    // The values go by position and must follow the field order of RelayError.
    return {"WebSocketDisconnected", "The multiplayer connection was interrupted.",
            RelayRecoveryAction::Reauthenticate, 0, true};
}

}  // namespace QRX::Multiplayer

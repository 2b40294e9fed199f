#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QRX::Multiplayer {

enum class RelayRecoveryAction { Stop, Reauthenticate, Rejoin, Retry, Backoff };

/// Any failure of an online operation: the relay's refusal, a senseless reply, or the network.
struct RelayError {
    const std::string& ToString() const { return Message.empty() ? Code : Message; }

    std::string Code = "Unknown";
    std::string Message = "Multiplayer request failed.";  ///< in English, for the player
    RelayRecoveryAction Recovery = RelayRecoveryAction::Stop;
    int RetryAfterMs = 0;
    bool IsTransportError = false;  ///< the relay itself did not answer
};

/// The error that a reply's body reports, if it is an error body.
std::optional<RelayError> TryParseError(std::string_view body);
/// An empty code or message takes its default.
RelayError ToError(std::string_view code, std::string_view message, std::string_view recovery,
                   int retryAfterMs);
RelayRecoveryAction ParseRecovery(std::string_view recovery);
/// A reply that breaks the protocol, which no retry will mend.
RelayError ProtocolError(std::string_view code, std::string_view message);
RelayError SocketError();

}  // namespace QRX::Multiplayer

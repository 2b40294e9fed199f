#pragma once

#include <string>
#include <string_view>

namespace QRX::Multiplayer {

struct RelayCredentials {
    bool IsValid() const { return UserId > 0 && !SessionToken.empty(); }

    int UserId = 0;
    std::string SessionToken;  ///< a bearer secret: never show it, never log it
};

/// Keeps a player's relay identity across runs: the id in the preferences, the token among the
/// secrets.
namespace QrxRelayCredentialStore {

inline constexpr std::string_view KeyPrefix = "QRX_MP_V4_";

int LoadUserId(std::string_view gameId, int fallback);
/// Empty when there is none. A token that an earlier version left in the preferences is moved.
std::string LoadToken(std::string_view gameId);
/// Does nothing for credentials that are not valid.
void Save(std::string_view gameId, int userId, std::string_view token);
void Clear(std::string_view gameId);

}  // namespace QrxRelayCredentialStore

}  // namespace QRX::Multiplayer

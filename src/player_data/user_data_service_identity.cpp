#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/uuid.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

/// Keeps only what the relay accepts in a login.
std::string SanitizeRelayId(std::string_view text) {
    constexpr std::size_t maxLength = 64;
    std::string clean;
    for (const char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                             (c >= 'a' && c <= 'z') || c == '-' || c == '.' || c == '_';
        if (allowed && clean.size() < maxLength) clean += c;
    }
    return clean;
}

}  // namespace

std::string UserDataService::GetDisplayName(std::string_view fallback) {
    const std::string& name = Current().publicProfile.displayName;
    return name.empty() ? std::string(fallback) : name;
}

void UserDataService::SetDisplayName(std::string_view displayName, bool confirmed) {
    const std::string_view name =
        IsBlank(displayName) ? UserDataConstants::DefaultDisplayName : Trim(displayName);
    UserDataPublicProfile& profile = Current().publicProfile;
    if (profile.displayName == name && profile.hasConfirmedDisplayName == confirmed) return;
    profile.displayName = name;
    profile.hasConfirmedDisplayName = confirmed;
    MarkDirty(false);
}

bool UserDataService::HasConfirmedDisplayName() {
    return Current().publicProfile.hasConfirmedDisplayName;
}

std::string UserDataService::GetOrCreateStableLogin() {
    std::string& stored = Current().privateData.stableLogin;
    std::string login = SanitizeRelayId(stored);
    if (login.empty()) login = "guest_" + Uuid::Generate().ToHex().substr(0, 24);
    if (login != stored) {
        stored = login;
        MarkDirty(false);
    }
    return login;
}

int UserDataService::GetRelayUserId() {
    return std::max(Current().privateData.relayUserId, 0);
}

void UserDataService::SetRelayUserId(int relayUserId) {
    relayUserId = std::max(relayUserId, 0);
    if (std::exchange(Current().privateData.relayUserId, relayUserId) != relayUserId) {
        MarkDirty(false);
    }
}

}  // namespace QRX::UserData

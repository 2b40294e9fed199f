/*
 * Keeps sessions in a map by token hash, where Find refreshes the time that Forget later judges
 * them by.
 */
#include "relay_server/service/accounts.h"

namespace QRX::Relay {

int Accounts::Find(std::string_view tokenHash, std::int64_t now, double seenAt) {
    const auto found = byTokenHash.find(std::string(tokenHash));
    if (found == byTokenHash.end() || found->second.expiresAt <= now) return 0;
    // Comes after the expiry test, so an expired session is not marked as seen.
    found->second.seenAt = seenAt;
    return found->second.id;
}

void Accounts::Remember(std::string tokenHash, int id, std::int64_t expiresAt, double seenAt) {
    // A hash already present is overwritten.
    byTokenHash[std::move(tokenHash)] = {id, expiresAt, seenAt};
}

void Accounts::Forget(std::int64_t now, double unusedSince) {
    std::erase_if(byTokenHash, [&](const auto& entry) {
        return entry.second.expiresAt <= now || entry.second.seenAt < unusedSince;
    });
}

}  // namespace QRX::Relay

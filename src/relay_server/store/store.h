#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "relay_server/store/sql_link.h"

namespace QRX::Relay {

/// An account as the store keeps it, with the profile last stored for it.
struct StoredAccount {
    int id = 0;
    std::int64_t expiresAt = 0;  ///< seconds of UTC since 1970
    std::int64_t profileRevision = 0;
    std::string profile;  ///< empty when none was stored
};

/// A sign-in to be written: a new account for `tokenHash`, or a later expiry for its session.
struct SignInWrite {
    std::string tokenHash;
    std::int64_t expiresAt = 0;
    bool fresh = false;
};

/// A profile to be stored. Of two for one user, the higher revision stays.
struct ProfileWrite {
    int userId = 0;
    std::int64_t revision = 0;
    std::string payload;
};

/// What the relay remembers across restarts: accounts, their sessions and their profiles, in an
/// SQLite file of its own or in a PostgreSQL database that relays share. Each call waits for the
/// database, so they belong on the store's own thread; each throws when the database fails.
class Store {
public:
    /// A postgresql:// URL, or else the path of an SQLite file. The schema is brought up to date.
    static std::unique_ptr<Store> Open(const std::string& address);
    /// Whether `address` names a PostgreSQL server rather than a file.
    static bool IsServerUrl(std::string_view address);

    explicit Store(std::unique_ptr<SqlLink> link);

    /// A new account with an id that no other has had, or nothing when `mostAccounts` live ones
    /// exist. Accounts that have expired are forgotten on the way.
    std::optional<int> AddAccount(std::string_view tokenHash, std::int64_t expiresAt,
                                  std::int64_t now, int mostAccounts);
    /// Moves a live session's expiry; nothing for a token that is unknown or has expired.
    std::optional<StoredAccount> Renew(std::string_view tokenHash, std::int64_t expiresAt,
                                       std::int64_t now);
    std::optional<StoredAccount> Find(std::string_view tokenHash, std::int64_t now);
    /// All in one transaction, so that many sign-ins wait for the disk once: for each, what
    /// AddAccount or Renew would give, in order. A fresh one beyond `mostAccounts` gets nothing.
    std::vector<std::optional<StoredAccount>> SignIn(std::span<const SignInWrite> signIns,
                                                     std::int64_t now, int mostAccounts);
    /// In one transaction. Profiles of accounts that are gone are left out.
    void SaveProfiles(std::span<const ProfileWrite> profiles);

private:
    std::optional<StoredAccount> WithProfile(int id, std::int64_t expiresAt);

    std::unique_ptr<SqlLink> link;
};

}  // namespace QRX::Relay

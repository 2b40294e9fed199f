#include "relay_server/store/store.h"

#include "relay_server/store/migrations.h"
#include "relay_server/store/postgres_link.h"
#include "relay_server/store/sqlite_link.h"

namespace QRX::Relay {
namespace {

std::int64_t Number(const std::string& text) {
    return std::stoll(text);
}

}  // namespace

bool Store::IsServerUrl(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<Store> Store::Open(const std::string& address) {
    std::unique_ptr<SqlLink> link;
    if (IsServerUrl(address))
        link = std::make_unique<PostgresLink>(address);
    else
        link = std::make_unique<SqliteLink>(address);
    return std::make_unique<Store>(std::move(link));
}

Store::Store(std::unique_ptr<SqlLink> given) : link(std::move(given)) {
    Migrate(*link);
}

// The counter's row is locked first, so that relays adding accounts at once count one after the
// other and the limit holds for all of them.
std::optional<int> Store::AddAccount(std::string_view tokenHash, std::int64_t expiresAt,
                                     std::int64_t now, int mostAccounts) {
    SqlTransaction transaction(*link);
    const std::int64_t id = Number(
        link->Query("UPDATE counters SET value = value + 1 WHERE name = 'accounts' RETURNING value",
                    {})
            .at(0)
            .at(0));
    link->Query("DELETE FROM accounts WHERE expires_at <= ?", {now});
    const std::int64_t live = Number(link->Query("SELECT COUNT(*) FROM accounts", {}).at(0).at(0));
    if (live >= mostAccounts) return std::nullopt;
    link->Query("INSERT INTO accounts (id, token_hash, expires_at) VALUES (?, ?, ?)",
                {id, tokenHash, expiresAt});
    transaction.Commit();
    return static_cast<int>(id);
}

std::optional<StoredAccount> Store::Renew(std::string_view tokenHash, std::int64_t expiresAt,
                                          std::int64_t now) {
    const auto rows = link->Query(
        "UPDATE accounts SET expires_at = ? WHERE token_hash = ? AND expires_at > ? RETURNING id",
        {expiresAt, tokenHash, now});
    if (rows.empty()) return std::nullopt;
    return WithProfile(static_cast<int>(Number(rows[0][0])), expiresAt);
}

std::optional<StoredAccount> Store::Find(std::string_view tokenHash, std::int64_t now) {
    const auto rows =
        link->Query("SELECT id, expires_at FROM accounts WHERE token_hash = ? AND expires_at > ?",
                    {tokenHash, now});
    if (rows.empty()) return std::nullopt;
    return WithProfile(static_cast<int>(Number(rows[0][0])), Number(rows[0][1]));
}

std::optional<StoredAccount> Store::WithProfile(int id, std::int64_t expiresAt) {
    StoredAccount account{id, expiresAt};
    const auto rows =
        link->Query("SELECT revision, payload FROM profiles WHERE user_id = ?", {std::int64_t{id}});
    if (!rows.empty()) {
        account.profileRevision = Number(rows[0][0]);
        account.profile = rows[0][1];
    }
    return account;
}

void Store::SaveProfiles(std::span<const ProfileWrite> profiles) {
    SqlTransaction transaction(*link);
    for (const ProfileWrite& profile : profiles) {
        link->Query(
            "INSERT INTO profiles (user_id, revision, payload) SELECT id, CAST(? AS BIGINT), "
            "CAST(? AS TEXT) FROM accounts "
            "WHERE id = ? ON CONFLICT (user_id) DO UPDATE SET revision = excluded.revision, "
            "payload = excluded.payload WHERE excluded.revision > profiles.revision",
            {profile.revision, profile.payload, std::int64_t{profile.userId}});
    }
    transaction.Commit();
}

}  // namespace QRX::Relay

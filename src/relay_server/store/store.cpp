#include "relay_server/store/store.h"

#include <algorithm>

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

std::optional<int> Store::AddAccount(std::string_view tokenHash, std::int64_t expiresAt,
                                     std::int64_t now, int mostAccounts) {
    const SignInWrite signIn{std::string(tokenHash), expiresAt, true};
    const std::optional<StoredAccount> added = SignIn({&signIn, 1}, now, mostAccounts).at(0);
    return added ? std::optional(added->id) : std::nullopt;
}

std::optional<StoredAccount> Store::Renew(std::string_view tokenHash, std::int64_t expiresAt,
                                          std::int64_t now) {
    const SignInWrite signIn{std::string(tokenHash), expiresAt, false};
    return SignIn({&signIn, 1}, now, 0).at(0);
}

// The counter's row is locked first, so that relays adding accounts at once count one after the
// other and the limit holds for all of them. Ids of the accounts refused for the limit are never
// given: an id is only ever new.
std::vector<std::optional<StoredAccount>> Store::SignIn(std::span<const SignInWrite> signIns,
                                                        std::int64_t now, int mostAccounts) {
    std::vector<std::optional<StoredAccount>> results(signIns.size());
    const auto fresh = std::ranges::count(signIns, true, &SignInWrite::fresh);
    SqlTransaction transaction(*link);
    if (fresh > 0) {
        std::int64_t id = Number(link->Query("UPDATE counters SET value = value + ? WHERE name = "
                                             "'accounts' RETURNING value",
                                             {std::int64_t{fresh}})
                                     .at(0)
                                     .at(0)) -
                          fresh;
        link->Query("DELETE FROM accounts WHERE expires_at <= ?", {now});
        std::int64_t live = Number(link->Query("SELECT COUNT(*) FROM accounts", {}).at(0).at(0));
        for (std::size_t i = 0; i < signIns.size(); ++i) {
            const SignInWrite& signIn = signIns[i];
            if (!signIn.fresh || live >= mostAccounts) continue;
            ++live;
            link->Query("INSERT INTO accounts (id, token_hash, expires_at) VALUES (?, ?, ?)",
                        {++id, signIn.tokenHash, signIn.expiresAt});
            results[i] = StoredAccount{static_cast<int>(id), signIn.expiresAt};
        }
    }
    for (std::size_t i = 0; i < signIns.size(); ++i) {
        const SignInWrite& signIn = signIns[i];
        if (signIn.fresh) continue;
        const auto rows = link->Query(
            "UPDATE accounts SET expires_at = ? WHERE token_hash = ? AND expires_at > ? "
            "RETURNING id",
            {signIn.expiresAt, signIn.tokenHash, now});
        if (!rows.empty())
            results[i] = WithProfile(static_cast<int>(Number(rows[0][0])), signIn.expiresAt);
    }
    transaction.Commit();
    return results;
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

#include "relay_server/store/migrations.h"

#include <fmt/format.h>

#include <stdexcept>

namespace QRX::Relay {
namespace {

// The first step is the table that relays kept before there were steps, so that their files
// are taken over as they are.
constexpr Migration steps[] = {
    {1,
     "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL, "
     "expires_at BIGINT NOT NULL);"
     "CREATE INDEX IF NOT EXISTS accounts_by_expiry ON accounts (expires_at);"},
    // Ids are counted in the database, so that relays that share it never give one twice.
    {2,
     "CREATE UNIQUE INDEX accounts_by_token ON accounts (token_hash);"
     "CREATE TABLE counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL);"
     "INSERT INTO counters SELECT 'accounts', COALESCE(MAX(id), 0) FROM accounts;"
     "CREATE TABLE profiles (user_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE "
     "CASCADE, revision BIGINT NOT NULL, payload TEXT NOT NULL);"},
};

}  // namespace

std::span<const Migration> Migrations() {
    return steps;
}

void Migrate(SqlLink& link, std::span<const Migration> steps) {
    SqlTransaction transaction(link);
    link.LockForMigrations();
    link.Execute("CREATE TABLE IF NOT EXISTS schema_steps (version INTEGER PRIMARY KEY)");
    const int reached =
        std::stoi(link.Query("SELECT COALESCE(MAX(version), 0) FROM schema_steps", {}).at(0).at(0));
    const int last = steps.empty() ? 0 : steps.back().version;
    if (reached > last) {
        throw std::runtime_error(fmt::format(
            "The database has schema step {}, and this relay knows only up to {}.", reached, last));
    }
    for (const Migration& step : steps) {
        if (step.version <= reached) continue;
        link.Execute(step.sql);
        link.Query("INSERT INTO schema_steps VALUES (?)", {std::int64_t{step.version}});
    }
    transaction.Commit();
}

}  // namespace QRX::Relay

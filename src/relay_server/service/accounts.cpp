#include "relay_server/service/accounts.h"

#include "relay_server/service/secrets.h"

namespace QRX::Relay {

AccountFile::AccountFile(const std::filesystem::path& file) : database(file) {
    database.Execute(
        "CREATE TABLE IF NOT EXISTS accounts ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT NULL, expires_at INTEGER NOT "
        "NULL);"
        "CREATE INDEX IF NOT EXISTS accounts_by_expiry ON accounts (expires_at);");
}

void AccountFile::Save(const Account& account, std::int64_t now) {
    engine::Transaction transaction(database);
    database.Prepare("DELETE FROM accounts WHERE expires_at <= ?").Bind(now).Run();
    database.Prepare("INSERT OR REPLACE INTO accounts VALUES (?, ?, ?)")
        .Bind(account.id, account.tokenHash, account.expiresAt)
        .Run();
    transaction.Commit();
}

Accounts::Accounts(AccountFile& file, std::int64_t now) {
    engine::Statement rows = file.database.Prepare(
        "SELECT id, token_hash, expires_at FROM accounts WHERE expires_at > ?");
    for (rows.Bind(now); rows.Step();) {
        byTokenHash[rows.Text(1)] = {static_cast<int>(rows.Integer(0)), rows.Text(1),
                                     rows.Integer(2)};
    }
    engine::Statement highest =
        file.database.Prepare("SELECT seq FROM sqlite_sequence WHERE name = 'accounts'");
    if (highest.Step()) lastId = static_cast<int>(highest.Integer(0));
}

Account* Accounts::Find(std::string_view token, std::int64_t now) {
    const auto found = byTokenHash.find(HashToken(token));
    return found != byTokenHash.end() && found->second.expiresAt > now ? &found->second : nullptr;
}

Account& Accounts::Add(std::string_view token) {
    const std::string hash = HashToken(token);
    return byTokenHash[hash] = {++lastId, hash};
}

void Accounts::ForgetExpired(std::int64_t now) {
    std::erase_if(byTokenHash, [&](const auto& entry) { return entry.second.expiresAt <= now; });
}

}  // namespace QRX::Relay

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/database.h"

namespace QRX::Relay {

/// All that the relay remembers of a user across restarts.
struct Account {
    int id = 0;
    std::string tokenHash;
    std::int64_t expiresAt = 0;  ///< seconds of UTC since 1970
};

/// The accounts on disk. Its writes wait for the disk, so they belong on the worker's thread.
class AccountFile {
public:
    explicit AccountFile(const std::filesystem::path& file);

    void Save(const Account& account, std::int64_t now);

private:
    friend class Accounts;
    engine::Database database;
};

/// The accounts in memory, where every request looks its token up.
class Accounts {
public:
    Accounts(AccountFile& file, std::int64_t now);

    int Count() const { return static_cast<int>(byTokenHash.size()); }
    /// Null for a token that is unknown or has expired.
    Account* Find(std::string_view token, std::int64_t now);
    /// An account whose id no other has had.
    Account& Add(std::string_view token);
    void ForgetExpired(std::int64_t now);

private:
    std::unordered_map<std::string, Account> byTokenHash;
    int lastId = 0;
};

}  // namespace QRX::Relay

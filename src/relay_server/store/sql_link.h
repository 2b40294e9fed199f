#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QRX::Relay {

using SqlValue = std::variant<std::int64_t, std::string_view>;

/// One connection to an SQL database, as the store needs it: fixed SQL, statements with values
/// for their "?", and transactions. Both engines take the same SQL, so the store and its
/// migrations are written once. Used by one thread at a time; every failure throws.
class SqlLink {
public:
    using Row = std::vector<std::string>;

    virtual ~SqlLink() = default;

    /// Runs fixed SQL, which may hold several statements. Values belong in `Query`, never in here.
    virtual void Execute(std::string_view sql) = 0;
    /// Runs one statement with these values for its "?", in order, and gives its rows, each
    /// column as text (NULL as empty).
    virtual std::vector<Row> Query(std::string_view sql,
                                   std::initializer_list<SqlValue> values) = 0;
    /// Starts a transaction that holds the write lock from its first statement on, where the
    /// engine has one.
    virtual void Begin() = 0;
    /// Within a transaction: waits until no other relay is migrating the same database.
    virtual void LockForMigrations() = 0;
};

/// Undoes what was run during its life, unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlLink& link) : link(link) { link.Begin(); }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction() {
        if (committed) return;
        try {
            link.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // A failure may have ended the transaction already, or the connection with it.
        }
    }

    void Commit() {
        link.Execute("COMMIT");
        committed = true;
    }

private:
    SqlLink& link;
    bool committed = false;
};

}  // namespace QRX::Relay

#pragma once

#include <memory>
#include <string>

#include "relay_server/store/sql_link.h"

struct pg_conn;

namespace QRX::Relay {

/// The store's link to a PostgreSQL server, which relays of one cluster share.
class PostgresLink final : public SqlLink {
public:
    /// `url` is postgresql://[user[:password]@]host[:port]/database[?options]. Throws, naming the
    /// server without its password, when it cannot be reached.
    explicit PostgresLink(const std::string& url);

    void Execute(std::string_view sql) override;
    std::vector<Row> Query(std::string_view sql, std::initializer_list<SqlValue> values) override;
    void Begin() override { Execute("BEGIN"); }
    void LockForMigrations() override;

private:
    struct Closer {
        void operator()(pg_conn* connection) const;
    };

    /// Once the connection has broken, the next statement connects again.
    void Reconnect();
    [[noreturn]] void Fail(std::string_view what);

    std::string server;  ///< for messages: the URL without its password
    std::unique_ptr<pg_conn, Closer> connection;
};

}  // namespace QRX::Relay

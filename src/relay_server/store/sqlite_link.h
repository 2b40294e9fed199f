#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/core/database.h"
#include "relay_server/store/sql_link.h"

namespace QRX::Relay {

/// The store's link to an SQLite file, the relay's own when it stands alone.
class SqliteLink final : public SqlLink {
public:
    explicit SqliteLink(const std::filesystem::path& file) : database(file) {}

    void Execute(std::string_view sql) override;
    std::vector<Row> Query(std::string_view sql, std::initializer_list<SqlValue> values) override;
    void Begin() override { database.Execute("BEGIN IMMEDIATE"); }
    /// The write lock of `Begin` keeps every other writer out already.
    void LockForMigrations() override {}

private:
    engine::Database database;
    /// The store asks the same few questions over and over: each is compiled once.
    std::unordered_map<std::string, engine::Statement> statements;
};

}  // namespace QRX::Relay

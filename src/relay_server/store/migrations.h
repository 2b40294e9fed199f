#pragma once

#include <span>
#include <string_view>

#include "relay_server/store/sql_link.h"

namespace QRX::Relay {

/// One step of the store's schema. Its SQL is run alike by SQLite and by PostgreSQL.
struct Migration {
    int version;
    std::string_view sql;
};

/// Every step, oldest first. A step, once released, never changes: a change is a new step.
std::span<const Migration> Migrations();

/// Brings the database up to the last step, within one transaction, while other relays that
/// share it wait. Throws when the database was made by a newer relay.
void Migrate(SqlLink& link, std::span<const Migration> steps = Migrations());

}  // namespace QRX::Relay

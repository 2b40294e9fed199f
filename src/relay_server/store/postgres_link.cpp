/*
 * Runs the store's SQL on a PostgreSQL server through libpq. Execute takes plain SQL text, while
 * Query sends its values apart from the statement and returns the rows as text. Both first call
 * Reconnect and turn a failure into an exception through Fail, which names the server without its
 * password.
 */
#include "relay_server/store/postgres_link.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <stdexcept>

#include "relay_server/store/url_text.h"

namespace QRX::Relay {
namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

/// PostgreSQL numbers its values $1, $2 and on where SQLite takes "?". No statement of the store
/// holds a "?" of its own.
std::string Numbered(std::string_view sql) {
    std::string numbered;
    int next = 0;
    for (char c : sql) {
        // Counts from 1, so "VALUES (?, ?)" becomes "VALUES ($1, $2)".
        if (c == '?')
            numbered += fmt::format("${}", ++next);
        else
            numbered += c;
    }
    return numbered;
}

std::string MessageOf(const pg_conn* connection) {
    std::string message = PQerrorMessage(connection);
    // libpq ends its messages with a newline, which would break up the error text. The cast is
    // needed because isspace is undefined for negative char values.
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
        message.pop_back();
    return message;
}

}  // namespace

void PostgresLink::Closer::operator()(pg_conn* connection) const {
    PQfinish(connection);
}

// PQconnectdb returns an object even when connecting fails, and that too must be freed. The
// unique_ptr already owns it when the constructor throws.
PostgresLink::PostgresLink(const std::string& url)
    : server(WithoutPassword(url)), connection(PQconnectdb(url.c_str())) {
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK)
        throw std::runtime_error(fmt::format("Cannot reach the database at {}: {}", server,
                                             WithoutPasswordOf(url, MessageOf(connection.get()))));
    // Its notices, such as a table that exists already, are no news to the relay.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
}

void PostgresLink::Reconnect() {
    // The status only reflects what libpq has noticed so far. The statement that meets a broken
    // connection therefore fails and is not repeated; the one after it reconnects.
    if (PQstatus(connection.get()) == CONNECTION_OK) return;
    PQreset(connection.get());
    if (PQstatus(connection.get()) != CONNECTION_OK) Fail("The database cannot be reached");
}

void PostgresLink::Fail(std::string_view what) {
    // Reads the connection's latest error, so call this before any other libpq call on the
    // connection.
    throw std::runtime_error(
        fmt::format("{} at {}: {}", what, server, MessageOf(connection.get())));
}

void PostgresLink::Execute(std::string_view sql) {
    Reconnect();
    // PQexec accepts several statements in one text, which the migration steps need and
    // PQexecParams does not allow. The copy supplies the terminating zero that a string_view may
    // lack.
    const Result result(PQexec(connection.get(), std::string(sql).c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    // Rows are no error here: LockForMigrations runs a SELECT and ignores its result.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("A statement failed");
}

std::vector<SqlLink::Row> PostgresLink::Query(std::string_view sql,
                                              std::initializer_list<SqlValue> values) {
    Reconnect();
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const SqlValue& value : values) {
        std::visit(
            [&](const auto& given) {
                if constexpr (std::is_same_v<std::decay_t<decltype(given)>, std::int64_t>)
                    texts.push_back(std::to_string(given));
                else
                    texts.emplace_back(given);
            },
            value);
    }
    std::vector<const char*> pointers;
    // Taken only once texts is complete, as growing it could move the strings. They must live
    // until the call below returns.
    for (const std::string& text : texts) pointers.push_back(text.c_str());

    // No parameter types are given, so the server infers them from the statement and parses
    // numbers from their text.
    const Result result(PQexecParams(connection.get(), Numbered(sql).c_str(),
                                     static_cast<int>(pointers.size()), nullptr, pointers.data(),
                                     nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("A statement failed");

    // A statement without rows, such as a plain INSERT, gives an empty vector. An SQL NULL arrives
    // as an empty string. The values are copied, since the result is freed on return.
    std::vector<Row> rows(PQntuples(result.get()));
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < PQnfields(result.get()); ++column)
            rows[row].emplace_back(PQgetvalue(result.get(), row, column),
                                   PQgetlength(result.get(), row, column));
    }
    return rows;
}

// Must run inside a transaction, as Migrate does, or the lock would end with this statement. A
// second relay waits here until the first has committed, and then sees the steps already taken.
void PostgresLink::LockForMigrations() {
    // Any number of the relay's own; the lock ends with the transaction.
    Execute("SELECT pg_advisory_xact_lock(7318)");
}

}  // namespace QRX::Relay

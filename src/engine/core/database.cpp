/*
 * Wraps SQLite handles in owning objects and turns failed result codes into `DatabaseError`. A
 * `Database` opens the connection and prepares each `Statement`, which is then bound, stepped and
 * read column by column. A `Transaction` brackets such work with SQL of its own and rolls back
 * unless it was committed.
 */
#include "engine/core/database.h"

#include <sqlite3.h>

namespace engine {
namespace {

// The message is the connection's latest error, so this must run before another call on the same
// connection replaces it.
void Check(sqlite3* connection, int result) {
    if (result != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(connection), result);
}

void Check(sqlite3_stmt* statement, int result) {
    Check(sqlite3_db_handle(statement), result);
}

}  // namespace

// This and the tests below compare primary result codes, which SQLite returns unless extended
// codes are turned on for the connection. With those, a unique violation would no longer equal
// `SQLITE_CONSTRAINT`.
bool DatabaseError::IsCorruption() const {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool DatabaseError::IsConstraintViolation() const {
    return code == SQLITE_CONSTRAINT;
}

bool DatabaseError::IsSqlError() const {
    return code == SQLITE_ERROR;
}

bool DatabaseError::IsTransient() const {
    switch (code) {
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

bool Statement::Step() {
    const int result = sqlite3_step(handle.get());
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Check(handle.get(), result);
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
}

// The result is ignored because `sqlite3_reset` repeats the error of the last step, which `Step`
// has thrown already. Bound values survive a reset.
void Statement::Reset() {
    sqlite3_reset(handle.get());
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(handle.get());
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(handle.get(), column) == SQLITE_NULL;
}

bool Statement::IsText(int column) const {
    const int type = sqlite3_column_type(handle.get(), column);
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(handle.get(), column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(handle.get(), column);
}

std::string Statement::Text(int column) const {
    // The text is fetched before its size, since fetching may convert the value and so change the
    // byte count. A NULL gives a null pointer and 0 bytes, hence an empty string.
    const unsigned char* text = sqlite3_column_text(handle.get(), column);
    return {text, text + sqlite3_column_bytes(handle.get(), column)};
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(handle.get(), column));
    return {bytes, bytes + sqlite3_column_bytes(handle.get(), column)};
}

void Statement::BindInteger(int position, std::int64_t value) {
    Check(handle.get(), sqlite3_bind_int64(handle.get(), position, value));
}

void Statement::BindAt(int position, double value) {
    Check(handle.get(), sqlite3_bind_double(handle.get(), position, value));
}

// An empty view may hold a null pointer, which would be bound as NULL instead of as empty.
void Statement::BindAt(int position, std::string_view text) {
    Check(handle.get(), sqlite3_bind_text64(handle.get(), position, text.empty() ? "" : text.data(),
                                            text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::BindAt(int position, std::span<const std::uint8_t> blob) {
    Check(handle.get(), blob.empty() ? sqlite3_bind_zeroblob(handle.get(), position, 0)
                                     : sqlite3_bind_blob64(handle.get(), position, blob.data(),
                                                           blob.size(), SQLITE_TRANSIENT));
}

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // SQLite usually hands out a connection even when opening fails, so it is owned before the
    // check can throw.
    handle.reset(connection);
    Check(connection, result);
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

void Database::Execute(const char* sql) {
    Check(handle.get(), sqlite3_exec(handle.get(), sql, nullptr, nullptr, nullptr));
}

Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed along, so `sql` needs no terminating zero. Only its first statement is
    // compiled.
    Check(handle.get(), sqlite3_prepare_v2(handle.get(), sql.data(), static_cast<int>(sql.size()),
                                           &statement, nullptr));
    return Statement(statement);
}

bool Database::IsReadOnly() const {
    return sqlite3_db_readonly(handle.get(), "main") == 1;
}

std::string Database::QuickCheck() {
    Statement check = Prepare("PRAGMA quick_check(1)");
    return check.Step() ? check.Text(0) : "ok";
}

std::int64_t Database::LastInsertedRowId() const {
    return sqlite3_last_insert_rowid(handle.get());
}

int Database::ChangedRows() const {
    return sqlite3_changes(handle.get());
}

Transaction::Transaction(Database& database) : database(database) {
    // Takes the write lock at once, so a busy database shows here and not halfway through the
    // work.
    database.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (committed) return;
    // An error that left the destructor would end the program.
    try {
        database.Execute("ROLLBACK");
    } catch (const DatabaseError&) {
        // Some failures, such as a full disk, have rolled the transaction back already.
    }
}

void Transaction::Commit() {
    database.Execute("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, the destructor still tries to roll back.
    committed = true;
}

}  // namespace engine

#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Thrown by every database operation that fails.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code) : runtime_error(message), code(code) {}

    /// The file is damaged or is no database, as opposed to locked, full or forbidden.
    bool IsCorruption() const;
    /// A row broke a constraint of its table, such as a unique column.
    bool IsConstraintViolation() const;
    /// The SQL does not fit the file, such as a table that lacks the columns asked for.
    bool IsSqlError() const;
    /// The disk is full, the memory short or the file busy: the same may work later.
    bool IsTransient() const;

private:
    int code;
};

/// A compiled SQL statement. It must not outlive its database.
///
///     Statement query = database.Prepare("SELECT name FROM users WHERE id = ?");
///     for (query.Bind(id); query.Step();) Greet(query.Text(0));
class Statement {
public:
    /// Starts over with these values for the "?" of the SQL, in order. They are copied.
    template <typename... Values>
    Statement& Bind(const Values&... values) {
        Reset();
        [[maybe_unused]] int position = 0;
        (BindAt(++position, values), ...);
        return *this;
    }
    /// Sets one "?", counted from 1, for values known only at run time.
    template <typename Value>
    Statement& BindOne(int position, const Value& value) {
        BindAt(position, value);
        return *this;
    }

    /// Moves to the next row; false when there is none.
    bool Step();
    /// Steps to the end, for a statement that gives no rows.
    void Run();
    /// Abandons the rows not yet read, which releases the statement's hold on the database.
    void Reset();

    // The columns of the current row, counted from 0.
    int ColumnCount() const;
    bool IsNull(int column) const;
    /// Whether the value is stored as text or as a blob, whatever the column was declared.
    bool IsText(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

private:
    friend class Database;

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    explicit Statement(sqlite3_stmt* statement) : handle(statement) {}

    void BindAt(int position, std::integral auto value) {
        BindInteger(position, static_cast<std::int64_t>(value));
    }
    void BindAt(int position, double value);
    void BindAt(int position, std::string_view text);
    void BindAt(int position, std::span<const std::uint8_t> blob);
    void BindInteger(int position, std::int64_t value);

    std::unique_ptr<sqlite3_stmt, Finalizer> handle;
};

/// A connection to an SQLite file with a write-ahead log, for use by one thread at a time.
/// What is committed is on the disk: each commit waits until the log has reached it, so that it
/// outlives a power cut as well as a crash.
class Database {
public:
    /// Opens the file, or creates it. ":memory:" is a database without a file.
    explicit Database(const std::filesystem::path& file);

    /// Runs fixed SQL, which may hold several statements. Values belong in `Bind`, never in here.
    void Execute(const char* sql);
    Statement Prepare(std::string_view sql);

    /// Whether the file could only be opened for reading, so that every write will fail.
    bool IsReadOnly() const;
    /// The first fault that a quick check of the file's structure finds, or "ok".
    std::string QuickCheck();

    std::int64_t LastInsertedRowId() const;
    /// How many rows the latest insert, update or delete touched.
    int ChangedRows() const;

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Closer> handle;
};

/// Makes the statements run during its life all or nothing: without `Commit` they are undone.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Database& database;
    bool committed = false;
};

}  // namespace engine

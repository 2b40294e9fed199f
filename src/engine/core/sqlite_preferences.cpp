#include "engine/core/sqlite_preferences.h"

#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The "kind" column, which is the index of the type in `Preferences::Value`.
enum Kind { IntKind, FloatKind, StringKind };

Preferences::Value ReadValue(const Statement& row, int kindColumn, int valueColumn) {
    switch (row.Integer(kindColumn)) {
        case IntKind: return static_cast<int>(row.Integer(valueColumn));
        case FloatKind:
            // SQLite stores NaN as NULL.
            return row.IsNull(valueColumn) ? std::numeric_limits<float>::quiet_NaN()
                                           : static_cast<float>(row.Real(valueColumn));
        default: return row.Text(valueColumn);
    }
}

/// Renames a database, with its log, to the first free "<file>.unreadable-<n>".
fs::path SetAside(const fs::path& file) {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.unreadable-{}", file.string(), number);
    }
    for (const char* suffix : {"-wal", "-shm", ""}) {
        if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside + suffix);
    }
    return aside;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const fs::path& file) {
    try {
        OpenOrStartAnew(file);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("The preferences {} cannot be opened: {}", file.string(), error.what()));
    }
}

bool SqlitePreferences::Flush() {
    if (values == stored) return true;
    try {
        WriteChanges();
    } catch (const DatabaseError& error) {
        LogError("The preferences could not be saved: {}", error.what());
        return false;
    }
    stored = values;
    return true;
}

void SqlitePreferences::OpenOrStartAnew(const fs::path& file) {
    try {
        Open(file);
    } catch (const DatabaseError& error) {
        if (!error.IsCorruption()) throw;
        database.reset();
        LogWarning("The preferences cannot be read ({}). They were set aside as {}", error.what(),
                   SetAside(file).string());
        Open(file);
    }
}

void SqlitePreferences::Open(const fs::path& file) {
    database.emplace(file);
    // Waiting for the disk would cost each save a good part of a frame. Without the wait a flush
    // still outlives the process, and a power cut can only undo the latest flushes, each as a
    // whole.
    database->Execute("PRAGMA synchronous = NORMAL");
    database->Execute(
        "CREATE TABLE IF NOT EXISTS preferences "
        "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    stored.clear();
    for (Statement row = database->Prepare("SELECT key, kind, value FROM preferences");
         row.Step();) {
        stored[row.Text(0)] = ReadValue(row, 1, 2);
    }
    values = stored;
}

void SqlitePreferences::WriteChanges() {
    Transaction transaction(*database);

    Statement remove = database->Prepare("DELETE FROM preferences WHERE key = ?");
    for (const auto& [key, value] : stored) {
        if (!values.contains(key)) remove.Bind(key).Run();
    }

    Statement write = database->Prepare("REPLACE INTO preferences VALUES (?, ?, ?)");
    for (const auto& [key, value] : values) {
        const auto old = stored.find(key);
        if (old != stored.end() && old->second == value) continue;
        std::visit([&](const auto& typed) { write.Bind(key, value.index(), typed).Run(); }, value);
    }

    transaction.Commit();
}

}  // namespace engine

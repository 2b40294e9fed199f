#include "engine/core/sqlite_preferences.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The "kind" column, which is the index of the type in `Preferences::Value`.
enum Kind { IntKind, FloatKind, StringKind };

/// The number that the whole of `text` writes, if it writes one.
template <class Number>
std::optional<Number> ExactNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

/// A number's row that holds text, as an older or damaged file may, keeps that text unless it is
/// the number written out: reading it as a number would lose it.
template <class Number>
Preferences::Value ReadNumberText(const Statement& row, int valueColumn) {
    std::string text = row.Text(valueColumn);
    if (const std::optional<Number> number = ExactNumber<Number>(text)) return *number;
    return text;
}

Preferences::Value ReadValue(const Statement& row, int kindColumn, int valueColumn) {
    switch (row.Integer(kindColumn)) {
        case IntKind:
            if (row.IsText(valueColumn)) return ReadNumberText<int>(row, valueColumn);
            return static_cast<int>(row.Integer(valueColumn));
        case FloatKind:
            if (row.IsText(valueColumn)) return ReadNumberText<float>(row, valueColumn);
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

SqlitePreferences::SqlitePreferences(const fs::path& file) : file(file) {
    try {
        OpenOrStartAnew();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("The preferences {} cannot be opened: {}", file.string(), error.what()));
    }
    values = stored;
    if (const std::optional<std::string> fault = FindFault()) MoveToFreshFile(*fault);
}

bool SqlitePreferences::Flush() {
    if (values == stored) return true;
    std::optional<DatabaseError> failure = TryWrite();
    // A write that fails for another reason than a full disk or a short memory would fail again:
    // the file is damaged, foreign, read-only, or no longer the one that was opened. It is opened
    // anew, and if that does not help, replaced.
    if (failure && !failure->IsTransient()) {
        LogWarning("The preferences could not be saved: {}. They are opened anew.",
                   failure->what());
        database.reset();
        failure = TryWrite();
        if (failure && !failure->IsTransient() && mayMove) {
            return MoveToFreshFile(fmt::format("cannot be written ({})", failure->what()));
        }
    }
    if (failure) LogError("The preferences could not be saved: {}", failure->what());
    return !failure;
}

std::optional<DatabaseError> SqlitePreferences::TryWrite() {
    try {
        if (!database) Connect();
        WriteChanges();
    } catch (const DatabaseError& error) {
        return error;
    }
    stored = values;
    mayMove = true;
    return std::nullopt;
}

void SqlitePreferences::OpenOrStartAnew() {
    try {
        Connect();
    } catch (const DatabaseError& error) {
        if (!error.IsCorruption() && !error.IsSqlError()) throw;
        database.reset();
        LogWarning("The preferences cannot be read ({}). They were set aside as {}", error.what(),
                   SetAside(file).string());
        ++filesSetAside;
        Connect();
    }
}

void SqlitePreferences::Connect() {
    database.emplace(file);
    database->Execute(
        "CREATE TABLE IF NOT EXISTS preferences "
        "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    stored.clear();
    for (Statement row = database->Prepare("SELECT key, kind, value FROM preferences");
         row.Step();) {
        stored[row.Text(0)] = ReadValue(row, 1, 2);
    }
}

std::optional<std::string> SqlitePreferences::FindFault() {
    try {
        if (database->IsReadOnly()) return "can only be read";
        if (std::string check = database->QuickCheck(); check != "ok") {
            std::ranges::replace(check, '\n', ' ');
            return fmt::format("is damaged ({})", check);
        }
    } catch (const DatabaseError& error) {
        return fmt::format("is damaged ({})", error.what());
    }
    return std::nullopt;
}

bool SqlitePreferences::MoveToFreshFile(std::string_view reason) {
    database.reset();
    try {
        const fs::path aside = SetAside(file);
        ++filesSetAside;
        LogWarning(
            "The preferences {} {}. The file was set aside as {}, and a fresh one holds "
            "everything that was read of it.",
            file.string(), reason, aside.string());
        Connect();
        WriteChanges();
    } catch (const std::exception& error) {
        LogError("The preferences could not be saved in a fresh file either: {}", error.what());
        database.reset();
        mayMove = false;
        return false;
    }
    stored = values;
    setAside.Raise();
    return true;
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

#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/database.h"
#include "engine/core/preferences.h"

namespace engine {

/// Preferences kept in an SQLite file. Only `Flush` writes; what is never flushed is lost.
///
/// A file that cannot serve, because it is damaged, foreign or read-only, is set aside under a name
/// of its own, and everything that was read of it goes on in a fresh file.
class SqlitePreferences final : public Preferences {
public:
    /// Reads the file, or creates it. Throws `std::runtime_error`, naming the file, when it cannot
    /// be opened at all.
    explicit SqlitePreferences(const std::filesystem::path& file);

    bool Flush() override;

private:
    void OpenOrStartAnew();
    void Connect();
    void WriteChanges();
    /// A reason why the open file cannot be trusted with the next save, or nothing.
    std::optional<std::string> FindFault();
    /// Writes everything to a fresh file, in place of one that fails. False when that fails too.
    bool MoveToFreshFile(std::string_view reason);
    /// Writes the changes, opening the file first when it is closed. Gives the failure, if any.
    std::optional<DatabaseError> TryWrite();

    std::filesystem::path file;
    std::optional<Database> database;
    Values stored;  ///< what the file holds
    /// False after a fresh file failed too: the folder would fill with files set aside.
    bool mayMove = true;
};

}  // namespace engine

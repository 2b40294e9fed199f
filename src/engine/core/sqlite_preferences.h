#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/database.h"
#include "engine/core/preferences.h"

namespace engine {

/// Preferences kept in an SQLite file. Only `Flush` writes; what is never flushed is lost.
class SqlitePreferences final : public Preferences {
public:
    /// Reads the file, or creates it. A damaged one is first set aside under a name of its own.
    /// Throws `std::runtime_error`, naming the file, when it cannot be opened at all.
    explicit SqlitePreferences(const std::filesystem::path& file);

    bool Flush() override;

private:
    void Open(const std::filesystem::path& file);
    void OpenOrStartAnew(const std::filesystem::path& file);
    void WriteChanges();

    std::optional<Database> database;
    Values stored;  ///< what the file holds
};

}  // namespace engine

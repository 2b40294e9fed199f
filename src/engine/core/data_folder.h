#pragma once

#include <filesystem>

namespace engine {

/// The folder that holds a player's files, kept for one running game at a time.
///
/// The lock is the system's, so it goes with the process however that ends.
class DataFolder {
public:
    /// Creates the folder when it is missing, and locks it. Throws `std::runtime_error`, with one
    /// line fit for the player, when it cannot be written or another game has it.
    explicit DataFolder(std::filesystem::path path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    int lockFile = -1;
};

}  // namespace engine

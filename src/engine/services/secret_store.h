#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Small secrets by name. Each is a file that only its owner may read, encrypted with a random key
/// of this installation that lies beside it: this keeps them out of the save, and out of anything
/// copied or shared without the key, but not from a program that runs as the same user.
class SecretStore {
public:
    /// Keeps its files in a sub-folder of `dataFolder`.
    explicit SecretStore(const std::filesystem::path& dataFolder)
        : folder(dataFolder / "secrets") {}

    /// Nothing for a secret that is absent, damaged or sealed with another key.
    std::optional<std::string> Read(std::string_view name) const;
    bool Write(std::string_view name, std::string_view secret) const;
    void Delete(std::string_view name) const;

private:
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path folder;
};

}  // namespace engine

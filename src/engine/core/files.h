#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Nothing when the file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

enum class Readers { Owner, Everyone };

/// Replaces the file whole or not at all. One for its owner is never open to others, even briefly.
bool WriteFile(const std::filesystem::path& file, std::string_view bytes, Readers readers);

}  // namespace engine

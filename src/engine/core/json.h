#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Include <nlohmann/json.hpp> to work with one.
using Json = nlohmann::json;

/// Parses text from outside. Gives nothing when it is malformed or nested deeper than `maxDepth`,
/// and then says why in `error`.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              int maxDepth = 64);

/// Compact text. Invalid UTF-8 in a string is replaced, so this never throws.
std::string WriteJson(const Json& json);

}  // namespace engine

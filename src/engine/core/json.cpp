/*
 * Wraps the nlohmann parser: a scan of the brackets bounds the nesting before the text is parsed.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // string.
            i += c == '\\';
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    if (NestsDeeperThan(text, maxDepth)) {
        if (error) *error = "The JSON is nested too deeply.";
        return std::nullopt;
    }
    try {
        // Exceptions are on only when `error` is given, so the handler can write through it;
        // otherwise a failure comes back as a discarded value.
        Json json = Json::parse(text, nullptr, /*allow_exceptions=*/error != nullptr);
        if (!json.is_discarded()) return std::optional<Json>(std::in_place, std::move(json));
    } catch (const Json::exception& failure) {
        *error = failure.what();
    }
    return std::nullopt;
}

std::string WriteJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The forms of Base64 (RFC 4648). No form has line breaks or accepts white space.
enum class Base64 {
    Standard,    ///< "+" and "/", padded with "="
    UrlSafe,     ///< "-" and "_", never padded
    UrlLenient,  ///< written as `UrlSafe`; reading also accepts "+" and "/"
};

std::size_t Base64Length(std::size_t byteCount, Base64 form = Base64::Standard);

std::string EncodeBase64(std::span<const std::uint8_t> bytes, Base64 form = Base64::Standard);
std::string EncodeBase64(std::string_view bytes, Base64 form = Base64::Standard);
/// Allocates nothing when `text` has the room.
void AppendBase64(std::string& text, std::span<const std::uint8_t> bytes,
                  Base64 form = Base64::Standard);

/// None for a foreign character, wrong padding or an impossible length.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text,
                                                      Base64 form = Base64::Standard);
/// The same, with the bytes in a string; they need not be valid UTF-8.
std::optional<std::string> DecodeBase64Text(std::string_view text, Base64 form = Base64::Standard);
/// The same, into a buffer: the number of bytes, or none also when they do not fit.
std::optional<std::size_t> DecodeBase64Into(std::string_view text, std::span<std::uint8_t> bytes,
                                            Base64 form = Base64::Standard);

}  // namespace engine

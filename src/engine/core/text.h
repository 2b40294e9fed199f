#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/unicode.h"

// Every string of the game is UTF-8. A malformed byte reads as one `ReplacementCharacter`.

namespace engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// False for overlong forms, surrogates, cut sequences and anything above U+10FFFF.
bool IsValidUtf8(std::string_view text);
/// The text with each malformed byte replaced.
std::string RepairUtf8(std::string_view text);
/// Decodes the character at `offset`, which is below the size, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
/// The offset of the character that ends at `offset`; 0 at the start.
std::size_t PreviousCodePointOffset(std::string_view text, std::size_t offset);
void AppendUtf8(std::string& text, char32_t character);

/// The characters of a text, for a range-based loop: `for (char32_t c : CodePoints(text))`.
class CodePoints {
public:
    class Iterator {
    public:
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::string_view text) : rest(text) { ++*this; }

        char32_t operator*() const { return current; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return atEnd; }

    private:
        std::string_view rest;
        char32_t current = 0;
        bool atEnd = true;
    };

    explicit CodePoints(std::string_view text) : text(text) {}

    Iterator begin() const { return Iterator(text); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text;
};

std::u16string ToUtf16(std::string_view text);
/// Allocates nothing when `units` has the room.
void AppendUtf16(std::u16string& units, std::string_view text);
/// An unpaired surrogate becomes the `ReplacementCharacter`.
std::string ToUtf8(std::u16string_view units);
void AppendUtf8(std::string& text, std::u16string_view units);
std::size_t Utf16Length(std::string_view text);
/// The longest start of the text within `maxUnits` UTF-16 units; never half a character.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);

/// Drop Unicode white space. The result points into `text`.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

/// The pieces between separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// A whole text as a number: white space around it and one sign are allowed; none on overflow.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// With "." as the decimal point. Only finite numbers are accepted.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine

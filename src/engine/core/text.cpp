#include "engine/core/text.h"

#include <utf8proc.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t FirstPairedCodePoint = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

/// The length of the character at `offset`; negative when it is malformed.
std::ptrdiff_t Decode(std::string_view text, std::size_t offset, utf8proc_int32_t& character) {
    return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset,
                            static_cast<utf8proc_ssize_t>(text.size() - offset), &character);
}

std::size_t Utf16Units(char32_t character) {
    return character < FirstPairedCodePoint ? 1 : 2;
}

template <typename Map>
std::string MapCharacters(std::string_view text, Map map) {
    std::string result;
    result.reserve(text.size());
    for (const char32_t character : CodePoints(text)) AppendUtf8(result, map(character));
    return result;
}

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        utf8proc_int32_t character = 0;
        const std::ptrdiff_t length = Decode(text, offset, character);
        if (length <= 0) return false;
        offset += static_cast<std::size_t>(length);
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    return MapCharacters(text, [](char32_t character) { return character; });
}

char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    if (static_cast<unsigned char>(text[offset]) < 0x80) return text[offset++];
    utf8proc_int32_t character = 0;
    const std::ptrdiff_t length = Decode(text, offset, character);
    offset += length > 0 ? static_cast<std::size_t>(length) : 1;
    return length > 0 ? static_cast<char32_t>(character) : ReplacementCharacter;
}

std::size_t PreviousCodePointOffset(std::string_view text, std::size_t offset) {
    for (std::size_t length = 2; length <= 4 && length <= offset; ++length) {
        utf8proc_int32_t character = 0;
        if (Decode(text, offset - length, character) == static_cast<std::ptrdiff_t>(length)) {
            return offset - length;
        }
    }
    return offset == 0 ? 0 : offset - 1;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (IsSurrogate(character) || character > LastCodePoint) character = ReplacementCharacter;
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

CodePoints::Iterator& CodePoints::Iterator::operator++() {
    atEnd = rest.empty();
    if (!atEnd) {
        std::size_t length = 0;
        current = NextCodePoint(rest, length);
        rest.remove_prefix(length);
    }
    return *this;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    AppendUtf16(units, text);
    return units;
}

void AppendUtf16(std::u16string& units, std::string_view text) {
    for (const char32_t character : CodePoints(text)) {
        if (character < FirstPairedCodePoint) {
            units.push_back(static_cast<char16_t>(character));
        } else {
            const char32_t bits = character - FirstPairedCodePoint;
            units.push_back(static_cast<char16_t>(0xD800 + (bits >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (bits & 0x3FF)));
        }
    }
}

std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    AppendUtf8(text, units);
    return text;
}

void AppendUtf8(std::string& text, std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        if (IsHighSurrogate(character) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            character = FirstPairedCodePoint + ((character & 0x3FF) << 10 | (units[++i] & 0x3FF));
        }
        AppendUtf8(text, character);
    }
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char32_t character : CodePoints(text)) length += Utf16Units(character);
    return length;
}

std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        units += Utf16Units(NextCodePoint(text, offset));
        if (units > maxUnits) return text.substr(0, start);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = 0;
        if (!IsWhiteSpace(NextCodePoint(text, length))) break;
        text.remove_prefix(length);
    }
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        const std::size_t last = PreviousCodePointOffset(text, text.size());
        std::size_t offset = last;
        if (!IsWhiteSpace(NextCodePoint(text, offset))) break;
        text = text.substr(0, last);
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, [](char32_t character) { return ToLower(character); });
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, [](char32_t character) { return ToUpper(character); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t inA = 0;
    std::size_t inB = 0;
    while (inA < a.size() && inB < b.size()) {
        if (ToUpper(NextCodePoint(a, inA)) != ToUpper(NextCodePoint(b, inB))) return false;
    }
    return inA == a.size() && inB == b.size();
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ToUpper(text).find(ToUpper(part)) != std::string::npos;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace engine

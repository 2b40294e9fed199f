/*
 * Appends JSON to one growing string. Values, keys and opening brackets first pass `BeginValue`,
 * which adds the comma and the line break that are due, judged by two flags and the depth. The
 * caller pairs each begin with its end and gives a key before each value of an object.
 */
#include "player_data/document/json_writer.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/text_format.h"

namespace QRX::UserData {
namespace {

void AppendEscaped(std::string& text, char32_t character) {
    constexpr std::u32string_view withShortEscape = U"\"\\\b\f\n\r\t";
    // Matches the string above place by place: a newline is found at 4, where `n` stands.
    constexpr std::string_view shortEscapes = "\"\\bfnrt";

    if (character >= U' ' && character < 0x80 && character != U'"' && character != U'\\') {
        text += static_cast<char>(character);
    } else if (const auto at = withShortEscape.find(character); at != withShortEscape.npos) {
        text += '\\';
        text += shortEscapes[at];
    } else if (character < U' ' || character == 0x85 || character == 0x2028 ||
               character == 0x2029) {
        fmt::format_to(std::back_inserter(text), "\\u{:04x}", static_cast<unsigned>(character));
    } else {
        engine::AppendUtf8(text, character);
    }
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
    // A key takes its comma like a value. `afterKey` is set only afterwards, since `BeginValue`
    // inside `String` clears it.
    String(key);
    text += layout == JsonLayout::Indented ? ": " : ":";
    afterKey = true;
}

void JsonWriter::Bool(bool value) {
    BeginValue();
    text += value ? "true" : "false";
}

void JsonWriter::Integer(std::int64_t value) {
    BeginValue();
    text += fmt::format_int(value).c_str();
}

void JsonWriter::String(std::string_view value) {
    BeginValue();
    text += '"';
    for (const char32_t character : engine::CodePoints(value)) AppendEscaped(text, character);
    text += '"';
}

void JsonWriter::Plain(float value) {
    WritePlain(value);
}

void JsonWriter::Plain(double value) {
    WritePlain(value);
}

void JsonWriter::Number(float value, std::string_view pattern) {
    BeginValue();
    engine::AppendNumber(text, value, pattern);
}

void JsonWriter::Raw(std::string_view json) {
    BeginValue();
    text += json;
}

template <typename Float>
void JsonWriter::WritePlain(Float value) {
    // Leaves before `BeginValue`, because `String` calls it too, and a second call would add a
    // comma.
    if (!std::isfinite(value)) return String(engine::FormatNumber(value));
    BeginValue();
    const std::size_t start = text.size();
    fmt::format_to(std::back_inserter(text), "{}", value);
    // Searches from `start`, since earlier numbers may hold a point. 2 becomes 2.0, and 1e+20
    // stays as it is.
    if (text.find_first_of(".e", start) == text.npos) text += ".0";
}

void JsonWriter::BeginValue() {
    // Right after a key, neither comma nor line break is due: x and y come out as
    // {"x":1.0,"y":2.0}.
    if (!std::exchange(afterKey, false)) {
        if (afterValue) text += ',';
        if (depth > 0) BreakLine();
    }
    afterValue = true;
}

void JsonWriter::Open(char bracket) {
    BeginValue();
    text += bracket;
    ++depth;
    afterValue = false;
}

void JsonWriter::Close(char bracket) {
    // Lowered before the line break, so that the bracket lines up with the line that opened it. An
    // empty container has no value to follow and stays {} on one line.
    --depth;
    if (afterValue) BreakLine();
    text += bracket;
    afterValue = true;
}

void JsonWriter::BreakLine() {
    if (layout == JsonLayout::Indented) text.append("\n").append(2 * depth, ' ');
}

}  // namespace QRX::UserData

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QRX::UserData {

enum class JsonLayout { Compact, Indented };

/// Writes JSON text value by value, so that the caller decides the order and the number forms.
class JsonWriter {
public:
    explicit JsonWriter(JsonLayout layout = JsonLayout::Compact) : layout(layout) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);

    void Bool(bool value);
    void Integer(std::int64_t value);
    /// Malformed UTF-8 is replaced: one bad byte must not make the whole text unreadable.
    void String(std::string_view value);
    /// The shortest text that reads back as the same value; a string when it is not finite.
    void Plain(float value);
    void Plain(double value);
    /// A finite number by a pattern of `engine::FormatNumber`.
    void Number(float value, std::string_view pattern);
    /// A value that is already JSON text, as it stands.
    void Raw(std::string_view json);

    std::string TakeText() { return std::move(text); }

private:
    template <typename Float>
    void WritePlain(Float value);
    void BeginValue();
    void Open(char bracket);
    void Close(char bracket);
    void BreakLine();

    JsonLayout layout;
    std::string text;
    int depth = 0;
    bool afterKey = false;
    bool afterValue = false;
};

}  // namespace QRX::UserData

/*
 * Encoding and decoding both shift bits through a small accumulator, eight on one side and six on
 * the other. The encoders all end in AppendBase64 and the decoders in DecodeBase64Into, so the
 * rules of each form are kept in one place. Digits are read through tables built at compile time
 * from SlowDigitValue.
 */
#include "engine/core/base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view StandardDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view UrlDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// -1 when the character is no digit of this form.
constexpr int SlowDigitValue(char digit, Base64 form) {
    if (digit >= 'A' && digit <= 'Z') return digit - 'A';
    if (digit >= 'a' && digit <= 'z') return digit - 'a' + 26;
    if (digit >= '0' && digit <= '9') return digit - '0' + 52;
    // UrlLenient is neither of the two forms excluded here and below, so it accepts both pairs.
    if (form != Base64::UrlSafe && (digit == '+' || digit == '/')) return digit == '+' ? 62 : 63;
    if (form != Base64::Standard && (digit == '-' || digit == '_')) return digit == '-' ? 62 : 63;
    return -1;
}

using DigitValues = std::array<std::int8_t, 256>;

constexpr DigitValues ValuesOf(Base64 form) {
    DigitValues values{};
    for (int byte = 0; byte < 256; ++byte)
        values[byte] = static_cast<std::int8_t>(SlowDigitValue(static_cast<char>(byte), form));
    return values;
}

/// Looked up, since the relay reads every motion packet that passes through it.
int DigitValue(char digit, Base64 form) {
    // The order must match the enumerators of Base64, whose values are the indices.
    static constexpr std::array<DigitValues, 3> forms{
        ValuesOf(Base64::Standard), ValuesOf(Base64::UrlSafe), ValuesOf(Base64::UrlLenient)};
    // A plain char may be negative, so it is made unsigned before it serves as an index.
    return forms[static_cast<std::size_t>(form)][static_cast<unsigned char>(digit)];
}

template <typename Bytes>
std::optional<Bytes> DecodeAs(std::string_view text, Base64 form) {
    // An upper bound, as padding is still counted: "TQ==" gets 3 bytes and is cut to 1 below.
    Bytes bytes(text.size() * 3 / 4, 0);
    const auto size =
        DecodeBase64Into(text, {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, form);
    if (!size) return std::nullopt;
    bytes.resize(*size);
    return bytes;
}

}  // namespace

std::size_t Base64Length(std::size_t byteCount, Base64 form) {
    // Four bytes take 8 characters with padding, and 6 without.
    return form == Base64::Standard ? (byteCount + 2) / 3 * 4 : (byteCount * 4 + 2) / 3;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes, Base64 form) {
    std::string text;
    AppendBase64(text, bytes, form);
    return text;
}

std::string EncodeBase64(std::string_view bytes, Base64 form) {
    return EncodeBase64({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, form);
}

void AppendBase64(std::string& text, std::span<const std::uint8_t> bytes, Base64 form) {
    const std::string_view digits = form == Base64::Standard ? StandardDigits : UrlDigits;
    std::size_t position = text.size();
    // Filling with "=" puts the padding in place beforehand. The unpadded length is exact, so
    // there every "=" is overwritten.
    text.append(Base64Length(bytes.size(), form), '=');

    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) {
            // The mask drops bits already written. The byte 77 gives 77 >> 2 = 19, "T", and leaves
            // two bits for the end.
            text[position++] = digits[bits >> (bitCount - 6) & 63];
        }
    }
    // The left-over bits are filled up with zeros on the right: 77 leaves 01, which becomes 16,
    // "Q".
    if (bitCount > 0) text[position] = digits[bits << (6 - bitCount) & 63];
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, Base64 form) {
    return DecodeAs<std::vector<std::uint8_t>>(text, form);
}

std::optional<std::string> DecodeBase64Text(std::string_view text, Base64 form) {
    return DecodeAs<std::string>(text, form);
}

std::optional<std::size_t> DecodeBase64Into(std::string_view text, std::span<std::uint8_t> bytes,
                                            Base64 form) {
    if (form == Base64::Standard) {
        if (text.size() % 4 != 0) return std::nullopt;
        // At most two are removed; a third stays and fails as a foreign character.
        for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);
    }
    // One digit beyond a multiple of four holds six bits, too few for a byte. The room is checked
    // before anything is written, so the loop cannot run past the buffer.
    if (text.size() % 4 == 1 || text.size() * 3 / 4 > bytes.size()) return std::nullopt;

    std::size_t size = 0;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : text) {
        const int value = DigitValue(digit, form);
        // By now the buffer may hold the bytes decoded before this character.
        if (value < 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes[size++] = static_cast<std::uint8_t>(bits >> bitCount);
        }
    }
    return size;
}

}  // namespace engine

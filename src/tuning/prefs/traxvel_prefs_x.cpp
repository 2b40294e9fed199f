/*
 * Turns typed values into plain preference strings and ints, and back. Array setters go through
 * WriteArray, which fills a BlockWriter and hands the bytes to Store as Base64; getters go through
 * StoredBlock, check the block's size and type byte, then decode it with a BlockReader. A single
 * vector, rotation or colour travels as a small Float block. Bools and 64-bit integers use ints
 * and no block, while string arrays put their text after a bar behind the block. Writer and reader
 * must agree on layout, since saved preferences are decoded by these same rules.
 */
#include "tuning/prefs/traxvel_prefs_x.h"

#include <bit>
#include <cstring>

#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"

namespace Tarmavion {

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;
using ArrayType = Traxvel_PrefsX::ArrayType;

void LogCorrupt(std::string_view key) {
    LogError("Corrupt preference file for {}", key);
}

void LogWrongType(std::string_view key, std::string_view typeName) {
    LogError("{} is not a {} array", key, typeName);
}

/// Writes little-endian words after the type byte.
struct BlockWriter {
    Bytes bytes;
    std::size_t cursor = 1;

    // The length includes the type byte and must cover every word written later, because the
    // writer neither grows the buffer nor checks the cursor. The buffer starts zeroed, which
    // AssignBoolArray relies on when it only sets bits.
    BlockWriter(ArrayType type, std::size_t length) : bytes(length) {
        bytes[0] = static_cast<std::uint8_t>(type);
    }
    void Int(std::int32_t value) {
        const auto word = static_cast<std::uint32_t>(value);
        // The lowest byte goes first: 258 (0x0102) is written as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes[cursor++] = word >> shift & 0xFF;
    }
    // Keeps the exact bit pattern instead of converting the number: 1.0f is 0x3F800000 and is
    // stored as 00 00 80 3F.
    void Float(float value) { Int(std::bit_cast<std::int32_t>(value)); }
};

// Reads back what BlockWriter wrote, starting after the type byte. It borrows the block, which
// must outlive it, and checks no bounds, so callers test the block's size first.
struct BlockReader {
    const Bytes& bytes;
    std::size_t cursor = 1;

    std::int32_t Int() {
        std::uint32_t word = 0;
        // The byte is widened to unsigned before the shift, so a top byte of 128 or more does not
        // land in the sign bit of an int.
        for (int shift = 0; shift < 32; shift += 8) word |= std::uint32_t(bytes[cursor++]) << shift;
        return static_cast<std::int32_t>(word);
    }
    float Float() { return std::bit_cast<float>(Int()); }
};

// The result is a constant true; of the array setters, only AssignStringArray can return false.
bool Store(std::string_view key, const Bytes& block) {
    Prefs().SetString(key, EncodeBase64(block));
    return true;
}

/// The element's components, in their stored order.
template <class T>
constexpr int Components() {
    // Each component takes one 4-byte word, so this count fixes both the block size and the stride
    // used to check it. Int and float fall through to 1.
    if constexpr (std::is_same_v<T, Vec2>)
        return 2;
    else if constexpr (std::is_same_v<T, Vec3>)
        return 3;
    else if constexpr (std::is_same_v<T, Quat> || std::is_same_v<T, Color>)
        return 4;
    else
        return 1;
}

// Must stay the mirror of ReadElement: the same branches and the same component order, or saved
// blocks decode into the wrong fields.
template <class T>
void WriteElement(BlockWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, int>)
        writer.Int(value);
    else if constexpr (std::is_same_v<T, float>)
        writer.Float(value);
    else if constexpr (std::is_same_v<T, Color>) {
        for (float component : {value.r, value.g, value.b, value.a}) writer.Float(component);
    } else {
        for (int i = 0; i < Components<T>(); ++i) writer.Float(value[i]);
    }
}

// Each call moves the reader on by 4 * Components<T>() bytes, so repeated calls return consecutive
// elements.
template <class T>
T ReadElement(BlockReader& reader) {
    if constexpr (std::is_same_v<T, int>)
        return reader.Int();
    else if constexpr (std::is_same_v<T, float>)
        return reader.Float();
    else if constexpr (std::is_same_v<T, Color>) {
        Color color;
        // Every read advances the cursor, so these stay separate statements in r, g, b, a order;
        // passed as function arguments they could run in any order.
        color.r = reader.Float();
        color.g = reader.Float();
        color.b = reader.Float();
        color.a = reader.Float();
        return color;
    } else {
        T value{};
        for (int i = 0; i < Components<T>(); ++i) value[i] = reader.Float();
        return value;
    }
}

template <class T>
bool WriteArray(std::string_view key, ArrayType type, const std::vector<T>& values) {
    // Three Vec2 values need 1 + 4 * 2 * 3 = 25 bytes. An empty array still stores its type byte
    // and so reads back as a valid empty array.
    BlockWriter writer(type, 1 + 4 * Components<T>() * values.size());
    for (const T& value : values) WriteElement(writer, value);
    return Store(key, writer.bytes);
}

/// None when the key is absent; an empty block when the text is no Base64 at all.
std::optional<Bytes> StoredBlock(std::string_view key) {
    if (!Prefs().Has(key)) return std::nullopt;
    return DecodeBase64(Prefs().GetString(key)).value_or(Bytes{});
}

template <class T>
std::vector<T> ReadArray(std::string_view key, ArrayType type) {
    // Three outcomes give an empty vector: no key, which is silent, and a bad size or a wrong
    // type, which are logged.
    const std::optional<Bytes> block = StoredBlock(key);
    if (!block) return {};
    const std::size_t stride = 4 * Components<T>();
    // The emptiness test comes first because size() - 1 would wrap around on an empty block. With
    // Vec3 the stride is 12, so 25 bytes hold two elements. Size is tested before type: one stored
    // float (5 bytes) read as Vec3 is reported as corrupt, not as the wrong type.
    if (block->empty() || (block->size() - 1) % stride != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != static_cast<std::uint8_t>(type)) {
        LogWrongType(key, Traxvel_PrefsX::TypeName(type));
        return {};
    }
    BlockReader reader{*block};
    std::vector<T> values((block->size() - 1) / stride);
    for (T& value : values) value = ReadElement<T>(reader);
    return values;
}

template <class T>
std::vector<T> ReadArray(std::string_view key, ArrayType type, const T& value, int size) {
    // The default stands in only for a missing key. A key that is present but unreadable still
    // gives an empty vector.
    if (Prefs().Has(key)) return ReadArray<T>(key, type);
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    return std::vector<T>(static_cast<std::size_t>(std::max(size, 0)), value);
}

/// The first components of the stored float array, or `fallback` when it holds fewer.
template <class T>
T ReadValue(std::string_view key, T fallback) {
    // A missing key, a corrupt block and a block of another type all arrive here as an empty list,
    // so the size test below covers them too.
    const std::vector<float> floats = ReadArray<float>(key, ArrayType::Float);
    if (floats.size() < std::size_t(Components<T>())) return fallback;
    // The floats are packed again into a temporary block so that ReadElement alone decides how
    // each type is filled. Floats beyond the needed count are ignored.
    BlockWriter writer(ArrayType::Float, 1 + 4 * Components<T>());
    for (int i = 0; i < Components<T>(); ++i) writer.Float(floats[i]);
    BlockReader reader{writer.bytes};
    return ReadElement<T>(reader);
}

// Tagged Float whatever T is, because ReadValue asks for a Float array. A single Vec3 therefore
// cannot be read with FetchVector3Array, which rejects the type byte, but FetchFloatArray returns
// its three numbers.
template <class T>
bool WriteValue(std::string_view key, const T& value) {
    BlockWriter writer(ArrayType::Float, 1 + 4 * Components<T>());
    WriteElement(writer, value);
    return Store(key, writer.bytes);
}

constexpr Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view Traxvel_PrefsX::TypeName(ArrayType type) {
    switch (type) {
        case ArrayType::Float: return "Float";
        case ArrayType::Int32: return "Int32";
        case ArrayType::Bool: return "Bool";
        case ArrayType::String: return "String";
        case ArrayType::Vector2: return "Vector2";
        case ArrayType::Vector3: return "Vector3";
        case ArrayType::Quaternion: return "Quaternion";
        case ArrayType::Color: return "Color";
    }
    // Reached when a byte outside the enumerators was cast to ArrayType. The switch has no default
    // label, so compiler warnings can point out an enumerator left out.
    return "unknown";
}

bool Traxvel_PrefsX::SetBool(std::string_view key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
    return true;
}

bool Traxvel_PrefsX::GetBool(std::string_view key) {
    // Only an exact 1 counts as true; any other integer under the key reads as false.
    return Prefs().GetInt(key) == 1;
}

bool Traxvel_PrefsX::GetBool(std::string_view key, bool defaultValue) {
    // The default goes in as 1 or 0, so that it passes the same comparison as a stored value.
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Splits by bits, not by decimal value: 5000000000 gives high 1 and low 705032704. The low half
// may come out negative, as 4294967295 gives low -1 and high 0, and GetLong undoes that.
void Traxvel_PrefsX::ProcessSplitLong(std::int64_t value, int& low, int& high) {
    low = static_cast<int>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    high = static_cast<int>(value >> 32);
}

void Traxvel_PrefsX::AssignLong(std::string_view key, std::int64_t value) {
    int low = 0, high = 0;
    ProcessSplitLong(value, low, high);
    const std::string name(key);
    // The value lives under two suffixed keys and nothing is written under the plain key, so a
    // Has(key) test would not find it.
    Prefs().SetInt(name + "_lowBits", low);
    Prefs().SetInt(name + "_highBits", high);
}

std::int64_t Traxvel_PrefsX::GetLong(std::string_view key) {
    return GetLong(key, 0);
}

// The default is split like a stored value because each half is looked up by itself. When neither
// is stored, the two default halves join back into defaultValue.
std::int64_t Traxvel_PrefsX::GetLong(std::string_view key, std::int64_t defaultValue) {
    int lowDefault = 0, highDefault = 0;
    ProcessSplitLong(defaultValue, lowDefault, highDefault);
    const std::string name(key);
    // Going through an unsigned type keeps a negative low half from sign-extending over the high
    // half: low -1 with high 0 gives 4294967295, not -1.
    const auto low = static_cast<std::uint32_t>(Prefs().GetInt(name + "_lowBits", lowDefault));
    const std::int64_t high = Prefs().GetInt(name + "_highBits", highDefault);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

bool Traxvel_PrefsX::AssignVector2(std::string_view key, Vec2 value) {
    return WriteValue(key, value);
}
bool Traxvel_PrefsX::AssignVector3(std::string_view key, Vec3 value) {
    return WriteValue(key, value);
}
bool Traxvel_PrefsX::AssignQuaternion(std::string_view key, Quat value) {
    return WriteValue(key, value);
}
bool Traxvel_PrefsX::SetColor(std::string_view key, Color value) {
    return WriteValue(key, value);
}

Vec2 Traxvel_PrefsX::FetchVector2(std::string_view key) {
    return ReadValue(key, Vec2{});
}
Vec2 Traxvel_PrefsX::FetchVector2(std::string_view key, Vec2 defaultValue) {
    // The default covers only a missing key. A key whose block cannot be read gives the
    // one-argument getter's fallback instead; the other vector, rotation and colour getters work
    // the same way.
    return Prefs().Has(key) ? FetchVector2(key) : defaultValue;
}
Vec3 Traxvel_PrefsX::GetVector3(std::string_view key) {
    return ReadValue(key, Vec3{});
}
Vec3 Traxvel_PrefsX::GetVector3(std::string_view key, Vec3 defaultValue) {
    return Prefs().Has(key) ? GetVector3(key) : defaultValue;
}
Quat Traxvel_PrefsX::GetQuaternion(std::string_view key) {
    // An all-zero quaternion is no rotation, so an unreadable key falls back to Identity.
    return ReadValue(key, Identity);
}
Quat Traxvel_PrefsX::GetQuaternion(std::string_view key, Quat defaultValue) {
    return Prefs().Has(key) ? GetQuaternion(key) : defaultValue;
}
Color Traxvel_PrefsX::GetColor(std::string_view key) {
    return ReadValue(key, Clear);
}
Color Traxvel_PrefsX::GetColor(std::string_view key, Color defaultValue) {
    return Prefs().Has(key) ? GetColor(key) : defaultValue;
}

bool Traxvel_PrefsX::AssignFloatArray(std::string_view key, const std::vector<float>& values) {
    return WriteArray(key, ArrayType::Float, values);
}
bool Traxvel_PrefsX::SetIntArray(std::string_view key, const std::vector<int>& values) {
    return WriteArray(key, ArrayType::Int32, values);
}
bool Traxvel_PrefsX::AssignVector2Array(std::string_view key, const std::vector<Vec2>& values) {
    return WriteArray(key, ArrayType::Vector2, values);
}
bool Traxvel_PrefsX::AssignVector3Array(std::string_view key, const std::vector<Vec3>& values) {
    return WriteArray(key, ArrayType::Vector3, values);
}
bool Traxvel_PrefsX::AssignQuaternionArray(std::string_view key, const std::vector<Quat>& values) {
    return WriteArray(key, ArrayType::Quaternion, values);
}
bool Traxvel_PrefsX::AssignColorArray(std::string_view key, const std::vector<Color>& values) {
    return WriteArray(key, ArrayType::Color, values);
}

std::vector<float> Traxvel_PrefsX::FetchFloatArray(std::string_view key) {
    return ReadArray<float>(key, ArrayType::Float);
}
std::vector<int> Traxvel_PrefsX::GetIntArray(std::string_view key) {
    return ReadArray<int>(key, ArrayType::Int32);
}
std::vector<Vec2> Traxvel_PrefsX::FetchVector2Array(std::string_view key) {
    return ReadArray<Vec2>(key, ArrayType::Vector2);
}
std::vector<Vec3> Traxvel_PrefsX::FetchVector3Array(std::string_view key) {
    return ReadArray<Vec3>(key, ArrayType::Vector3);
}
std::vector<Quat> Traxvel_PrefsX::FetchQuaternionArray(std::string_view key) {
    return ReadArray<Quat>(key, ArrayType::Quaternion);
}
std::vector<Color> Traxvel_PrefsX::FetchColorArray(std::string_view key) {
    return ReadArray<Color>(key, ArrayType::Color);
}

std::vector<float> Traxvel_PrefsX::FetchFloatArray(std::string_view key, float value, int size) {
    // Passing a value and a size selects the overload with a default, and the element type is
    // deduced from the value.
    return ReadArray(key, ArrayType::Float, value, size);
}
std::vector<int> Traxvel_PrefsX::GetIntArray(std::string_view key, int value, int size) {
    return ReadArray(key, ArrayType::Int32, value, size);
}
std::vector<Vec2> Traxvel_PrefsX::FetchVector2Array(std::string_view key, Vec2 value, int size) {
    return ReadArray(key, ArrayType::Vector2, value, size);
}
std::vector<Vec3> Traxvel_PrefsX::FetchVector3Array(std::string_view key, Vec3 value, int size) {
    return ReadArray(key, ArrayType::Vector3, value, size);
}
std::vector<Quat> Traxvel_PrefsX::FetchQuaternionArray(std::string_view key, Quat value, int size) {
    return ReadArray(key, ArrayType::Quaternion, value, size);
}
std::vector<Color> Traxvel_PrefsX::FetchColorArray(std::string_view key, Color value, int size) {
    return ReadArray(key, ArrayType::Color, value, size);
}

bool Traxvel_PrefsX::AssignBoolArray(std::string_view key, const std::vector<bool>& values) {
    // Layout: type byte, 4-byte count, then eight bools to a byte, rounded up. Ten bools take 5 +
    // 17 / 8 = 7 bytes.
    BlockWriter writer(ArrayType::Bool, 5 + (values.size() + 7) / 8);
    // The count has to be stored because the bits are padded to whole bytes: two bytes of bits
    // could mean anything from 9 to 16 bools.
    writer.Int(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The lowest bit comes first: element 9 is bit 1 of byte 6. False elements need no write,
        // as the buffer starts zeroed.
        if (values[i]) writer.bytes[5 + i / 8] |= std::uint8_t(1u << (i % 8));
    }
    return Store(key, writer.bytes);
}

std::vector<bool> Traxvel_PrefsX::FetchBoolArray(std::string_view key) {
    const std::optional<Bytes> block = StoredBlock(key);
    if (!block) return {};
    // Five bytes, the type and the count, are the smallest valid block and stand for an empty
    // array. The test must precede the reads below.
    if (block->size() < 5) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        LogError("{} is not a boolean array", key);
        return {};
    }
    BlockReader reader{*block};
    const std::int32_t count = reader.Int();
    // A count that the bits do not hold would read past the block.
    if (count < 0 || std::size_t(count) > (block->size() - 5) * 8) {
        LogCorrupt(key);
        return {};
    }
    std::vector<bool> values(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bits are picked by index from byte 5 on, the inverse of the packing in AssignBoolArray;
        // the reader served only for the count.
        values[i] = ((*block)[5 + i / 8] >> (i % 8) & 1) != 0;
    }
    return values;
}

std::vector<bool> Traxvel_PrefsX::FetchBoolArray(std::string_view key, bool value, int size) {
    if (Prefs().Has(key)) return FetchBoolArray(key);
    return std::vector<bool>(static_cast<std::size_t>(std::max(size, 0)), value);
}

// Stores one length byte per string in the block, then a bar and the texts joined without
// separators. {"ab", "c"} gives the block 03 02 01, stored as "AwIB|abc".
bool Traxvel_PrefsX::AssignStringArray(std::string_view key,
                                       const std::vector<std::string>& values) {
    Bytes block(1 + values.size());
    block[0] = static_cast<std::uint8_t>(ArrayType::String);
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // UTF-16 units differ from bytes: "é" counts as 1 although it takes two bytes in UTF-8.
        const std::size_t units = Utf16Length(values[i]);
        // A length has to fit in one byte. Returning here, before SetString, leaves the key's
        // earlier value as it was.
        if (units >= 256) {
            LogError("Strings cannot be longer than 255 characters when setting {}", key);
            return false;
        }
        block[1 + i] = static_cast<std::uint8_t>(units);
        joined += values[i];
    }
    Prefs().SetString(key, EncodeBase64(block) + "|" + joined);
    return true;
}

std::vector<std::string> Traxvel_PrefsX::FetchStringArray(std::string_view key) {
    if (!Prefs().Has(key)) return {};
    const std::string stored = Prefs().GetString(key);
    // Base64 contains no bar, so the first one is the separator and bars inside the strings
    // survive.
    const std::size_t bar = stored.find('|');
    // Even a single byte takes four characters in padded Base64, so a bar before index 4 cannot
    // follow a whole block.
    if (bar == std::string::npos || bar < 4) {
        LogCorrupt(key);
        return {};
    }
    const std::optional<Bytes> block = DecodeBase64(std::string_view(stored).substr(0, bar));
    if (!block || block->empty()) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        LogError("{} is not a string array", key);
        return {};
    }
    // Lengths count UTF-16 units, as the strings were measured when written.
    const std::u16string units = ToUtf16(std::string_view(stored).substr(bar + 1));
    std::vector<std::string> values;
    values.reserve(block->size() - 1);
    std::size_t at = 0;
    for (std::size_t i = 1; i < block->size(); ++i) {
        const std::size_t length = (*block)[i];
        // Checked before each cut. "AwIB|ab" promises 2 + 1 units but holds 2, so the whole array
        // is refused, including the strings already cut.
        if (at + length > units.size()) {
            LogCorrupt(key);
            return {};
        }
        values.push_back(ToUtf8(std::u16string_view(units).substr(at, length)));
        at += length;
    }
    return values;
}

std::vector<std::string> Traxvel_PrefsX::FetchStringArray(std::string_view key,
                                                          const std::string& value, int size) {
    if (Prefs().Has(key)) return FetchStringArray(key);
    return std::vector<std::string>(static_cast<std::size_t>(std::max(size, 0)), value);
}

// Stays silent for a missing or undecodable key. Without a bar, find returns npos and substr takes
// the whole text, so both storage forms share one decode. A single vector or colour is reported as
// a Float array.
void Traxvel_PrefsX::RevealArrayType(std::string_view key) {
    if (!Prefs().Has(key)) return;
    const std::string stored = Prefs().GetString(key);
    // A string array keeps its block before the bar.
    const std::optional<Bytes> block =
        DecodeBase64(std::string_view(stored).substr(0, stored.find('|')));
    if (!block || block->empty()) return;
    const auto type = static_cast<ArrayType>((*block)[0]);
    // Color is the highest enumerator, so a larger byte names no type and nothing is logged.
    if ((*block)[0] > static_cast<std::uint8_t>(ArrayType::Color)) return;
    Log(LogLevel::Info, std::string(key) + " is a " + std::string(TypeName(type)) + " array");
}

}  // namespace Tarmavion

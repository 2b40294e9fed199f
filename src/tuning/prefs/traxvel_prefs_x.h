/*
 * Declares static typed getters and setters over the shared preference store; the class declares
 * no data of its own, so the key is all that links a write to a later read. A value must be read
 * back with the getter of its own kind, because blocks carry a type byte that the getters check.
 * Getters without a default return a fixed fallback or an empty vector when they find nothing
 * usable.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarmavion {

/// Stores in the preference store what it cannot hold itself (bools, 64-bit integers, vectors,
/// rotations, colours and arrays of them) as its plain ints and strings. Arrays are a Base64 block
/// that starts with the element type. A stored text that does not decode reads as empty.
class Traxvel_PrefsX {
public:
    // The numeric value is the first byte of every saved block, so the order is part of the saved
    // format. Add new types at the end, and then raise the upper bound in RevealArrayType, which
    // relies on Color being last.
    enum class ArrayType : std::uint8_t {
        Float,
        Int32,
        Bool,
        String,
        Vector2,
        Vector3,
        Quaternion,
        Color
    };

    // Stored as the integer 1 or 0; the getters treat everything but 1 as false.
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Uses two integer entries, the key with "_lowBits" and with "_highBits" appended. Removing or
    // testing such a value means handling both names.
    static void AssignLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    // The low half is a bit pattern held in a signed int, so it can be negative for a positive
    // value.
    static void ProcessSplitLong(std::int64_t value, int& low, int& high);

    // Vectors, rotations and colours are saved as Float blocks of two, three or four numbers, so
    // the getters below cannot tell a Quat from a Color by its type byte.
    static bool AssignVector2(std::string_view key, engine::Vec2 value);
    static bool AssignVector3(std::string_view key, engine::Vec3 value);
    static bool AssignQuaternion(std::string_view key, engine::Quat value);
    static bool SetColor(std::string_view key, engine::Color value);
    static engine::Vec2 FetchVector2(std::string_view key);
    // In these overloads the default is for a missing key only, not for one that fails to decode.
    static engine::Vec2 FetchVector2(std::string_view key, engine::Vec2 defaultValue);
    static engine::Vec3 GetVector3(std::string_view key);
    static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue);
    static engine::Quat GetQuaternion(std::string_view key);
    static engine::Quat GetQuaternion(std::string_view key, engine::Quat defaultValue);
    static engine::Color GetColor(std::string_view key);
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue);

    static bool AssignFloatArray(std::string_view key, const std::vector<float>& values);
    static bool SetIntArray(std::string_view key, const std::vector<int>& values);
    static bool AssignVector2Array(std::string_view key, const std::vector<engine::Vec2>& values);
    static bool AssignVector3Array(std::string_view key, const std::vector<engine::Vec3>& values);
    static bool AssignQuaternionArray(std::string_view key,
                                      const std::vector<engine::Quat>& values);
    static bool AssignColorArray(std::string_view key, const std::vector<engine::Color>& values);
    // Packed eight to a byte behind an element count.
    static bool AssignBoolArray(std::string_view key, const std::vector<bool>& values);
    /// False, storing nothing, for a string of 256 UTF-16 units or more.
    static bool AssignStringArray(std::string_view key, const std::vector<std::string>& values);

    // An empty result can mean a missing key, an empty stored array or a rejected block; only the
    // last of these is logged.
    static std::vector<float> FetchFloatArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<engine::Vec2> FetchVector2Array(std::string_view key);
    static std::vector<engine::Vec3> FetchVector3Array(std::string_view key);
    static std::vector<engine::Quat> FetchQuaternionArray(std::string_view key);
    static std::vector<engine::Color> FetchColorArray(std::string_view key);
    static std::vector<bool> FetchBoolArray(std::string_view key);
    static std::vector<std::string> FetchStringArray(std::string_view key);

    // With defaults: the stored array when the key exists, else `size` copies of `value`.
    static std::vector<float> FetchFloatArray(std::string_view key, float value, int size);
    static std::vector<int> GetIntArray(std::string_view key, int value, int size);
    static std::vector<engine::Vec2> FetchVector2Array(std::string_view key, engine::Vec2 value,
                                                       int size);
    static std::vector<engine::Vec3> FetchVector3Array(std::string_view key, engine::Vec3 value,
                                                       int size);
    static std::vector<engine::Quat> FetchQuaternionArray(std::string_view key, engine::Quat value,
                                                          int size);
    static std::vector<engine::Color> FetchColorArray(std::string_view key, engine::Color value,
                                                      int size);
    static std::vector<bool> FetchBoolArray(std::string_view key, bool value, int size);
    static std::vector<std::string> FetchStringArray(std::string_view key, const std::string& value,
                                                     int size);

    /// Logs which type of array the key holds, for diagnostics.
    static void RevealArrayType(std::string_view key);

    // Gives "unknown" for a value outside the enumerators.
    static std::string_view TypeName(ArrayType type);
};

}  // namespace Tarmavion

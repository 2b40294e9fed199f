/*
 * Cleans or checks typed codes, ids, passwords and display names. Room codes and ids share
 * KeepOnly, which drops the characters that a given test refuses and stops at a length; passwords
 * are checked but kept as typed; display names lose the relay's separators and are cut by bytes.
 */
#include "wire/room/validator.h"

#include "engine/core/math.h"
#include "engine/core/text.h"

namespace QRX::Multiplayer::QrxMultiplayerValidator {
namespace {

using namespace engine;

constexpr int shortestRoomCode = 3, longestRoomCode = 24;
constexpr std::size_t mostPasswordBytes = 128, mostDisplayBytes = 64;

// Peers test UTF-16 units, and neither half of a pair is a letter.
bool IsRoomCodeCharacter(char32_t character) {
    return IsIdCharacter(character) || (character <= 0xFFFF && IsLetterOrDigit(character));
}

std::string KeepOnly(bool (*allowed)(char32_t), std::string_view input, int maxLength,
                     std::string_view fallback) {
    std::string kept;
    // The limit counts kept characters, not bytes, and dropped ones cost nothing. A maxLength of 0
    // or less still lets one character through, and more than 128 counts as 128.
    int room = Clamp(maxLength, 1, 128);
    for (char32_t character : CodePoints(input)) {
        if (!allowed(character)) continue;
        AppendUtf8(kept, character);
        if (--room == 0) break;
    }
    return kept.empty() ? std::string(fallback) : kept;
}

}  // namespace

std::string SanitizeRoomCode(std::string_view input, int maxLength, std::string_view fallback) {
    return KeepOnly(IsRoomCodeCharacter, input, maxLength, fallback);
}

bool TrySanitizeRoomCode(std::string_view input, std::string& roomCode, std::string& error) {
    roomCode = SanitizeRoomCodeOrFallback(input, "");
    // The length is taken after cleaning: "a!b" becomes "ab", 2 units, and is refused although 3
    // were typed.
    const bool longEnough = Utf16Length(roomCode) >= shortestRoomCode;
    error = longEnough
                ? ""
                : "Room code must contain 3-24 letters, numbers, dots, dashes, or underscores.";
    return longEnough;
}

std::string SanitizeRoomCodeOrFallback(std::string_view input, std::string_view fallback) {
    return SanitizeRoomCode(input, longestRoomCode, fallback);
}

bool TrySanitizePassword(std::string_view input, std::string& password, std::string& error) {
    password = input;
    error.clear();
    for (char32_t character : CodePoints(password)) {
        if (IsControl(character)) error = "Password cannot contain control characters.";
    }
    // This test comes last, so its message replaces the one about control characters when both
    // apply.
    if (password.size() > mostPasswordBytes) error = "Password must be 128 UTF-8 bytes or less.";
    return error.empty();
}

std::string SanitizeId(std::string_view input, bool uppercase, int maxLength,
                       std::string_view fallback) {
    // The case changes before the filter runs, so the filter sees the letters that will be kept.
    return KeepOnly(IsIdCharacter, uppercase ? ToUpper(input) : std::string(input), maxLength,
                    fallback);
}

bool IsIdCharacter(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '.' || c == '_';
}

std::string SanitizeDisplay(std::string_view display) {
    std::string name = RepairUtf8(Trim(display));
    std::erase_if(name, [](char c) {
        return std::string_view("%#^|\r\n\t").find(c) != std::string_view::npos;
    });
    if (name.size() > mostDisplayBytes) {
        // name[64] exists because the size is above 64. If a three-byte character starts at byte
        // 63, bytes 64 and 65 are continuations: `end` steps back to 63 and the whole character
        // goes, leaving 63 bytes.
        std::size_t end = mostDisplayBytes;
        while ((name[end] & 0xC0) == 0x80) --end;  // back to the start of a character
        name.resize(end);
    }
    return name.empty() ? "Player" : name;
}

int ClampMaxPlayers(int value) {
    return Clamp(value, 2, 15);
}

}  // namespace QRX::Multiplayer::QrxMultiplayerValidator

#pragma once

#include <string>
#include <string_view>

/// The rules that every typed or stored identifier passes before it reaches the relay.
namespace QRX::Multiplayer::QrxMultiplayerValidator {

/// Keeps the letters and digits of any script, "-", "." and "_", up to `maxLength` of them.
std::string SanitizeRoomCode(std::string_view input, int maxLength, std::string_view fallback);
/// `roomCode` is the cleaned text also when that is too short.
bool TrySanitizeRoomCode(std::string_view input, std::string& roomCode, std::string& error);
std::string SanitizeRoomCodeOrFallback(std::string_view input, std::string_view fallback);

/// A password is never altered. The empty one means that the room has none.
bool TrySanitizePassword(std::string_view input, std::string& password, std::string& error);

/// Like a room code, with ASCII letters and digits only.
std::string SanitizeId(std::string_view input, bool uppercase, int maxLength,
                       std::string_view fallback);
/// An ASCII letter or digit, "-", "." or "_".
bool IsIdCharacter(char32_t character);

/// A name without the separators of the relay's texts, of at most 64 bytes; "Player" if none is
/// left.
std::string SanitizeDisplay(std::string_view display);

int ClampMaxPlayers(int value);

}  // namespace QRX::Multiplayer::QrxMultiplayerValidator

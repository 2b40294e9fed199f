#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QRX::Multiplayer {

/// One room of the room list.
struct RoomSummary {
    std::string Code;
    int PlayerCount = 0;
    int Capacity = 0;
    std::string Visibility = "public";
    bool IsLocked = false;
    std::string Kind = "custom";
    bool IsJoinable = false;
    int MinimumProtocol = 0;
    std::string Generation;
};

enum class RoomJoinMode { Auto, Exact };

/// One request to join or to create a room.
struct RoomJoinOptions {
    std::string RoomCode;
    std::string Password;
    RoomJoinMode JoinMode = RoomJoinMode::Exact;
    bool CreateIfMissing = false;
    bool IsCreateRequest = false;
    std::string Visibility = "public";
    int MaxPlayers = 8;
    int PlayerProfileVersion = 0;
    std::string InitialMapId;
};

namespace RoomNameTextPolicy {

inline constexpr std::string_view RejectedError = "This room name is not allowed.";
inline constexpr std::string_view ValidationUnavailableError =
    "Room name validation is unavailable.";

/// With no test for blocked words, no name passes.
inline bool TryValidateForCreation(std::string_view roomName,
                                   const std::function<bool(std::string_view)>& containsBlocked,
                                   std::string& error) {
    error = !containsBlocked            ? ValidationUnavailableError
            : containsBlocked(roomName) ? RejectedError
                                        : "";
    return error.empty();
}

}  // namespace RoomNameTextPolicy

}  // namespace QRX::Multiplayer

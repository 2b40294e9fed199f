#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::Multiplayer {

struct RoomPresenceChange;

enum class RoomChatMessageKind { Player, PlayerJoined, PlayerLeft };

struct RoomChatMessage {
    int Id = 0;  ///< the relay's, above 0; 0 for a line that only this client shows
    int UserId = 0;
    std::string User;
    std::string Message;
    RoomChatMessageKind Kind = RoomChatMessageKind::Player;
    std::string Time;
    std::int64_t TimeMs = 0;

    bool operator==(const RoomChatMessage&) const = default;
};

/// A room's chat as it is shown: the relay's window of messages, mixed with who came and went.
class RoomChatHistory {
public:
    static constexpr int Capacity = 50;

    int Count() const { return static_cast<int>(messages.size()); }
    /// The newest message of the last merge.
    const std::optional<RoomChatMessage>& LatestPlayerMessage() const { return latest; }
    /// The lines, oldest first.
    std::vector<RoomChatMessage> Snapshot() const { return messages; }

    /// Mirrors the relay's present window, and tells whether anything changed.
    bool MergeServerMessages(std::span<const RoomChatMessage> incoming);
    void AddPresence(const RoomPresenceChange& change);
    void Clear() { *this = {}; }

private:
    void Append(const RoomChatMessage& message);

    std::vector<RoomChatMessage> messages;
    std::optional<RoomChatMessage> latest;
    int lastServerId = 0;
};

namespace RoomChatTextPolicy {

inline constexpr int DefaultMaximumBytes = 512;
inline constexpr int MaximumSupportedBytes = 8192;

/// `normalized` is the trimmed text, also when it is refused.
bool TryNormalizeOutgoing(std::string_view input, int maximumBytes, std::string& normalized,
                          std::string& error);

}  // namespace RoomChatTextPolicy

}  // namespace QRX::Multiplayer

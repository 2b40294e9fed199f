/*
 * Keeps one list of chat lines in which server messages and local join and leave notices mix, and
 * prepares outgoing text. A merge treats the incoming messages as the full current set: it drops
 * player lines missing from it, refreshes those that changed, then appends the ones with ids above
 * `lastServerId`. Notices pass through a merge untouched. Both kinds are added through `Append`,
 * which holds the list to its capacity.
 */
#include "wire/room/room_chat.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/text.h"
#include "wire/room/room_presence.h"

namespace QRX::Multiplayer {

bool RoomChatHistory::MergeServerMessages(std::span<const RoomChatMessage> incoming) {
    // The pointers refer into `incoming` and are not kept beyond this call.
    std::map<int, const RoomChatMessage*> serverMessages;
    std::vector<const RoomChatMessage*> fresh;
    const RoomChatMessage* newest = nullptr;
    for (const RoomChatMessage& message : incoming) {
        if (message.Kind != RoomChatMessageKind::Player || message.Id <= 0) continue;
        serverMessages[message.Id] = &message;  // a later copy of an id replaces an earlier one
        if (!newest || message.Id > newest->Id) newest = &message;  // but the first is the newest
        if (message.Id > lastServerId) fresh.push_back(&message);
    }

    bool changed = std::erase_if(messages, [&](const RoomChatMessage& line) {
        return line.Kind == RoomChatMessageKind::Player && !serverMessages.contains(line.Id);
    });
    for (RoomChatMessage& line : messages) {
        // The lookup is sound only after the erase above: an id missing from the map would be
        // inserted with a null pointer.
        if (line.Kind != RoomChatMessageKind::Player || line == *serverMessages[line.Id]) continue;
        line = *serverMessages[line.Id];
        changed = true;
    }
    // Stability keeps copies of one id in arrival order, so the first is appended and the check
    // below skips the others: 8, 8 after 7 adds one line.
    std::ranges::stable_sort(fresh, {}, &RoomChatMessage::Id);
    for (const RoomChatMessage* message : fresh) {
        if (message->Id <= lastServerId) continue;
        lastServerId = message->Id;
        Append(*message);
        changed = true;
    }

    std::optional<RoomChatMessage> shownNewest;
    if (newest) shownNewest = *newest;
    // The exchange stands on the left so that it runs even when `changed` is already true.
    return std::exchange(latest, shownNewest) != shownNewest || changed;
}

void RoomChatHistory::AddPresence(const RoomPresenceChange& change) {
    using enum RoomChatMessageKind;
    Append({.UserId = change.UserId,
            .User = change.Name,
            .Kind = change.Joined ? PlayerJoined : PlayerLeft});
}

void RoomChatHistory::Append(const RoomChatMessage& message) {
    if (Count() == Capacity) messages.erase(messages.begin());
    messages.push_back(message);
}

bool RoomChatTextPolicy::TryNormalizeOutgoing(std::string_view input, int maximumBytes,
                                              std::string& normalized, std::string& error) {
    normalized = std::string(engine::Trim(input));
    // Counts bytes after trimming, so outer spaces are free. A limit of 0 or less acts as 1.
    const bool tooLong =
        std::ssize(normalized) > std::clamp(maximumBytes, 1, MaximumSupportedBytes);
    error = normalized.empty() ? "Enter a message first."
            : tooLong          ? "The message is too long."
                               : "";
    return error.empty();
}

}  // namespace QRX::Multiplayer

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::Multiplayer {

struct RoomPresenceChange {
    int UserId = 0;
    std::string Name;
    bool Joined = false;

    bool operator==(const RoomPresenceChange&) const = default;
};

/// Follows who is in the room from snapshot to snapshot. The first snapshot announces nobody.
class RoomPresenceTracker {
public:
    /// Who came and went since `BeginSnapshot`.
    std::span<const RoomPresenceChange> Changes() const { return changes; }
    bool Contains(int userId) const;
    int Count() const { return static_cast<int>(members.size()); }
    /// Appends the members in the order they were first seen. Either list may be null.
    void CopyMembers(std::vector<int>* ids, std::vector<std::string>* names) const;

    void BeginSnapshot();
    /// A blank name keeps the one known before.
    void Observe(int userId, std::string_view name);
    void Remove(int userId);
    /// After a full snapshot, whoever was not observed in it has left.
    void EndSnapshot(bool full);
    void Reset() { *this = {}; }

private:
    struct Member {
        int userId;
        std::string name;
        bool seen;
    };

    std::vector<Member> members;
    std::vector<RoomPresenceChange> changes;
    bool initialized = false;
};

}  // namespace QRX::Multiplayer

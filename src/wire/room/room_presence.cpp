/*
 * Keeps one list of members and derives joins and departures from it. BeginSnapshot drops the old
 * changes and clears the seen marks, Observe marks members and adds newcomers, and EndSnapshot
 * removes whoever is still unmarked if the snapshot was full. Until the first EndSnapshot, members
 * are kept but no change is recorded.
 */
#include "wire/room/room_presence.h"

#include <algorithm>

#include "engine/core/text.h"

namespace QRX::Multiplayer {

bool RoomPresenceTracker::Contains(int userId) const {
    return std::ranges::count(members, userId, &Member::userId) > 0;
}

void RoomPresenceTracker::CopyMembers(std::vector<int>* ids,
                                      std::vector<std::string>* names) const {
    for (const Member& member : members) {
        if (ids) ids->push_back(member.userId);
        if (names) names->push_back(member.name);
    }
}

void RoomPresenceTracker::BeginSnapshot() {
    changes.clear();
    for (Member& member : members) member.seen = false;
}

void RoomPresenceTracker::Observe(int userId, std::string_view name) {
    if (userId <= 0) return;
    const bool isNew = !Contains(userId);
    if (isNew) members.push_back({userId, "Player", true});
    Member& member = *std::ranges::find(members, userId, &Member::userId);
    member.seen = true;
    if (!engine::IsBlank(name)) member.name = name;
    if (isNew && initialized) changes.push_back({userId, member.name, true});
}

void RoomPresenceTracker::Remove(int userId) {
    const auto member = std::ranges::find(members, userId, &Member::userId);
    if (member == members.end()) return;
    if (initialized) changes.push_back({userId, member->name, false});
    members.erase(member);
}

void RoomPresenceTracker::EndSnapshot(bool full) {
    for (std::size_t i = 0; full && i < members.size();) {
        if (members[i].seen) {
            ++i;
        } else {
            // Erasing moves the next member into place i, so i must not advance: with members 5,
            // 7, 9 and 7 unseen, i = 1 looks at 9 next.
            Remove(members[i].userId);
        }
    }
    initialized = true;
}

}  // namespace QRX::Multiplayer

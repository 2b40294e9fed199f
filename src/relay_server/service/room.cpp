/*
 * Keeps a room's members and writes for each reader what has changed since its last snapshot.
 * Changes raise one revision counter, which is stamped on upload rows, profiles and tombstones and
 * compared with the reader's `sentUpTo`. Rows and tombstones are kept in limited number, so a
 * reader that is behind what was dropped gets a full snapshot instead. No method here takes the
 * room's lock: the caller must hold it. `AppendSnapshot` and `WriteShared` write the same format
 * in two ways and must be changed together.
 */
#include "relay_server/service/room.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "wire/room/room_chat.h"

namespace QRX::Relay {

using engine::Json;

namespace {

constexpr std::size_t tombstonesKept = 64;
// Only told to clients by `Meta`; nothing here drops a measurement for its age.
constexpr int statusStaleMs = 10'000;

/// Appends the rows of one field, with "#" between them.
class RowWriter {
public:
    // The "^" is written on construction, so a field without rows still has its place.
    explicit RowWriter(std::string& text) : text(text += '^') {}

    std::string& Next() { return std::exchange(any, true) ? text += '#' : text; }

private:
    std::string& text;
    bool any = false;
};

/// The fields that close a member's snapshot: "^session|sequence|F or P|revision|generation|A or
/// R|0". Written by hand, as they are for every reader of every push.
void AppendTrailer(std::string& text, const Member& reader, bool full, int revision,
                   std::string_view generation) {
    // This is the last sequence accepted, not the last received: after a refused upload the reader
    // sees the older number beside "R".
    const fmt::format_int sequence(reader.acceptedSequence), revisionText(revision);
    ((text += '^') += reader.syncSession) += '|';
    text.append(sequence.data(), sequence.size()) += full ? "|F|" : "|P|";
    text.append(revisionText.data(), revisionText.size()) += '|';
    (text += generation) += reader.lastUploadAccepted ? "|A|0" : "|R|0";
}

/// Sequences run up to the largest int and then start again at 1.
bool Follows(int sequence, int previous) {
    // With previous at 2147483647, sequence 1 lies 2147483646 behind, more than half the range,
    // and so counts as next. Sequence 99 after 100 is merely old. Neither subtraction can overflow
    // while `previous` is not negative.
    constexpr int half = 1 << 30;
    return sequence > 0 && (sequence > previous || previous - sequence > half);
}

/// A socket's own measure, or else what the member reported.
RoundTrip MeasuredTrip(const Member& member) {
    const std::shared_ptr<Peer> socket = member.Socket();
    if (!socket) return member.roundTrip;
    // The copy is made before the guard is released, so the measurement and its jitter belong
    // together.
    const std::lock_guard guard(socket->lock);
    return socket->roundTrip;
}

}  // namespace

std::uint64_t Member::NextSeatNumber() {
    static std::atomic<std::uint64_t> last = 0;
    // Starts at 1, which leaves 0 free to mean no seat in `Peer::seatNumber`.
    return ++last;
}

std::shared_ptr<Peer> Member::Socket() const {
    std::shared_ptr<Peer> socket = peer.lock();
    // An open socket may have moved on to another seat since; the number shows that without taking
    // its lock.
    return socket && socket->seatNumber == seatNumber ? socket : nullptr;
}

// The pointer leads into the vector, so a later `Seat` or `Remove` can make it invalid.
Member* Room::Find(int userId) {
    const auto found = std::ranges::find(members, userId, &Member::userId);
    return found == members.end() ? nullptr : &*found;
}

Member& Room::Seat(Member member) {
    // Stamping the profile as changed brings it to the other members that read profiles.
    member.profileChangedAt = member.sentUpTo = ++revision;
    // What an earlier seat sent may not have reached everyone yet.
    if (Member* earlier = Find(member.userId)) {
        member.rows = std::move(earlier->rows);
        // Must go with the rows, or readers that missed a dropped row would no longer be given a
        // full snapshot. The allowance goes along too, so that joining again does not renew it.
        member.forgottenUpTo = earlier->forgottenUpTo;
        member.uploads = earlier->uploads;
        return *earlier = std::move(member);
    }
    // A tombstone left behind would still report the user as gone to readers that have not been
    // sent it.
    std::erase_if(tombstones,
                  [&](const Tombstone& tombstone) { return tombstone.userId == member.userId; });
    // A first row with empty profile and motion, such as "7%%", shows the member before any
    // upload. It also keeps `rows` from being empty, which full snapshots rely on.
    Row& row = member.rows.Add();
    row.revision = revision;
    fmt::format_to(std::back_inserter(row.text), "{}%%", member.userId);
    return members.emplace_back(std::move(member));
}

void Room::Remove(int userId) {
    std::erase_if(members, [&](const Member& member) { return member.userId == userId; });
    tombstones.push_back({++revision, userId});
    if (tombstones.size() <= tombstonesKept) return;
    // Noted before the tombstone goes: a reader sent less than this revision may never have heard
    // of that departure.
    tombstonesForgottenUpTo = tombstones.front().revision;
    tombstones.pop_front();
}

void Room::SetProfile(Member& member, Profile profile) {
    member.profile = std::move(profile);
    // The room's revision decides who is sent the profile; the profile's own revision is only
    // passed on in the text.
    member.profileChangedAt = ++revision;
}

void Room::Receive(Member& member, const Upload& upload, const std::optional<OnlineData>& data,
                   double now) {
    // A revision above the room's own cannot have come from it, and another generation means
    // another room, so neither can be built upon.
    const bool knowsRoom = upload.knownGeneration == generation && upload.knownRevision > 0 &&
                           upload.knownRevision <= revision;
    // Stays set over later uploads until a runtime snapshot takes it.
    member.needsFull |= upload.wantsFull || !knowsRoom;
    // A socket delivers all that it is given, but the reply to a form post may have been lost.
    if (knowsRoom && !member.onSocket) member.sentUpTo = upload.knownRevision;

    // What the reader knows is taken in above even when its upload is refused here. The refusal
    // leaves its rows and sequence alone and shows as "R" in the next trailer.
    member.lastUploadAccepted = data && Follows(upload.sequence, member.acceptedSequence);
    if (!member.lastUploadAccepted) return;
    member.acceptedSequence = upload.sequence;
    member.lastUploadAt = now;
    // Read before `Add`, which overwrites the oldest row once 32 are held.
    if (member.rows.Full()) member.forgottenUpTo = member.rows[0].revision;
    Row& row = member.rows.Add();
    row.revision = ++revision;
    const fmt::format_int id(member.userId);
    // The 2 is for the two "%" in "id%profile%motion". The room state is not part of a row.
    row.text.reserve(id.size() + data->profile.size() + data->motion.size() + 2);
    row.text.append(id.data(), id.size()) += '%';
    row.text.append(data->profile) += '%';
    row.text.append(data->motion);
}

void Room::SetState(std::string_view text) {
    if (text == state) return;
    state = text;
    ++revision;
}

std::string Room::JoinSnapshot(Member& member) {
    std::string text;
    // Has neither the reply prefix nor the trailer, and leaves `needsFull` as it was.
    AppendSnapshot(text, member, true);
    return text;
}

std::string Room::RuntimeSnapshot(Member& member) {
    std::string text;
    WriteRuntimeSnapshot(member, text);
    return text;
}

void Room::WriteRuntimeSnapshot(Member& member, std::string& text) {
    // The exchange stands first so that the flag is cleared in either case. This must be settled
    // before `AppendSnapshot` moves `sentUpTo`.
    const bool full = std::exchange(member.needsFull, false) || !CanServeChangesTo(member);
    text = "GetRoomDataONLINE?";
    AppendSnapshot(text, member, full);
    AppendTrailer(text, member, full, revision, generation);
}

void Room::SendRuntimeSnapshots(std::span<Member* const> readers, const SendPieces& send) {
    // The first `used` entries belong to this push; those after it are left from the last one and
    // must not be matched. Readers last sent 40, 40 and 38, otherwise alike, need two texts.
    std::size_t used = 0;
    std::string trailer;
    for (Member* reader : readers) {
        // Must come before the next line, which moves the `sentUpTo` it compares with.
        const bool full = std::exchange(reader->needsFull, false) || !CanServeChangesTo(*reader);
        const int since = std::exchange(reader->sentUpTo, revision);
        auto found = std::find_if(shared.begin(), shared.begin() + used, [&](const auto& known) {
            return known.since == since && known.full == full &&
                   known.withProfiles == reader->readsProfiles;
        });
        if (found == shared.begin() + used) {
            // Growing the vector invalidates `found`, so it is taken anew from the index.
            if (used == shared.size()) shared.emplace_back();
            found = shared.begin() + used++;
            found->since = since;
            found->full = full;
            found->withProfiles = reader->readsProfiles;
            WriteShared(*found);
        }
        trailer.clear();
        AppendTrailer(trailer, *reader, full, revision, generation);
        const std::string_view text = found->text;
        // The reader's place in `members` is its index in `own`, so `send` must not seat or remove
        // anyone.
        const auto [from, to] = found->own[static_cast<std::size_t>(reader - members.data())];
        // These point into the shared text and a trailer that the next reader overwrites, so
        // `send` must be done with them when it returns.
        const std::string_view pieces[] = {text.substr(0, from), text.substr(to), trailer};
        send(*reader, pieces);
    }
    // Members that came in one by one each need their own for a push or two: their memory goes.
    shared.resize(used);
}

// As AppendSnapshot writes it for any one of them, with the reply's prefix and the rows of every
// member. A reader's own rows and the "#" that parts them from the others' are marked, so that
// leaving them out leaves the players' field as it would be without them.
void Room::WriteShared(SharedSnapshot& snapshot) const {
    std::string& text = snapshot.text;
    text = "GetRoomDataONLINE?";
    text += state;
    text += '^';
    snapshot.own.assign(members.size(), {text.size(), text.size()});
    // Points into `own`, which keeps its size from here on.
    std::pair<std::size_t, std::size_t>* first = nullptr;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const RecentRows& rows = members[i].rows;
        std::size_t row = rows.FirstAfter(snapshot.since);
        // A full snapshot gives at least the newest row of a member that has nothing newer than
        // `since`.
        if (snapshot.full && row == rows.Size()) --row;
        if (row == rows.Size()) {
            snapshot.own[i] = {text.size(), text.size()};
            continue;
        }
        // The "#" before a member's rows counts as its own. In "7%%#8%%#9%%", member 8 has "#8%%"
        // and, after the step below the loop, member 7 has "7%%#", so without 7 there remains
        // "8%%#9%%".
        const std::size_t from = text.size();
        if (first) text += '#';
        for (bool any = false; row < rows.Size(); ++row) {
            if (std::exchange(any, true)) text += '#';
            text += rows[row].text;
        }
        snapshot.own[i] = {from, text.size()};
        if (!first) first = &snapshot.own[i];
    }
    // The first rows take the "#" that follows them, when others follow.
    if (first && first->second < text.size()) ++first->second;

    // With the "^" that `removed` adds, this leaves an empty field after the counter, as in
    // "^5^^".
    const fmt::format_int counter(chatCounter);
    ((text += '^').append(counter.data(), counter.size()) += '^');
    RowWriter removed(text);
    for (const Tombstone& tombstone : tombstones) {
        if (tombstone.revision > snapshot.since)
            fmt::format_to(std::back_inserter(removed.Next()), "{}|{}", tombstone.revision,
                           tombstone.userId);
    }
    // The whole field is left out, "^" included, so the trailer follows the tombstones directly.
    if (!snapshot.withProfiles) return;
    RowWriter profiles(text);
    for (const Member& other : members) {
        // The reader's own profile is not left out, so the field is the same for all who share the
        // text.
        if (!snapshot.full && other.profileChangedAt <= snapshot.since) continue;
        fmt::format_to(std::back_inserter(profiles.Next()), "{}%{}%{}", other.userId,
                       other.profile.revision, other.profile.payload);
    }
}

bool Room::CanServeChangesTo(const Member& reader) const {
    const auto hasForgotten = [&](const Member& other) {
        // A reader never gets its own rows, so losing those does not matter. Equality is fine: a
        // reader sent up to 40 already had the dropped row 40.
        return &other != &reader && other.forgottenUpTo > reader.sentUpTo;
    };
    return tombstonesForgottenUpTo <= reader.sentUpTo &&
           std::ranges::none_of(members, hasForgotten);
}

void Room::AppendSnapshot(std::string& text, Member& reader, bool full) {
    // The old value picks the changes, while the new one marks them as sent, so the text must
    // reach the reader or be made up for by `Receive`.
    const int since = std::exchange(reader.sentUpTo, revision);
    text += state;

    RowWriter players(text);
    for (const Member& other : members) {
        if (&other == &reader) continue;
        std::size_t row = other.rows.FirstAfter(since);
        // Cannot go below zero, because a member always has a row.
        if (full && row == other.rows.Size()) --row;
        for (; row < other.rows.Size(); ++row) players.Next() += other.rows[row].text;
    }

    fmt::format_to(std::back_inserter(text), "^{}^", chatCounter);

    RowWriter removed(text);
    for (const Tombstone& tombstone : tombstones) {
        if (tombstone.revision > since)
            removed.Next() += fmt::format("{}|{}", tombstone.revision, tombstone.userId);
    }

    if (!reader.readsProfiles) return;
    RowWriter profiles(text);
    for (const Member& other : members) {
        if (!full && other.profileChangedAt <= since) continue;
        profiles.Next() +=
            fmt::format("{}%{}%{}", other.userId, other.profile.revision, other.profile.payload);
    }
}

int Room::AddChatLine(const Member& sender, std::string text, std::int64_t utcMs) {
    if (chat.size() == Multiplayer::RoomChatHistory::Capacity) chat.pop_front();
    // Ids go on rising when old lines are dropped. Snapshots carry only the counter; the lines
    // themselves come from `Chat`.
    chat.push_back({++chatCounter, sender.userId, sender.display, std::move(text), utcMs});
    ++revision;
    return chatCounter;
}

Json Room::Chat() const {
    Json messages = Json::array();
    for (const ChatLine& line : chat) {
        // Whole minutes since the epoch, shown as UTC time of day: 90,000,000 ms are 1500 minutes,
        // hour 25, and so "01:00".
        const std::int64_t minutes = line.timeMs / 60'000;
        messages.push_back({{"id", line.id},
                            {"userId", line.userId},
                            {"user", line.user},
                            {"message", line.message},
                            {"time", fmt::format("{:02}:{:02}", minutes / 60 % 24, minutes % 60)},
                            {"timeMs", line.timeMs}});
    }
    return {{"counter", chatCounter}, {"messages", std::move(messages)}};
}

Json Room::Status(double now) const {
    Json players = Json::array();
    for (const Member& member : members) {
        Json& player = players.emplace_back(
            Json{{"userId", member.userId},
                 {"source", member.onSocket ? "ws-measured" : "http-reported"}});
        const RoundTrip trip = MeasuredTrip(member);
        // A member without a measurement is still listed, with only its id and source.
        if (!trip.ms) continue;
        player["rttMs"] = std::lround(*trip.ms);
        player["jitterMs"] = std::lround(trip.jitterMs);
        // Both times are in seconds and must come from the same clock: 12.5 less 12.0 gives 500.
        player["sampleAgeMs"] = std::lround((now - trip.notedAt) * 1000.0);
    }
    return {{"generation", generation}, {"players", std::move(players)}};
}

Json Room::Meta() const {
    // Of the password only its presence is told, as "locked".
    Json meta{{"name", charter.code},
              {"count", members.size()},
              {"max", charter.capacity},
              {"locked", charter.password != nullptr},
              {"kind", charter.ownerId ? "custom" : "auto"},
              {"visibility", charter.listed ? "public" : "unlisted"},
              {"minProtocol", 4},
              {"joinable", !IsFull()},
              {"generation", generation},
              {"matchVersion", charter.matchVersion}};
    if (charter.hasQuality) {
        meta["optional"]["modules"] = Json::array({"connectionQuality"});
        meta["optional"]["settings"] = {{"QualityIntervalMs", statusIntervalMs},
                                        {"QualityStaleMs", statusStaleMs}};
    }
    return meta;
}

}  // namespace QRX::Relay

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "relay_server/service/allowance.h"
#include "relay_server/service/peer.h"
#include "relay_server/service/request.h"
#include "relay_server/service/secrets.h"

namespace QRX::Relay {

/// A user's profile in the relay's encoding.
struct Profile {
    std::int64_t revision = 0;
    std::string payload;
};

/// One upload of a member as its room's snapshots give it.
struct Row {
    int revision = 0;
    std::string text;
};

/// A member's latest rows, oldest first, in storage of their own: the text of the row that is
/// forgotten serves the next, so that taking an upload in allocates nothing.
class RecentRows {
public:
    /// Enough for a reader that comes only once a second, as a loading player does over form
    /// posts.
    static constexpr std::size_t capacity = 32;

    std::size_t Size() const { return size; }
    bool Full() const { return size == capacity; }
    /// Oldest first.
    const Row& operator[](std::size_t i) const { return rows[(first + i) % capacity]; }
    /// Where the next row goes, cleared; when full, in place of the oldest.
    Row& Add() {
        Row& row = rows[(first + size) % capacity];
        if (Full()) {
            first = (first + 1) % capacity;
        } else {
            ++size;
        }
        row.text.clear();
        return row;
    }
    /// The index of the oldest row newer than `revision`, or Size(). Those wanted are the newest
    /// few, so they are looked for from the newest back.
    std::size_t FirstAfter(int revision) const {
        std::size_t i = size;
        while (i > 0 && (*this)[i - 1].revision > revision) --i;
        return i;
    }

private:
    std::array<Row, capacity> rows;
    std::size_t first = 0, size = 0;
};

/// One seat of a room.
struct Member {
    static std::uint64_t NextSeatNumber();

    /// Its WebSocket, while that is open and still holds this seat.
    std::shared_ptr<Peer> Socket() const;

    int userId = 0;
    std::string display;
    std::string syncSession;
    std::weak_ptr<Peer> peer;
    /// Told apart from every other seat ever taken, so that a socket is known to hold it by a
    /// number.
    std::uint64_t seatNumber = NextSeatNumber();
    bool onSocket = false;
    bool readsProfiles = false;  ///< its snapshots have the field of profile rows
    bool followsStatus = false;
    double lastUploadAt = 0;
    Allowance uploads;  ///< the user's, kept here since uploads are taken under the room's lock
    RoundTrip roundTrip;

    Profile profile;
    int profileChangedAt = 0;  ///< a revision of the room, like the next two
    int sentUpTo = 0;
    int forgottenUpTo = 0;
    RecentRows rows;  ///< its latest uploads; never empty

    int acceptedSequence = 0;
    bool lastUploadAccepted = true;
    bool needsFull = false;
};

/// What is fixed when a room is made.
struct RoomCharter {
    std::string code;
    int matchVersion = 0;
    int capacity = 0;
    int ownerId = 0;  ///< 0 for an automatic room
    bool listed = true;
    bool hasQuality = false;
    std::shared_ptr<const PasswordHash> password;
};

/// The members of one room and what they share. Every change raises its revision, and a member's
/// snapshot holds what has changed since the last one. Rooms share nothing, so each has a lock of
/// its own, and uploads and pushes to different rooms never wait for each other.
class Room {
public:
    explicit Room(RoomCharter charter) : charter(std::move(charter)) {}

    Member* Find(int userId);
    bool IsFull() const { return std::ssize(members) >= charter.capacity; }
    /// Takes the place of the same user's earlier seat.
    Member& Seat(Member member);
    void Remove(int userId);
    void SetProfile(Member& member, Profile profile);

    /// Takes an upload in. `data` is nothing when it was refused.
    void Receive(Member& member, const Upload& upload, const std::optional<OnlineData>& data,
                 double now);
    void SetState(std::string_view text);

    std::string JoinSnapshot(Member& member);
    /// With its reply prefix, ready to send.
    std::string RuntimeSnapshot(Member& member);
    /// The same, in place of what `text` held, so that its memory serves again.
    void WriteRuntimeSnapshot(Member& member, std::string& text);
    using SendPieces =
        std::function<void(Member& reader, std::span<const std::string_view> snapshot)>;
    /// Gives each of `readers`, members of this room, its runtime snapshot as `RuntimeSnapshot`
    /// would, in pieces to be sent one after the other. What readers that were sent the same
    /// revision last have in common is written once for all of them.
    void SendRuntimeSnapshots(std::span<Member* const> readers, const SendPieces& send);

    /// Gives the line's id.
    int AddChatLine(const Member& sender, std::string text, std::int64_t utcMs);
    engine::Json Chat() const;
    engine::Json Status(double now) const;
    engine::Json Meta() const;

    int Revision() const { return revision; }
    int ChatCounter() const { return chatCounter; }

    static constexpr int statusIntervalMs = 2000;

    const RoomCharter charter;
    const std::string generation = RandomText(9);
    /// Guards all but the two above. Taken after the rules' own lock, never before it.
    mutable std::mutex lock;
    std::vector<Member> members;

    int number = 0;  ///< in the order of opening, which deals the rooms out for pushing
    double nextPushAt = 0;
    double nextStatusAt = 0;
    int chatPushedUpTo = 0;

private:
    struct Tombstone {
        int revision;
        int userId;
    };
    struct ChatLine {
        int id;
        int userId;
        std::string user;
        std::string message;
        std::int64_t timeMs;
    };

    /// A snapshot for all the readers that were sent the same revision last, with the rows of
    /// each member marked, so that a reader's own can be left out.
    struct SharedSnapshot {
        int since = 0;
        bool full = false;
        bool withProfiles = false;
        std::string text;
        std::vector<std::pair<std::size_t, std::size_t>> own;  ///< by member, from and to
    };

    void AppendSnapshot(std::string& text, Member& reader, bool full);
    void WriteShared(SharedSnapshot& snapshot) const;
    bool CanServeChangesTo(const Member& reader) const;

    int revision = 0;
    std::string state;
    std::deque<Tombstone> tombstones;
    int tombstonesForgottenUpTo = 0;
    std::deque<ChatLine> chat;
    int chatCounter = 0;
    std::vector<SharedSnapshot> shared;  ///< those of the last push, kept for their memory
};

}  // namespace QRX::Relay

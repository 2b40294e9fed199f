/*
 * Parses the relay's snapshot texts into a reusable packet, with "^" between fields, "#" between
 * rows and "%" or "|" within a row. Both public functions go through TryParseCore, which clears
 * the packet, checks the field count and hands the fields to their readers in the order they are
 * sent. A reader returns null or the message to report, and after a failure the remaining readers
 * are skipped. The packet is filled in place, so a failed parse can leave it half filled.
 */
#include "wire/room/snapshot_packet.h"

#include <charconv>

#include "wire/room/player_profiles.h"
#include "wire/room/text_cutter.h"

namespace QRX::Multiplayer {
namespace {

/// Why a field was refused; null when it was not.
using Problem = const char*;

/// Digits with an optional "-" and nothing else, of at least `lowest`.
template <class Int>
bool ReadNumber(std::string_view text, Int& value, std::type_identity_t<Int> lowest) {
    Int read = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), read);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 but ends early
    // and is refused here. Empty text and overflow come back as a failure code. `value` is written
    // only on success.
    if (failure != std::errc() || end != text.data() + text.size() || read < lowest) return false;
    value = read;
    return true;
}

bool ReadFlag(std::string_view text, std::string_view off, std::string_view on, bool& flag) {
    // The text must equal one of the two marks; anything else leaves the flag false and returns
    // false.
    flag = text == on;
    return flag || text == off;
}

Problem ReadPlayers(std::string_view field, RelaySnapshotPacket& packet) {
    for (TextCutter rows(field, '#'); rows.More();) {
        TextCutter row(rows.Next(), '%');
        // An empty row, as after a trailing "#", is skipped here, whereas the tombstone and
        // profile readers refuse one.
        if (!row.More()) continue;
        SnapshotPlayerState& player = packet.NextPlayer();
        const bool identified = ReadNumber(row.Next(), player.UserId, 1);
        player.Profile = row.Next();
        // More() after the second piece demands a second "%": "5%a" is refused, "5%a%" has an
        // empty motion. Since Rest() takes what remains, "5%a%b%c%d" gives the room state "c%d".
        if (!identified || !row.More()) return "Snapshot contains an invalid player row.";
        player.Motion = row.Next();
        player.RoomState = row.Rest();
    }
    return nullptr;
}

Problem ReadTombstones(std::string_view field, std::vector<SnapshotTombstone>& removed) {
    for (TextCutter rows(field, '#'); rows.More();) {
        TextCutter row(rows.Next(), '|');
        SnapshotTombstone& tombstone = removed.emplace_back();
        if (!ReadNumber(row.Next(), tombstone.Revision, 0) ||
            !ReadNumber(row.Rest(), tombstone.UserId, 1)) {
            return "Snapshot contains an invalid removal tombstone.";
        }
    }
    return nullptr;
}

Problem ReadProfiles(std::string_view field, int maximumBytes, RelaySnapshotPacket& packet) {
    // A negative limit matters only when there are profiles to measure; an empty field passes with
    // it.
    if (!field.empty() && maximumBytes < 0) return "Player profile byte limit is invalid.";
    for (TextCutter rows(field, '#'); rows.More();) {
        TextCutter row(rows.Next(), '%');
        int userId = 0, bytes = 0;
        std::int64_t revision = 0;
        // Rest() does not advance the cutter, so the payload measured here is the same one that is
        // stored below. A packet row is taken only after these checks and the duplicate test, so a
        // refused row adds nothing to Profiles.
        if (!ReadNumber(row.Next(), userId, 1) || !ReadNumber(row.Next(), revision, 0) ||
            !row.More() ||
            !PlayerProfileProtocol::TryGetDecodedByteCount(row.Rest(), maximumBytes, bytes)) {
            return "Snapshot contains an invalid player profile row.";
        }
        if (std::ranges::count(packet.Profiles, userId, &SnapshotPlayerProfile::UserId)) {
            return "Snapshot contains duplicate player profile rows.";
        }
        SnapshotPlayerProfile& profile = packet.NextProfile();
        profile.UserId = userId;
        profile.ProfileRevision = revision;
        profile.EncodedPayload = row.Rest();
    }
    return nullptr;
}

Problem ReadAcknowledgement(std::string_view field, RelaySnapshotPacket& packet) {
    constexpr Problem badIdentifiers = "Runtime acknowledgement contains invalid identifiers.";
    TextCutter cutter(field, '|');
    // Empty pieces count too: the text needs exactly six "|", whatever stands between them.
    if (cutter.PiecesLeft() != 7) return "Runtime acknowledgement must contain seven fields.";
    std::array<std::string_view, 7> fields;
    for (std::string_view& piece : fields) piece = cutter.Next();
    const auto [session, sequence, extent, revision, generation, verdict, reset] = fields;

    packet.SyncSession = session;
    if (session.empty() || !ReadNumber(sequence, packet.AcceptedSequence, 0) ||
        !ReadNumber(revision, packet.RoomRevision, 0)) {
        return badIdentifiers;
    }
    if (!ReadFlag(extent, "P", "F", packet.IsFull) ||
        !ReadFlag(verdict, "R", "A", packet.UpdateAccepted) ||
        !ReadFlag(reset, "0", "1", packet.ResetRequired)) {
        return "Runtime acknowledgement contains invalid flags.";
    }
    packet.Generation = generation;
    return generation.empty() ? badIdentifiers : nullptr;
}

Problem WrongFieldCount(bool runtime, bool withProfiles) {
    if (runtime) {
        return withProfiles ? "Profile-aware runtime snapshot must contain seven fields."
                            : "Runtime snapshot must contain six fields.";
    }
    return withProfiles ? "Profile-aware join snapshot must contain six fields."
                        : "Join snapshot must contain five fields.";
}

bool TryParseCore(std::string_view payload, bool runtime, bool withProfiles,
                  int maximumProfileBytes, RelaySnapshotPacket& packet, std::string& error) {
    packet.Clear();
    TextCutter fields(payload, '^');
    // The two flags add as 0 or 1: a runtime snapshot with profiles needs 5 + 1 + 1 = 7 fields.
    // The exact count also guarantees that each Next() below finds its field.
    if (fields.PiecesLeft() != 5 + runtime + withProfiles) {
        error = WrongFieldCount(runtime, withProfiles);
        return false;
    }

    packet.RoomState = fields.Next();
    Problem problem = ReadPlayers(fields.Next(), packet);
    // The result is ignored on purpose of the flow: an unreadable counter does not fail the
    // snapshot and stays at the 0 that Clear gave it.
    ReadNumber(fields.Next(), packet.MessageCounter, std::numeric_limits<int>::min());
    packet.RoomConfig = fields.Next();
    if (!problem) problem = ReadTombstones(fields.Next(), packet.Removed);
    if (!problem && withProfiles)
        problem = ReadProfiles(fields.Next(), maximumProfileBytes, packet);
    if (!problem && runtime) problem = ReadAcknowledgement(fields.Next(), packet);
    error = problem ? problem : "";
    return !problem;
}

}  // namespace

RelaySnapshotPacket::RelaySnapshotPacket() {
    // The spares get the same room as the lists, so that Clear can move up to sixteen rows across
    // without a reallocation.
    constexpr int rows = 16;
    Players.reserve(rows);
    Removed.reserve(rows);
    Profiles.reserve(rows);
    sparePlayers.reserve(rows);
    spareProfiles.reserve(rows);
}

// Rows go to the spares and come back, so that their texts keep their storage.
template <class Row>
static Row& Recycle(std::vector<Row>& rows, std::vector<Row>& spares) {
    // A recycled row still holds its former values, so the caller must assign each of its fields.
    // The returned reference lasts only until the list grows beyond its capacity or is cleared.
    if (spares.empty()) return rows.emplace_back();
    rows.push_back(std::move(spares.back()));
    spares.pop_back();
    return rows.back();
}

SnapshotPlayerState& RelaySnapshotPacket::NextPlayer() {
    return Recycle(Players, sparePlayers);
}

SnapshotPlayerProfile& RelaySnapshotPacket::NextProfile() {
    return Recycle(Profiles, spareProfiles);
}

void RelaySnapshotPacket::Clear() {
    for (std::string* text : {&RoomState, &RoomConfig, &SyncSession, &Generation}) text->clear();
    // The rows must be moved out before Players is cleared, which would destroy their texts.
    // Recycle takes from the back, so the last row of the old snapshot is the first to be reused.
    for (SnapshotPlayerState& row : Players) sparePlayers.push_back(std::move(row));
    for (SnapshotPlayerProfile& row : Profiles) spareProfiles.push_back(std::move(row));
    Players.clear();
    Removed.clear();
    Profiles.clear();
    MessageCounter = AcceptedSequence = RoomRevision = 0;
    IsFull = UpdateAccepted = ResetRequired = false;
}

bool SnapshotPacketParser::TryParseRuntime(std::string_view payload, bool includesPlayerProfiles,
                                           int maximumPlayerProfileBytes,
                                           RelaySnapshotPacket& packet, std::string& error) {
    return TryParseCore(payload, true, includesPlayerProfiles, maximumPlayerProfileBytes, packet,
                        error);
}

bool SnapshotPacketParser::TryParseJoin(std::string_view payload, bool isFull, int revision,
                                        std::string_view generation, std::string_view syncSession,
                                        bool includesPlayerProfiles, int maximumPlayerProfileBytes,
                                        RelaySnapshotPacket& packet, std::string& error) {
    if (!TryParseCore(payload, false, includesPlayerProfiles, maximumPlayerProfileBytes, packet,
                      error))
        return false;
    // These are set after the parse because TryParseCore clears the packet first. For the same
    // reason the views passed in must not point into the packet's own texts. AcceptedSequence
    // stays 0 and ResetRequired false, as a join snapshot has no acknowledgement to read them
    // from.
    packet.IsFull = isFull;
    packet.RoomRevision = std::max(0, revision);
    packet.Generation = generation;
    packet.SyncSession = syncSession;
    packet.UpdateAccepted = true;
    return true;
}

}  // namespace QRX::Multiplayer

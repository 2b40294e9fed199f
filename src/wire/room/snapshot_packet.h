#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::Multiplayer {

struct SnapshotPlayerState {
    int UserId = 0;
    std::string Profile;
    std::string Motion;
    std::string RoomState;
};

struct SnapshotTombstone {
    int Revision = 0;
    int UserId = 0;
};

struct SnapshotPlayerProfile {
    int UserId = 0;
    std::int64_t ProfileRevision = 0;
    std::string EncodedPayload;
};

/// What the relay tells of a room. Meant to be reused from snapshot to snapshot.
struct RelaySnapshotPacket {
    RelaySnapshotPacket();
    /// Keeps the lists' storage.
    void Clear();

    std::string RoomState;
    std::string RoomConfig;
    int MessageCounter = 0;
    std::vector<SnapshotPlayerState> Players;
    std::vector<SnapshotTombstone> Removed;
    std::vector<SnapshotPlayerProfile> Profiles;

    std::string SyncSession;
    int AcceptedSequence = 0;
    bool IsFull = false;
    int RoomRevision = 0;
    std::string Generation;
    bool UpdateAccepted = false;
    bool ResetRequired = false;

    /// A row to fill, whose texts keep the storage of an earlier snapshot's.
    SnapshotPlayerState& NextPlayer();
    SnapshotPlayerProfile& NextProfile();

private:
    std::vector<SnapshotPlayerState> sparePlayers;
    std::vector<SnapshotPlayerProfile> spareProfiles;
};

/// Reads snapshot texts; docs/relay.md gives their form. After a failure, discard the packet.
namespace SnapshotPacketParser {

/// A snapshot that ends in the acknowledgement of an upload.
bool TryParseRuntime(std::string_view payload, bool includesPlayerProfiles,
                     int maximumPlayerProfileBytes, RelaySnapshotPacket& packet,
                     std::string& error);

/// The snapshot of a join reply, which carries the other arguments beside it.
bool TryParseJoin(std::string_view payload, bool isFull, int revision, std::string_view generation,
                  std::string_view syncSession, bool includesPlayerProfiles,
                  int maximumPlayerProfileBytes, RelaySnapshotPacket& packet, std::string& error);

}  // namespace SnapshotPacketParser

}  // namespace QRX::Multiplayer

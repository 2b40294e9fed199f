#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wire/remote/remote_states.h"

namespace engine {
class Sheet;
}

namespace QRX::Multiplayer {

enum class RelayTransportPreference { PreferWebSocket, HttpPost, WebSocketOnly };

/// One map that a room can be on.
struct QrxMultiplayerMapDefinition {
    std::string Id = "day";
    std::string SceneName = "MapSceneDay";
    std::string DisplayName = "Day";
};

/// The settings of online play. Users get them `Normalized` and read-only, so every value is safe
/// whatever the asset held.
struct QrxMultiplayerConfig {
    static constexpr std::string_view ResourcePath = "QrxMultiplayerConfig";
    static constexpr int ProtocolVersion = 4;
    static constexpr int MaximumRoomCapacity = 15;
    static const QrxMultiplayerMapDefinition FallbackMap;

    /// The resource, or else the defaults, with which online play is off.
    static std::shared_ptr<const QrxMultiplayerConfig> LoadOrCreateDefault();

    /// The values as they are read: numbers in their ranges, defaults in place of NaN and of
    /// blank texts. Texts that are not blank stay as stored, such as a game id with spaces.
    QrxMultiplayerConfig Normalized() const;

    /// With no maps listed there is one: the fallback.
    int MapCount() const;
    const QrxMultiplayerMapDefinition& GetMapAt(int index) const;
    const std::string& DefaultMapId() const { return GetMapAt(0).Id; }
    const std::string& GameplayScene() const { return GetMapAt(0).SceneName; }
    /// Null for an unknown id. The empty one means the default map.
    const QrxMultiplayerMapDefinition* TryGetMap(std::string_view mapId) const;
    bool IsGameplayScene(std::string_view sceneName) const;

    // Service
    bool OnlineEnabled = false;
    std::string BaseEndpoint = "https://localhost:8443/";
    std::string
        TrustedCertificate;  ///< a PEM file for a relay of one's own; trusted beside the system's
    std::string GameId = "tarmavion";
    RelayTransportPreference Transport = RelayTransportPreference::PreferWebSocket;
    int MatchVersion = 5;
    int RequestTimeoutSeconds = 5;

    // Rooms
    std::string AutoroomBase = "Lobby";
    std::vector<QrxMultiplayerMapDefinition> GameplayMaps;
    std::string MenuScene = "MainMenu11";
    std::string ChatCensorshipCollection;       ///< the asset of the chat's word lists
    std::string gameplayScene = "MapSceneDay";  ///< one more name for the fallback map
    int RoomCapacity = 15;
    int MaxRemotePlayers = 14;
    float RoomBrowserRefreshSeconds = 5;

    // Uploads; the relay's own figures replace the fallbacks
    int FallbackTickMs = 200;
    int FallbackTicksPerSend = 2;
    int FallbackBufferMultiplier = 1;
    int FullSnapshotIntervalPackets = 25;
    float LoadingHeartbeatSeconds = 1;
    float ReconnectMaximumBackoffSeconds = 8;

    // Playback of remote players
    int PlaybackTuningRevision = 0;  ///< raise it to have running playback take new values
    bool DirectSnapshotEveryFrame = true;
    bool MuteRemoteAudio = false;
    RemoteVehicleSyncMode VehicleSyncMode = RemoteVehicleSyncMode::HybridPhysics;
    int TimelineCapacity = 32;
    int MaximumInterpolationDelayMs = 350;
    int HybridPhysicsDelayMs = 100;
    int DirectSnapshotDelayMs = 200;
    int MaximumExtrapolationMs = 250;
    float PlaybackJitterMultiplier = 1;
    int PlaybackDeadZoneMs = 20;
    float MaximumPlaybackSpeedAdjustment = 0.1f;  ///< 0 locks playback to normal speed
    int PlaybackHardRebaseMs = 1000;

    // When a remote car is put back on its network pose; metres and degrees
    float HardResyncDistance = 12;
    float EmergencyResyncDistance = 50;
    float RecoveryExitDistance = 1;
    float RecoveryExitAngle = 10;
    float MaximumLateralCollisionOffset = 2;
    float MaximumVerticalCollisionOffset = 1;
    float MaximumCollisionHeadingError = 30;
    float RecoveryViolationHoldSeconds = 0.1f;

    // Level of detail; metres from the observer
    float RemotePhysicsDistance = 35;
    float RemoteSmoothInterpolationDistance = 150;
    float RemotePacketOnlyDistance = 350;
    float RemoteCoarseInterpolationHz = 10;
    float RemoteLodCheckInterval = 0.25f;  ///< seconds
    float RemoteLodHysteresis = 5;
    float RemoteScratchDistance = 35;  ///< 0 draws no scratches

    // The pull on a remote car that has physics
    float RemoteSyncFirmness = 0.35f;  ///< 0 keeps inertia, 1 closes errors fastest
    float RemotePositionSyncAuthorityMin = 0.4f;
    float RemotePositionSyncAuthorityMax = 1;
    float RemoteRotationSyncAuthorityMin = 0.15f;
    float RemoteRotationSyncAuthorityMax = 1;
    float ContactGraceSeconds = 0.25f;
    float RemoteAuthorityMinDistance = 8;   ///< metres
    float RemoteAuthorityMaxDistance = 30;  ///< metres

    // Nameplates
    bool RemotePlayerNameplatesEnabled = true;
    bool RemotePlayerNameplateBillboardToCamera = true;
    std::string RemotePlayerNameplateTemplate;  ///< a resource; empty for a plain label
    float RemotePlayerNameplateFontSize = 2.2f;
    float RemotePlayerNameplateMaxDistance = 80;         ///< metres
    float RemotePlayerNameplateVerticalPadding = 0.16f;  ///< metres above the car

    // Collisions with remote cars
    bool VehicleCollisionsEnabled = true;
    std::string GhostLayerName = "QRX_VehicleGhost";
    std::string SolidLayerName = "QRX_VehicleSolid";
    float CollisionCheckInterval = 0.1f;   ///< seconds
    float CollisionClearDuration = 0.75f;  ///< seconds
    float CollisionBoundsPadding = 0.5f;   ///< metres
};

void ReadSheet(const engine::Sheet& sheet, QrxMultiplayerConfig& config);

}  // namespace QRX::Multiplayer

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "online/relay/multiplayer_config.h"
#include "online/relay/relay_client.h"
#include "wire/motion/fixed_network_clock.h"
#include "wire/motion/motion_sample.h"
#include "wire/remote/network_health.h"
#include "wire/room/player_profiles.h"
#include "wire/room/room_chat.h"
#include "wire/room/room_presence.h"
#include "wire/room/room_records.h"
#include "wire/room/snapshot_packet.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace QRX::Tools::Censorship {
class CensorService;
class CensorWorkspace;
}  // namespace QRX::Tools::Censorship

namespace QRX::UserData {
struct RelayPublicProfilePayload;
}

namespace Tarmavion {
class Traxvel_CarControllerV3;
class VehiclePaintScratches;
}  // namespace Tarmavion

namespace QRX::Multiplayer {

class QrxRemoteVehicle;

enum class MultiplayerSessionState : std::int32_t {
    Offline = 0,
    Configuring = 1,
    Browsing = 2,
    Authenticating = 3,
    Joining = 4,
    LoadingScene = 5,
    Online = 6,
    Reconnecting = 7,
    Leaving = 8,
    Error = 9,
};

/// The state's name, as diagnostics and the command line show it.
std::string_view ToString(MultiplayerSessionState state);

/// What the local player controls, as far as online play is concerned.
enum class QrxLocalPlayerKind : std::int32_t {
    None = 0,
    Vehicle = 1,
    Character = 2,
    FreeCamera = 3,  ///< only through the override
};

/// The game's one online session: it knows the room the player is in, runs every room operation
/// the menus ask for, uploads the local player's state, shows the other players and recovers from
/// interruptions. It lives for the whole run and is the only caller of its relay client. Nothing
/// reaches the relay until the player picks an online action.
class QrxMultiplayerSession final : public engine::Component {
public:
    using Car = Tarmavion::Traxvel_CarControllerV3;

    /// The registered session, or null.
    static QrxMultiplayerSession* Instance();
    /// The registered session, made on an object of its own that outlives scene loads.
    static QrxMultiplayerSession& EnsureExists();

    QrxMultiplayerSession();
    ~QrxMultiplayerSession() override;

    // Settings, read when the session wakes

    /// Empty: the shipped resource, or the defaults.
    std::shared_ptr<const QrxMultiplayerConfig> config;
    /// Parent of every remote player; made when missing.
    engine::Ref<engine::Object> remotePlayersRoot;
    /// A car that cannot be driven is the local car only while the player stands beside it.
    bool requireControllableLocalVehicle = true;
    /// The car the player drives online becomes the selected car of the save.
    bool autoSelectActiveLocalVehicle = true;

    // Rooms

    void QuickPlay();
    void PlayOnlineAuto() { QuickPlay(); }
    void ListRooms();
    void RefreshRoomsOnline() { ListRooms(); }
    /// For `RoomCapacity` players.
    void CreateRoom(std::string_view roomCode, std::string_view password, bool unlisted);
    void CreateRoom(std::string_view roomCode, std::string_view password, bool unlisted,
                    int maxPlayers);
    /// A public room.
    void CreateRoom(std::string_view roomCode, std::string_view password, int maxPlayers);
    void JoinExact(std::string_view roomCode, std::string_view password);
    void JoinRoom(std::string_view roomCode, std::string_view password) {
        JoinExact(roomCode, password);
    }
    /// Leaves the room and goes back to the menu.
    void Leave();
    void LeaveRoom() { Leave(); }
    void CancelCurrentOperation();

    // Chat, maps, the local player

    /// True when a request was sent.
    bool SendChatMessage(std::string_view message);
    /// Only the creator of a custom room may switch its map.
    void RequestMapSwitch(std::string_view mapId);
    void SetLocalPlayerKindOverride(QrxLocalPlayerKind kind);
    void ClearLocalPlayerKindOverride();
    /// Gives a local or computer-driven car the collision gate against remote cars.
    void RegisterCollisionParticipant(Car& vehicle);
    /// Tells which car a running mode has lent the player, whose profile then travels in place of
    /// the selected car's; the career, which stands above the session, plugs itself in here.
    static void SetLoanVehicleSource(std::function<const engine::Object*()> source);

    // Reading

    MultiplayerDiagnosticsSnapshot GetDiagnosticsSnapshot() const;
    /// The other room members, in the order of the player list.
    void CopyVisiblePlayerIds(std::vector<int>& ids) const;
    void CopyVisiblePlayerNames(std::vector<std::string>& names) const;
    bool IsLocalChatMessage(const RoomChatMessage& message) const;
    /// Milliseconds of round trip; none before it is measured.
    std::optional<float> GetPlayerPingMs(int userId) const;
    /// Such as "42 ms"; "" when unknown.
    std::string PlayerPingText(int userId) const;
    /// A measured round trip as shown, halves going to the even number; a dash when none is known.
    static std::string RoundTripText(std::optional<float> pingMs);
    /// Whether a ping reply says "ok" as a boolean true and echoes the nonce; anything else is a
    /// failed ping.
    static bool IsPingEcho(std::string_view body, std::string_view nonce);
    /// Remote players' positions and names, for the full map.
    void CopyRemotePlayerMarkers(std::vector<engine::Vec3>& positions,
                                 std::vector<std::string>& names) const;

    MultiplayerSessionState State() const { return state; }
    const std::string& CurrentRoom() const { return currentRoom; }
    const std::string& RoomGeneration() const { return roomGeneration; }
    const std::string& LastErrorCode() const { return lastErrorCode; }
    /// The active settings.
    const QrxMultiplayerConfig& Config() const;
    int LocalUserId() const { return credentials.UserId; }
    /// The settings' figure, or the relay's player limit when that is smaller.
    int RoomCapacity() const;
    int CurrentRoomCapacity() const;
    int CustomRoomCapacity() const;
    std::span<const RoomSummary> Rooms() const { return roomSnapshot; }
    bool IsRefreshingRooms() const { return refreshingRooms; }
    int TickMs() const;
    int TicksPerSend() const;
    int BufferMultiplier() const;
    float LastRequestRoundTripMs() const { return lastRequestRoundTripMs; }
    int LastSnapshotBytes() const { return lastSnapshotBytes; }
    int RemotePlayerCount() const;
    QrxLocalPlayerKind LocalPlayerKind() const { return localPlayerKind; }
    Car* CurrentLocalVehicle() const;
    bool UsesStaticPlayerProfiles() const;
    bool SupportsRoomMaps() const;
    bool IsCustomRoomAdmin() const;
    bool IsMapSwitchPending() const;
    const std::string& CurrentMapId() const;
    const std::string& CurrentMapScene() const;
    bool IsChatAvailable() const { return ComputeChatAvailable(); }
    bool IsChatSendInFlight() const { return chatSendInFlight; }
    int MaximumChatMessageBytes() const;
    std::span<const RoomChatMessage> ChatMessages() const { return chatSnapshot; }
    const std::optional<RoomChatMessage>& LatestPlayerChatMessage() const;
    std::string_view TransportName() const;
    bool IsConnectionQualityAvailable() const { return qualityAvailable && IsJoined(); }

    // Events. Subscribe when enabled, let go when disabled.

    engine::Signal<MultiplayerSessionState> StateChanged;
    /// The room's code on a join, "" when the room is left.
    engine::Signal<const std::string&> RoomChanged;
    engine::Signal<std::span<const RoomSummary>> RoomsUpdated;
    engine::Signal<const std::string&> ErrorReceived;
    engine::Signal<int> RemotePlayerCountChanged;
    engine::Signal<QrxLocalPlayerKind> LocalPlayerKindChanged;
    engine::Signal<const std::string&> MapChanged;
    engine::Signal<bool> MapAdminChanged;
    engine::Signal<bool> MapSwitchPendingChanged;
    engine::Signal<bool> ChatAvailabilityChanged;
    engine::Signal<std::span<const RoomChatMessage>> ChatMessagesUpdated;
    engine::Signal<const RoomChatMessage&> ChatMessageReceived;
    engine::Signal<bool> ChatSendStateChanged;
    engine::Signal<> ChatMessageSent;
    engine::Signal<const std::string&> ChatErrorReceived;
    engine::Signal<> ConnectionQualityChanged;

private:
    struct Internals;

    int ExecutionOrder() const override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnStep() override;
    void OnApplicationPause(bool paused) override;

    // session.cpp: the shared operations
    int BeginOperation(bool cancelRequests);
    bool IsCurrentOperation(int operation) const { return operation == operationVersion; }
    bool IsJoined() const;
    void SetState(MultiplayerSessionState newState);
    void SetError(const RelayError* error);
    void SetError(std::string_view code, std::string_view message);
    void FailOperation(int operation, const RelayError& error);
    void InitializeLocal();
    RelayIdentity Identity() const;
    RelaySeat Seat() const;

    // session_readiness.cpp
    void EnsureServiceReady(int operation, std::function<void()> onReady);
    bool ValidateServerConfig(const RelayConfigResponse& response, RelayError& error);
    void Authenticate(int operation, std::function<void()> onAuthenticated, bool allowFreshRetry,
                      bool recovery);
    void PublishProfileBeforeJoin(int operation, bool recovery, std::function<void()> onReady);
    void HandleProfileBeforeJoinFailure(int operation, bool recovery, const RelayError& error);
    void RescheduleRecoveryAfter(const RelayError& error, RelayRecoveryAction onRetry);

    // session_rooms.cpp
    bool TryValidateRoomInputs(std::string_view roomCode, std::string_view password,
                               std::string& room, std::string& cleanPassword);
    bool TryValidateRoomNameCensorship(std::string_view name);
    void BeginJoin(const RoomJoinOptions& options, bool recovery);
    void SendJoin(int operation, RoomJoinOptions options, bool recovery);
    void HandleJoined(int operation, const RelayRoomResponse& response, bool recovery);
    void LeaveRejectedJoin(int operation, const RelayError& error);
    void BindRoomStream();
    void LeaveInternal(bool returnToMenu);
    void ClearJoinedState();

    // session_upload.cpp
    void TickNetwork(double now);
    void TrySendOnlineState(bool vehiclePresent);
    bool TryRefreshCachedProfile(RelayError& error);
    void TryPublishProfileWhileJoined(double now);
    bool CanSendWheelSuspension() const;
    void ResetNetworkSchedule();
    void ResetNetworkDiagnostics();
    void RecordMainThreadScheduleDelay(double now, double scheduledAt);
    void RecordSkippedSendTick(double now);
    int OnlineDataLimit() const;

    // session_snapshots.cpp
    void HandleRuntimeUpdate(const RelayRuntimeUpdateResponse& response);
    bool ApplySnapshot(const RelaySnapshotPacket& packet, std::uint32_t arrivalTimeMs,
                       std::string& error);
    bool ValidateProfileAwareSnapshot(const RelaySnapshotPacket& packet, bool requireFullSnapshot,
                                      std::string& error) const;
    void CreateRemotePlayer(int userId, std::string_view profile);
    void RemoveRemotePlayer(int userId, RemoteDespawnReason reason);
    void ClearRemotePlayers(RemoteDespawnReason reason);
    void MarkRemotePlayersStale();
    engine::Object& EnsureRemoteRoot();
    void RecordProcessingStall(double now);
    void TickRemoteLod(double now);
    void TickRemotePlayers(std::uint32_t nowMs);
    void FixedTickRemotePlayers(std::uint32_t fixedNowMs, float step);
    std::optional<engine::Vec3> ObserverPosition() const;
    void TickCollisionGates(double now);

    // session_recovery.cpp
    bool ObserveExecution(double now);
    void SetExecutionPaused(bool paused);
    void InvalidateInterruptedSession();
    void HandleRuntimeError(const RelayError& error);
    void ScheduleRecovery(RelayRecoveryAction action, int retryAfterMs);
    void ExecutePendingRecovery();
    bool CanRecoverSession() const;
    void AddRemotePlayerFigures(MultiplayerDiagnosticsSnapshot& figures, std::uint32_t net) const;
    static float CalculateScheduleProgress01(double intervalMs, double remainingMs);

    // session_chat.cpp
    void TickChat(double now);
    void RefreshChatModuleConfig(double now);
    void RequestChatSnapshot(bool force);
    void ApplyChatResponse(const RelayChatResponse& response);
    void UpdateChatPresence(const RelaySnapshotPacket& packet);
    void HandleChatError(const RelayError& error);
    void SetChatModuleEnabled(bool enabled);
    void ClearChatHistory();
    void ResetChatState(int messageCounter);
    void RefreshChatAvailability();
    void PublishChatSnapshot();
    std::string FilterChatText(std::string value);
    void SetChatSendInFlight(bool inFlight);
    bool ComputeChatAvailable() const;

    // session_quality.cpp
    void BeginConnectionQuality(const std::optional<RelayRoomOptional>& optional);
    void ResetConnectionQuality();
    void StopConnectionQuality();
    void RefreshConnectionQualityAvailability();
    void SendQualityControl(std::string request, engine::FormFields fields,
                            std::function<void(const std::string&)> success);
    void TickConnectionQuality(double now);
    void RequestConnectionStatus();
    void ParseConnectionStatus(const std::string& body);
    void ApplyConnectionStatus(const RelayRoomStatus& status);

    // session_maps.cpp
    void ApplyRoomMapState(std::string_view roomState, bool allowSceneLoad);
    void ResolvePendingMapWrite(const RelaySnapshotPacket& packet);
    void ClearPendingMapSwitch();
    void BeginMapLoad(const std::string& sceneName);
    void HandleSceneLoaded(engine::Scene& scene);
    void SetMapAdmin(bool value);
    void ReportMapStateError(std::string_view code, std::string_view message);
    void StartMapWrite(const std::string& mapId);

    // session_local_player.cpp
    Car* TryResolveLocalVehicle();
    bool IsValidLocalVehicle(const Car* vehicle) const;
    void SyncSelectedVehicleFromLocal(Car* vehicle);
    /// A car's name without what copying added: the text before the first "(Clone)", trimmed.
    static std::string_view NormalizeVehicleName(std::string_view name);
    /// The first roster slot whose name matches the car's, -1 without one.
    static int FindRosterIndex(const Car& vehicle);
    void ClearLocalVehicle(QrxLocalPlayerKind kind);
    void SetLocalPlayerKind(QrxLocalPlayerKind kind);
    void RegisterSceneVehicles();
    void SubscribeToLocalPlayer();
    void SetTemporaryVehicleIndex(int index);
    void AddScratchSnapshot(UserData::RelayPublicProfilePayload& payload, std::string& json);

    std::unique_ptr<Internals> in;
    engine::Ref<QrxRelayClient> relayClient;
    mutable std::shared_ptr<const QrxMultiplayerConfig> activeConfig;
    RelayCredentials credentials;
    MultiplayerSessionState state = MultiplayerSessionState::Offline;
    std::string currentRoom;
    int currentRoomCapacity = 0;
    std::string roomGeneration;
    std::string syncSession;
    std::string lastErrorCode;
    int operationVersion = 0;
    bool refreshingRooms = false;
    std::vector<RoomSummary> roomSnapshot;
    float lastRequestRoundTripMs = 0;
    int lastSnapshotBytes = 0;
    QrxLocalPlayerKind localPlayerKind = QrxLocalPlayerKind::None;
    bool isCustomRoomAdmin = false;  ///< the field; the property also asks for room maps
    std::string currentMapId;
    std::string currentMapScene;
    bool publishedChatAvailability = false;
    bool chatSendInFlight = false;
    std::vector<RoomChatMessage> chatSnapshot;
    bool qualityAvailable = false;
};

/// Makes the session before the first scene, and gives every gameplay scene of a room its HUD.
namespace QrxMultiplayerBootstrap {

/// Tells the bootstrap whether a scene already holds the online menu or the online HUD; the
/// screens' module knows their classes.
struct SceneProbes {
    std::function<bool(const engine::Scene&)> hasOnlineMenu;
    std::function<bool(const engine::Scene&)> hasOnlineHud;
};

void ResetStatics();
void Install();
void SetSceneProbes(SceneProbes probes);

}  // namespace QrxMultiplayerBootstrap

}  // namespace QRX::Multiplayer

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
#include "online/sync/motion/fixed_network_clock.h"
#include "online/sync/motion/motion_sample.h"
#include "online/sync/remote/network_health.h"
#include "online/sync/room/player_profiles.h"
#include "online/sync/room/room_chat.h"
#include "online/sync/room/room_presence.h"
#include "online/sync/room/room_records.h"
#include "online/sync/room/snapshot_packet.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace QRX::Tools::Censorship {
class CensorService;
class CensorWorkspace;
}  // namespace QRX::Tools::Censorship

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
    bool IsCustomRoomAdmin() const { return isCustomRoomAdmin; }
    bool IsMapSwitchPending() const { return mapSwitchPending; }
    const std::string& CurrentMapId() const { return currentMapId; }
    const std::string& CurrentMapScene() const { return currentMapScene; }
    bool IsChatAvailable() const { return chatAvailable; }
    bool IsChatSendInFlight() const { return chatSendInFlight; }
    int MaximumChatMessageBytes() const;
    std::span<const RoomChatMessage> ChatMessages() const { return chatSnapshot; }
    const std::optional<RoomChatMessage>& LatestPlayerChatMessage() const;
    std::string_view TransportName() const;
    bool IsConnectionQualityAvailable() const { return qualityAvailable; }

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

    std::unique_ptr<Internals> in;
    engine::Ref<QrxRelayClient> relayClient;
    std::shared_ptr<const QrxMultiplayerConfig> activeConfig;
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
    bool isCustomRoomAdmin = false;
    bool mapSwitchPending = false;
    std::string currentMapId;
    std::string currentMapScene;
    bool chatAvailable = false;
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

/*
 * Holds the session's life cycle, the operations its other parts share, and its simple readers.
 * OnCreate registers one session per run and connects it to the relay client; OnFrame and OnStep
 * then drive the network, chat and remote players while a room is joined. Each operation carries a
 * number from BeginOperation, and FailOperation ignores failures of an outdated one, then either
 * schedules another recovery or ends in SetError. OnDestroy takes everything down and gives up the
 * registration last.
 */
#include "online/session/session.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "online/relay/network_time.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/session_internals.h"
#include "player_data/user_data_service.h"
#include "player_data/word_filter/censor_collection.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

/// The session of this run.
struct Registry {
    Ref<QrxMultiplayerSession> session;
};

}  // namespace

std::string_view ToString(MultiplayerSessionState state) {
    constexpr std::string_view names[] = {"Offline", "Configuring",  "Browsing", "Authenticating",
                                          "Joining", "LoadingScene", "Online",   "Reconnecting",
                                          "Leaving", "Error"};
    // The names follow the enum's order. A negative state turns into a huge index, so one
    // comparison covers both ends: 6 gives "Online", 10 and -1 give "Unknown".
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

QrxMultiplayerSession* QrxMultiplayerSession::Instance() {
    return PerRun<Registry>().session.Get();
}

QrxMultiplayerSession& QrxMultiplayerSession::EnsureExists() {
    if (QrxMultiplayerSession* present = Instance()) return *present;
    // Nothing is registered at this point; OnCreate does that.
    return Object::Create("QRX Multiplayer").Add<QrxMultiplayerSession>();
}

QrxMultiplayerSession::QrxMultiplayerSession() : in(std::make_unique<Internals>()) {}

// Defined here, where Internals is a complete type, because the unique_ptr needs that to delete
// it.
QrxMultiplayerSession::~QrxMultiplayerSession() = default;

int QrxMultiplayerSession::ExecutionOrder() const {
    // Before the cars, so that a frame's uploads and the remote cars see one network time.
    return -200;
}

void QrxMultiplayerSession::OnCreate() {
    // A second session removes its own object before it subscribes to anything, so the registered
    // one stays in charge.
    if (Instance()) {
        Owner().Destroy();
        return;
    }
    // Registered before the setup, so code called from InitializeLocal already finds this session
    // through Instance.
    PerRun<Registry>().session = *this;
    Owner().KeepAcrossScenes();
    InitializeLocal();
    in->subscriptions +=
        Scenes::OnLoaded().Subscribe([this](Scene& scene) { HandleSceneLoaded(scene); });
    SubscribeToLocalPlayer();
}

void QrxMultiplayerSession::InitializeLocal() {
    activeConfig = config ? config : QrxMultiplayerConfig::LoadOrCreateDefault();
    currentMapId = activeConfig->DefaultMapId();
    currentMapScene = activeConfig->GameplayScene();

    // A client already on the object is used as it is; otherwise one is added.
    QrxRelayClient* client = Owner().Get<QrxRelayClient>();
    if (!client) client = &Owner().Add<QrxRelayClient>();
    client->Initialize(activeConfig);
    relayClient = *client;
    in->subscriptions += client->RoomStatusReceived.Subscribe(
        [this](const RelayRoomStatus& status) { ApplyConnectionStatus(status); });
    in->subscriptions += client->ChatReceived.Subscribe([this](const RelayChatResponse& chat) {
        // Replies that arrive while chat is unavailable or the session is reconnecting are
        // dropped.
        if (IsChatAvailable() && state != MultiplayerSessionState::Reconnecting)
            ApplyChatResponse(chat);
    });

    if (!activeConfig->ChatCensorshipCollection.empty()) {
        try {
            in->contentCensorService = std::make_unique<Tools::Censorship::CensorService>(
                Tools::Censorship::CensorCollectionSO::Load(
                    activeConfig->ChatCensorshipCollection));
        } catch (const std::exception&) {
            // A failed load does not stop the session from starting. The service stays null, and
            // the log line below reports this case and an empty collection name alike.
            in->contentCensorService.reset();
        }
    }
    if (!in->contentCensorService) LogError("Multiplayer censorship collection is missing.");
    EnsureRemoteRoot();
    ResetNetworkDiagnostics();
    ResetNetworkSchedule();
}

void QrxMultiplayerSession::OnDestroy() {
    // A duplicate destroyed by OnCreate also comes through here, and must not clear the players
    // and pool of the registered session.
    if (Instance() != this) return;
    in->shuttingDown = true;
    // The handlers capture this, so they are let go before the rest is torn down.
    in->subscriptions.Clear();
    if (relayClient) relayClient->CancelAll();
    ClearRemotePlayers(RemoteDespawnReason::SessionEnded);
    QrxRemoteColliderController::RestoreNonRemoteParticipants();
    // Emptied after the remote players are cleared, so a car which that hands back to the pool
    // goes too.
    QrxRemoteVehicle::ClearPool();
    PerRun<Registry>().session = {};
}

void QrxMultiplayerSession::OnFrame() {
    // A true result ends the frame here, with no ticks and no recovery attempt.
    if (ObserveExecution(Time::Real())) return;
    const std::uint32_t nowMs = QrxNetworkTime::NowMs();
    if (IsJoined()) {
        TickRemoteLod(Time::Real());
        TickRemotePlayers(nowMs);
        TickNetwork(Time::Real());
        TickChat(Time::Real());
        TickConnectionQuality(Time::Real());
        TickCollisionGates(Time::Real());
    }
    // Stands outside the joined block, so a recovery can run even when the room or credentials are
    // gone.
    if (state == MultiplayerSessionState::Reconnecting && Time::Real() >= in->nextRecoveryAt)
        ExecutePendingRecovery();
}

void QrxMultiplayerSession::OnStep() {
    if (!IsJoined() || in->applicationPaused || in->recoveringSession) {
        // Reset on every skipped step, so remote motion does not resume from clock state kept from
        // before the gap.
        in->fixedNetworkClock.Reset();
        return;
    }
    const std::uint32_t stepMs =
        in->fixedNetworkClock.Advance(QrxNetworkTime::NowMs(), Time::Step());
    FixedTickRemotePlayers(stepMs, Time::Step());
}

void QrxMultiplayerSession::OnApplicationPause(bool paused) {
    SetExecutionPaused(paused);
}

// The shared operations

int QrxMultiplayerSession::BeginOperation(bool cancelRequests) {
    refreshingRooms = false;
    // Makes callbacks of earlier operations outdated: if 4 was running, this returns 5, and a
    // failure reported for 4 is ignored.
    ++operationVersion;
    if (cancelRequests) {
        if (relayClient) relayClient->CancelAll();
        // The in-flight flags go down together with the requests they stand for; left up, they
        // would describe requests that were cancelled.
        in->serviceReady = false;
        in->profileWriteInFlight = false;
        in->chatRequestInFlight = false;
        in->chatConfigRequestInFlight = false;
        SetChatSendInFlight(false);
    }
    lastErrorCode.clear();
    return operationVersion;
}

bool QrxMultiplayerSession::IsJoined() const {
    // Does not look at the state, so a session that is reconnecting but still holds all three
    // counts as joined and keeps ticking.
    return credentials.IsValid() && !currentRoom.empty() && !syncSession.empty();
}

void QrxMultiplayerSession::SetState(MultiplayerSessionState newState) {
    if (state == newState) return;
    // Stored before the event is raised, so a listener that reads State sees the new value.
    state = newState;
    StateChanged.Raise(newState);
}

void QrxMultiplayerSession::SetError(const RelayError* error) {
    // Recovery is disarmed first, so no attempt is left scheduled behind the error state.
    in->recoveringSession = false;
    in->pendingRecoveryAction = RelayRecoveryAction::Stop;
    in->nextRecoveryAt = Internals::Never;
    refreshingRooms = false;
    if (relayClient) relayClient->StopPublishing();
    ResetConnectionQuality();
    // A null error or an empty code is stored as "Unknown", and both are set before the events
    // below go out.
    lastErrorCode = error && !error->Code.empty() ? error->Code : "Unknown";
    SetState(MultiplayerSessionState::Error);
    const std::string text =
        error && !error->ToString().empty() ? error->ToString() : "Multiplayer error.";
    ErrorReceived.Raise(text);
}

void QrxMultiplayerSession::SetError(std::string_view code, std::string_view message) {
    const RelayError error = ProtocolError(code, message);
    SetError(&error);
}

void QrxMultiplayerSession::FailOperation(int operation, const RelayError& error) {
    if (!IsCurrentOperation(operation)) return;
    // A transport error counts as transient even when its recovery action is Stop.
    const bool transient = error.IsTransportError || error.Recovery != RelayRecoveryAction::Stop;
    // Only a session already recovering tries again; the same error in a first attempt goes
    // straight to SetError.
    if (in->recoveringSession && CanRecoverSession() && transient) {
        lastErrorCode = error.Code.empty() ? "Unknown" : error.Code;
        // The remote players are marked stale, not removed, and the next attempt starts from
        // authentication whatever action the error named.
        MarkRemotePlayersStale();
        ScheduleRecovery(RelayRecoveryAction::Reauthenticate, error.RetryAfterMs);
        return;
    }
    SetError(&error);
}

RelayIdentity QrxMultiplayerSession::Identity() const {
    return {credentials, in->stableLogin, UserData::UserDataService::GetDisplayName("Player")};
}

RelaySeat QrxMultiplayerSession::Seat() const {
    return {currentRoom, syncSession, roomGeneration, in->staticPlayerProfilesEnabled,
            in->maximumPlayerProfileBytes};
}

// Reading

const QrxMultiplayerConfig& QrxMultiplayerSession::Config() const {
    // Loaded on demand, so the settings can be read before OnCreate has run; this is why
    // activeConfig is mutable.
    if (!activeConfig) activeConfig = config ? config : QrxMultiplayerConfig::LoadOrCreateDefault();
    return *activeConfig;
}

int QrxMultiplayerSession::RoomCapacity() const {
    const int own = Config().RoomCapacity;
    const int relayLimit =
        in->serverConfig && in->serverConfig->Limits ? in->serverConfig->Limits->MaxPlayers : 0;
    // A relay limit of 1 or less counts as none. With 8 in the settings, a limit of 6 gives 6,
    // while 0 or 12 gives 8.
    return relayLimit > 1 ? std::min(own, relayLimit) : own;
}

int QrxMultiplayerSession::CurrentRoomCapacity() const {
    // A joined room's figure below 2 counts as unknown, as the initial 0 does, and RoomCapacity
    // stands in.
    return currentRoomCapacity >= 2 ? currentRoomCapacity : RoomCapacity();
}

int QrxMultiplayerSession::CustomRoomCapacity() const {
    // Unlike RoomCapacity, this leaves the relay's limit out.
    return Config().RoomCapacity;
}

int QrxMultiplayerSession::TickMs() const {
    // Zero or less means no value is set, and the settings' fallback is used; the next two readers
    // work the same way.
    return in->tickMs > 0 ? in->tickMs : Config().FallbackTickMs;
}

int QrxMultiplayerSession::TicksPerSend() const {
    return in->ticksPerSend > 0 ? in->ticksPerSend : Config().FallbackTicksPerSend;
}

int QrxMultiplayerSession::BufferMultiplier() const {
    return in->bufferMultiplier > 0 ? in->bufferMultiplier : Config().FallbackBufferMultiplier;
}

bool QrxMultiplayerSession::UsesStaticPlayerProfiles() const {
    return in->staticPlayerProfilesEnabled;
}

bool QrxMultiplayerSession::SupportsRoomMaps() const {
    return in->roomStateEnabled;
}

std::string_view QrxMultiplayerSession::TransportName() const {
    return relayClient ? relayClient->TransportName() : "POST";
}

}  // namespace QRX::Multiplayer

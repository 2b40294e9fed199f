#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "online/relay/multiplayer_config.h"
#include "online/relay/relay_credentials.h"
#include "online/relay/relay_envelope.h"
#include "online/relay/relay_error.h"
#include "online/relay/relay_replies.h"

namespace QRX::Multiplayer {

class QrxRelaySocket;

/// Who is asking.
struct RelayIdentity {
    RelayCredentials credentials;
    std::string login;
    std::string display;
};

/// A player's place in a room, as a room reply gives it, and what its snapshots hold.
struct RelaySeat {
    std::string room;
    std::string syncSession;
    std::string generation;  ///< the room's, as last known
    bool includesPlayerProfiles = false;
    int maximumPlayerProfileBytes = 0;
};

/// One upload of a player's state.
struct RelayUpload {
    std::string onlineData;
    int clientSequence = 1;
    int knownRoomRevision = 0;
    bool fullSnapshot = false;  ///< asks for one
};

/// The game's one way to the relay, over form posts or a WebSocket.
///
/// A request ends in one call of its success or its error callback, on the main thread, or in none
/// when it is cancelled. Any callback may be empty.
class QrxRelayClient final : public engine::Component {
public:
    template <class Reply>
    using OnSuccess = std::function<void(const Reply&)>;
    using OnError = std::function<void(const RelayError&)>;

    static constexpr std::string_view SetupEndpoint = "setuper.php";
    static constexpr std::string_view UserEndpoint = "usercontroller.php";
    static constexpr std::string_view RoomEndpoint = "roomcontroller.php";
    static constexpr double MaximumExecutionGapSeconds = 2.0;

    /// Whether the application stood still, or time ran backwards. `previous` may be NaN: unknown.
    static bool HasExecutionGap(double previous, double now);

    /// Without this, or with null, the shipped settings are used.
    void Initialize(std::shared_ptr<const QrxMultiplayerConfig> settings);

    /// The first of a connection also chooses the transport.
    void RequestConfig(OnSuccess<RelayConfigResponse> onSuccess, OnError onError);
    /// With a token, resumes that identity; without, becomes a new one.
    void Authenticate(const RelayIdentity& identity, OnSuccess<RelayAuthResponse> onSuccess,
                      OnError onError);
    void SetPlayerProfile(const RelayCredentials& credentials, int playerProfileVersion,
                          std::string encodedProfileData,
                          OnSuccess<RelaySetPlayerProfileResponse> onSuccess, OnError onError);
    void RoomsOnline(OnSuccess<RelayRoomsOnlineResponse> onSuccess, OnError onError);
    void CreateRoom(const RoomJoinOptions& options, const RelayIdentity& identity,
                    OnSuccess<RelayRoomResponse> onSuccess, OnError onError);
    void JoinRoom(const RoomJoinOptions& options, const RelayIdentity& identity,
                  OnSuccess<RelayRoomResponse> onSuccess, OnError onError);
    void SendChat(std::string room, std::string message, const RelayIdentity& identity,
                  OnSuccess<RelaySendChatResponse> onSuccess, OnError onError);
    void GetChat(std::string room, const RelayIdentity& identity,
                 OnSuccess<RelayChatResponse> onSuccess, OnError onError);
    /// `onComplete` follows a refusal or a network failure too, but not a reply to something else.
    void LeaveRoom(const RelayCredentials& credentials, std::function<void()> onComplete,
                   OnError onError);
    /// "Ping", "ReportConnectionQuality", "GetRoomStatus" or "SubscribeRoomUpdates". Gives the
    /// body.
    void QualityControl(std::string request, const RelaySeat& seat,
                        const RelayCredentials& credentials, const engine::FormFields& extra,
                        OnSuccess<std::string> onSuccess, OnError onError);

    /// False when nothing was sent, as while the last upload is under way. On a WebSocket the
    /// callbacks are not used: snapshots come through the bound stream.
    bool UpdateUserOnline(const RelaySeat& seat, const RelayUpload& upload,
                          const RelayIdentity& identity,
                          OnSuccess<RelayRuntimeUpdateResponse> onSuccess, OnError onError);
    /// Says where the WebSocket's snapshots and failures go, and which room's events count.
    void BindStream(RelaySeat seat, OnSuccess<RelayRuntimeUpdateResponse> update, OnError error);
    void StopPublishing();

    /// Drops the socket and what waits for it, silently. The next RequestConfig chooses anew.
    void DisconnectSocket();
    /// Also drops the replies to every form post that is under way.
    void CancelAll();

    bool UsesWebSocket() const { return socket != nullptr; }
    bool ConnectionReady() const;
    std::string_view TransportName() const { return socket ? "WS" : "POST"; }
    bool HotRequestInFlight() const { return hotRequestInFlight; }
    bool QualityAdvertised() const;

    engine::Signal<const RelayRoomStatus&> RoomStatusReceived;
    engine::Signal<const RelayChatResponse&> ChatReceived;

private:
    using Fields = engine::FormFields;
    using OnReply = std::function<void(RelayReply)>;

    /// A request that waits for the WebSocket, or for its answer there.
    struct SocketControl {
        int Id;
        engine::FormFields Fields;
        OnReply Success;
        OnError Failure;
        double EnqueuedAt;
    };

    template <class Callback, class... Args>
    static void Call(Callback callback, const Args&... args) {
        if (callback) callback(args...);
    }

    void OnFrame() override;
    void OnDestroy() override { CancelAll(); }
    const QrxMultiplayerConfig& Config();

    // relay_client_requests.cpp
    Fields NewCommonFields(std::string request);
    void AddQualityNegotiation(Fields& fields, bool selectsModules) const;
    void FetchConfig(OnSuccess<RelayConfigResponse> onSuccess, OnError onError);
    void SendRoomRequest(Fields fields, const RoomJoinOptions& options,
                         OnSuccess<RelayRoomResponse> onSuccess, OnError onError);
    template <class Reply, class Check>
    void Request(std::string_view endpoint, Fields fields, Check check, OnSuccess<Reply> onSuccess,
                 OnError onError);

    // relay_client.cpp
    void ChooseTransport(OnSuccess<RelayConfigResponse> onSuccess, OnError onError);
    void Send(std::string_view endpoint, Fields fields, OnReply onReply, OnError onError);
    engine::Routine SendRoutine(std::string address, Fields fields, OnReply onReply,
                                OnError onError);
    bool TryParseSnapshot(RelayReply reply, const RelaySeat& seat, std::string& error);

    // relay_client_socket.cpp
    bool TryOpenSocket(const RelayWebSocketConfig& offer);
    void EnqueueSocketControl(Fields fields, OnReply onReply, OnError onError);
    bool SendUploadFrame(const RelaySeat& seat, const RelayUpload& upload);
    bool SocketIsOverdue(double now);
    void SendNextControl(double now);
    void FailSocket();
    void ReceiveSocketMessage(const std::string& message);
    void ReceiveAnswer(std::optional<RelayReply> reply);
    void ReceiveEvent(std::string_view event, RelayReply reply);
    void ReceiveHotSnapshot(std::string_view message);

    std::shared_ptr<const QrxMultiplayerConfig> config;
    RelayConfigResponse discoveredConfig;
    RelayRuntimeUpdateResponse reusableRuntimeResponse;
    int operationGeneration = 0;
    int activeRequests = 0;  ///< form posts in flight
    bool hotRequestInFlight = false;
    bool transportSelected = false;

    std::shared_ptr<QrxRelaySocket> socket;  ///< shared with a pump whose handler discards it
    bool socketFailed = false;
    std::deque<SocketControl> socketControls;
    std::optional<SocketControl> pendingControl;
    int nextControlId = 0;
    double controlDeadline = 0;
    double connectDeadline = 0;
    double lastSocketPumpAt = 0;

    RelaySeat stream;
    OnSuccess<RelayRuntimeUpdateResponse> streamUpdate;
    OnError streamError;
    double lastStreamMessageAt = 0;
};

}  // namespace QRX::Multiplayer

/*
 * Decides how requests reach the relay and carries the form posts. The first RequestConfig asks by
 * post, and ChooseTransport then either opens a WebSocket and asks again over it or settles on
 * posts. From then on Send looks at the socket pointer: with a socket the request is queued there,
 * without one a coroutine posts it and waits frame by frame. CancelAll raises operationGeneration,
 * and a coroutine that finds the number changed ends without a callback.
 */
#include "online/relay/relay_client.h"

#include "engine/core/log.h"
#include "engine/net/web_address.h"
#include "engine/scene/time.h"
#include "online/relay/relay_socket.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

RelayError TransportError(HttpResult result) {
    // Indexed by the numeric value of HttpResult, so the order must follow its enumerators. An
    // exchange that succeeded but whose body could not be split also lands here.
    constexpr const char* codes[] = {"Success", "ConnectionError", "ProtocolError",
                                     "DataProcessingError"};
    const char* message = result == HttpResult::ConnectionError
                              ? "Cannot reach the multiplayer service."
                              : "The multiplayer service returned an invalid response.";
    return {codes[static_cast<int>(result)], message, RelayRecoveryAction::Retry, 0, true};
}

/// Tokens and passwords leave this device only encrypted.
bool IsPrivateRoute(std::string_view address) {
    const std::optional<WebAddress> server = WebAddress::Parse(address);
    return server && (server->secure || server->IsLoopback());
}

/// Counts itself for as long as it lives.
class Counted {
public:
    // The parameter hides the member here and ++ yields the caller's own int, so the reference
    // binds to that counter, not to a copy.
    explicit Counted(int& count) : count(++count) {}
    ~Counted() { --count; }

private:
    int& count;
};

}  // namespace

bool QrxRelayClient::HasExecutionGap(double previous, double now) {
    // With NaN both comparisons are false, so an unknown start is no gap. The limit itself counts:
    // from 10.0 to 12.0 is a gap, to 11.9 is not.
    return previous > now || now - previous >= MaximumExecutionGapSeconds;
}

void QrxRelayClient::Initialize(std::shared_ptr<const QrxMultiplayerConfig> settings) {
    config = settings ? std::move(settings) : QrxMultiplayerConfig::LoadOrCreateDefault();
}

const QrxMultiplayerConfig& QrxRelayClient::Config() {
    if (!config) Initialize(nullptr);
    return *config;
}

void QrxRelayClient::RequestConfig(OnSuccess<RelayConfigResponse> onSuccess, OnError onError) {
    if (transportSelected) return FetchConfig(onSuccess, onError);
    // FetchConfig stores the reply in discoveredConfig before this callback runs, and
    // ChooseTransport reads it from there.
    FetchConfig([=, this](const RelayConfigResponse&) { ChooseTransport(onSuccess, onError); },
                onError);
}

void QrxRelayClient::ChooseTransport(OnSuccess<RelayConfigResponse> onSuccess, OnError onError) {
    // An overlapping request may have chosen meanwhile.
    if (transportSelected) return FetchConfig(onSuccess, onError);

    const RelayWebSocketConfig offer = discoveredConfig.Transports.value_or(RelayTransports())
                                           .WebSocket.value_or(RelayWebSocketConfig());
    if (offer.Enabled && Config().Transport != RelayTransportPreference::HttpPost) {
        // On success the next fetch already goes through the new socket. On refusal
        // transportSelected stays false, so a later RequestConfig starts over with a post.
        transportSelected = TryOpenSocket(offer);
        if (transportSelected) return FetchConfig(onSuccess, onError);
        Call(onError,
             ProtocolError(
                 "InvalidWebSocketConfig",
                 "The relay advertised an unsupported WebSocket endpoint or framing version."));
    } else if (Config().Transport == RelayTransportPreference::WebSocketOnly) {
        Call(onError, ProtocolError("WebSocketDisabled",
                                    "Enable WebSockets for tarmavion on the relay, or select POST "
                                    "in the multiplayer config."));
    } else {
        transportSelected = true;
        Call(onSuccess, discoveredConfig);
    }
}

void QrxRelayClient::Send(std::string_view endpoint, Fields fields, OnReply onReply,
                          OnError onError) {
    if (socket)
        return EnqueueSocketControl(std::move(fields), std::move(onReply), std::move(onError));
    const std::string address = Config().BaseEndpoint + std::string(endpoint);
    if (!IsPrivateRoute(address)) {
        return Call(onError,
                    ProtocolError("InsecureEndpoint",
                                  "The multiplayer service address must begin with https."));
    }
    Run(SendRoutine(address, std::move(fields), std::move(onReply), std::move(onError)));
}

Routine QrxRelayClient::SendRoutine(std::string address, Fields fields, OnReply onReply,
                                    OnError onError) {
    const int generation = operationGeneration;
    const std::string request = fields.front().second;
    // These two must not overtake what was sent before them.
    while ((request == "Config" || request == "LeaveRoom") && activeRequests > 0) {
        co_await NextFrame();
        if (generation != operationGeneration) co_return;
    }

    const HttpExchange exchange(
        {.address = std::move(address),
         .form = std::move(fields),
         .timeoutSeconds = static_cast<float>(Config().RequestTimeoutSeconds),
         .trustedCertificate = Config().TrustedCertificate});
    {
        // The count drops before the callbacks below, so a Config or LeaveRoom sent from one of
        // them does not wait for this finished exchange.
        const Counted inFlight(activeRequests);
        do co_await NextFrame();
        while (!exchange.Done());
    }
    if (generation != operationGeneration) co_return;

    const HttpResponse& response = exchange.Response();
    // The body is tried before the HTTP result, so a refusal that came with an error status still
    // reaches onReply if it can be split.
    if (const std::optional<RelayReply> reply = TrySplitResponse(response.body)) {
        onReply(*reply);
    } else {
        if (!response.error.empty())
            LogWarning("The relay did not answer {}: {}.", request, response.error);
        Call(onError, TransportError(response.result));
    }
}

bool QrxRelayClient::TryParseSnapshot(RelayReply reply, const RelaySeat& seat, std::string& error) {
    const double start = Time::Real();
    RelayRuntimeUpdateResponse& response = reusableRuntimeResponse;
    // A wrong prefix leaves the error text untouched, so callers supply their own wording when it
    // is empty. Each call overwrites the shared response; a receiver must copy what it wants to
    // keep.
    const bool parsed = reply.prefix == "GetRoomDataONLINE" &&
                        SnapshotPacketParser::TryParseRuntime(
                            reply.body, seat.includesPlayerProfiles, seat.maximumPlayerProfileBytes,
                            response.Packet, error);
    response.TransportDurationMs = 0;
    response.ParseDurationMs = static_cast<float>((Time::Real() - start) * 1000.0);
    return parsed;
}

void QrxRelayClient::CancelAll() {
    DisconnectSocket();
    // A cancelled routine no longer runs the callbacks that clear this flag, so leaving it set
    // would block later post uploads.
    hotRequestInFlight = false;
    ++operationGeneration;
}

bool QrxRelayClient::ConnectionReady() const {
    return transportSelected && (!socket || (socket->IsOpen() && !socketFailed));
}

bool QrxRelayClient::QualityAdvertised() const {
    return discoveredConfig.OptionalFeatures && discoveredConfig.OptionalFeatures->HasQuality();
}

}  // namespace QRX::Multiplayer

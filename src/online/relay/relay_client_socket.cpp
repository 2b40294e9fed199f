/*
 * Runs the relay protocol over one WebSocket, driven once per frame by OnFrame. Control requests
 * wait in a queue and go out one at a time as JSON with an id, and the next leaves only after the
 * answer to the last. Uploads skip that queue as short text frames, and snapshots come back
 * through the callbacks given to BindStream. A broken frame, a missed deadline or a long pause
 * ends in FailSocket, which tells everyone waiting once. The failed socket then refuses requests
 * until DisconnectSocket removes it.
 */
#include "online/relay/relay_client.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/scene/time.h"
#include "online/relay/relay_socket.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

// Counts only the queue; the control that awaits its answer is held apart in pendingControl.
constexpr std::size_t mostWaitingControls = 16;
constexpr int leastStreamSilenceSeconds = 5;

/// An absolute path that can be nothing else, and that cannot break the handshake's lines.
bool IsPlainPath(std::string_view path) {
    const auto isPlain = [](char c) {
        return c > ' ' && c < 0x7F && c != '\\' && c != '?' && c != '#';
    };
    // "/relay/ws" passes; "", "//host/ws" and "/ws?x=1" do not. Two leading slashes would be read
    // as a host name.
    return path.starts_with('/') && !path.starts_with("//") && std::ranges::all_of(path, isPlain);
}

/// Removes what the relay knows from the connection.
void ReduceForSocket(FormFields& fields, bool inRoom) {
    const std::string request = fields.front().second;
    const auto drop = [&](std::initializer_list<std::string_view> names) {
        std::erase_if(
            fields, [&](const auto& field) { return std::ranges::count(names, field.first) > 0; });
    };
    // Config keeps the game fields and Auth the identity, since these two introduce them to the
    // connection. With a stream bound, a SendUserMsg shrinks to Request and Message.
    if (request != "Config") drop({"Game", "ProtocolVersion", "MatchVersion"});
    if (request != "Auth") drop({"SessionToken", "UserID", "Login", "Display"});
    if (inRoom && request != "JoinRoom" && request != "CreateRoom")
        drop({"RoomID", "ClientSession", "RoomGeneration"});
}

/// Empty when the key is absent or holds no text.
std::string_view TextOf(const Json& frame, const char* key) {
    const auto found = frame.find(key);
    // The view points into the frame, which must outlive it.
    return found != frame.end() && found->is_string() ? found->get_ref<const std::string&>()
                                                      : std::string_view();
}

}  // namespace

bool QrxRelayClient::TryOpenSocket(const RelayWebSocketConfig& offer) {
    const std::optional<WebAddress> server = WebAddress::Parse(Config().BaseEndpoint);
    // Stricter than the rule for posts: even a loopback server must use a secure address here.
    if (offer.Version != 1 || offer.Subprotocol != QrxRelaySocket::Subprotocol ||
        offer.TickMs <= 0 || !IsPlainPath(offer.Path) || !server || !server->secure) {
        return false;
    }
    socket = std::make_shared<QrxRelaySocket>(*server, offer.Path, Config().TrustedCertificate);
    socket->Message.Connect([this](const std::string& message) { ReceiveSocketMessage(message); });
    socketFailed = false;
    // Starts afresh, or the first OnFrame could measure a gap back to the previous socket's last
    // pump.
    lastSocketPumpAt = Time::Real();
    connectDeadline = lastSocketPumpAt + Config().RequestTimeoutSeconds;
    return true;
}

void QrxRelayClient::EnqueueSocketControl(Fields fields, OnReply onReply, OnError onError) {
    if (socketFailed || socketControls.size() == mostWaitingControls)
        return Call(onError, SocketError());
    // Reduced by the binding that holds now, not by the one at the time of sending.
    ReduceForSocket(fields, !stream.syncSession.empty());
    socketControls.push_back(
        {++nextControlId, std::move(fields), std::move(onReply), std::move(onError), Time::Real()});
}

bool QrxRelayClient::SendUploadFrame(const RelaySeat& seat, const RelayUpload& upload) {
    if (socketFailed || seat.syncSession != stream.syncSession) return false;
    // A full request names no known revision or generation. Sequence 7 gives "U?7|0||1^" and the
    // data; otherwise, with revision 42 and generation g, it is "U?7|42|g|0^" and the data.
    if (upload.fullSnapshot)
        return socket->TrySend(
            fmt::format("U?{}|0||1^{}", upload.clientSequence, upload.onlineData));
    return socket->TrySend(fmt::format("U?{}|{}|{}|0^{}", upload.clientSequence,
                                       std::max(0, upload.knownRoomRevision), seat.generation,
                                       upload.onlineData));
}

void QrxRelayClient::BindStream(RelaySeat seat, OnSuccess<RelayRuntimeUpdateResponse> update,
                                OnError error) {
    // Binding the same session again does not restart the silence timer; only a new session gets a
    // fresh start.
    if (seat.syncSession != stream.syncSession) lastStreamMessageAt = Time::Real();
    stream = std::move(seat);
    streamUpdate = std::move(update);
    streamError = std::move(error);
}

void QrxRelayClient::StopPublishing() {
    streamUpdate = nullptr;
    streamError = nullptr;
    // An empty session marks the stream as unbound: events are ignored, and later controls keep
    // their room fields.
    stream.syncSession.clear();
}

void QrxRelayClient::DisconnectSocket() {
    StopPublishing();
    if (socket) std::exchange(socket, nullptr)->Dispose();
    pendingControl.reset();
    socketControls.clear();
    transportSelected = socketFailed = false;
}

void QrxRelayClient::OnFrame() {
    if (!socket || socketFailed) return;
    const double now = Time::Real();
    // The exchange reads the last pump time and stores the new one in one step.
    if (HasExecutionGap(std::exchange(lastSocketPumpAt, now), now)) return FailSocket();

    const std::shared_ptr<QrxRelaySocket> pumped = socket;
    pumped->Pump();
    // A message handler may have dropped, replaced or failed the socket during the pump.
    if (socket != pumped || socketFailed) return;
    socket->Failed() || SocketIsOverdue(now) ? FailSocket() : SendNextControl(now);
}

bool QrxRelayClient::SocketIsOverdue(double now) {
    const int timeout = Config().RequestTimeoutSeconds;
    if (!socket->IsOpen() && now >= connectDeadline) return true;
    // With a timeout of 3 seconds the limit is 5, with 10 it is 10. Only an accepted snapshot
    // resets this timer; events and answers do not.
    if (streamUpdate && now - lastStreamMessageAt >= std::max(leastStreamSilenceSeconds, timeout))
        return true;
    // While an answer is due, its deadline alone counts. Otherwise the front of the queue is the
    // oldest, so testing it covers the rest.
    if (pendingControl) return now >= controlDeadline;
    return !socketControls.empty() && now - socketControls.front().EnqueuedAt >= timeout;
}

void QrxRelayClient::SendNextControl(double now) {
    if (!socket->IsOpen() || pendingControl || socketControls.empty()) return;
    Json frame{{"id", socketControls.front().Id}};
    for (const auto& [name, value] : socketControls.front().Fields) frame["fields"][name] = value;
    // A control that could not be sent stays at the front and is tried again next frame.
    if (!socket->TrySend(WriteJson(frame))) return;

    pendingControl = std::move(socketControls.front());
    socketControls.pop_front();
    controlDeadline = now + Config().RequestTimeoutSeconds;
}

// The failed socket stays, so that every later request is refused until it is discarded.
void QrxRelayClient::FailSocket() {
    if (!socket || std::exchange(socketFailed, true)) return;
    socket->Dispose();

    // The callbacks are gathered and the members emptied before any of them runs, because a
    // callback may bind, disconnect or send again. streamError must be copied before
    // StopPublishing clears it.
    std::vector<OnError> toTell;
    if (pendingControl) toTell.push_back(std::exchange(pendingControl, std::nullopt)->Failure);
    for (const SocketControl& control : std::exchange(socketControls, {}))
        toTell.push_back(control.Failure);
    toTell.push_back(streamError);
    StopPublishing();

    const int generation = operationGeneration;
    for (const OnError& onError : toTell) {
        // A callback that calls CancelAll changes the generation, which silences the remaining
        // ones.
        if (generation == operationGeneration) Call(onError, SocketError());
    }
}

void QrxRelayClient::ReceiveSocketMessage(const std::string& message) {
    if (message.empty()) return FailSocket();
    if (message.front() != '{') return ReceiveHotSnapshot(message);
    const std::optional<Json> frame = ParseJson(message);
    if (!frame) return FailSocket();

    const std::optional<RelayReply> reply = TrySplitResponse(TextOf(*frame, "body"));
    if (const auto id = frame->find("id"); id != frame->end()) {
        // Only one answer can be due, so any other id means the two sides disagree, and the
        // connection is given up.
        const bool awaited = pendingControl && id->is_number_integer() && *id == pendingControl->Id;
        return awaited ? ReceiveAnswer(reply) : FailSocket();
    }

    const std::string_view event = TextOf(*frame, "event");
    // Events for another room, session or generation may be late and are ignored without failing
    // the socket. Chat is matched without the generation.
    const bool ours = !stream.syncSession.empty() && TextOf(*frame, "room") == stream.room &&
                      TextOf(*frame, "syncSession") == stream.syncSession &&
                      (event == "Chat" || TextOf(*frame, "generation") == stream.generation);
    if (ours) reply ? ReceiveEvent(event, *reply) : FailSocket();
}

void QrxRelayClient::ReceiveAnswer(std::optional<RelayReply> reply) {
    // The control is moved out before its callback runs, so the callback can disconnect without
    // destroying itself.
    reply ? std::exchange(pendingControl, std::nullopt)->Success(*reply) : FailSocket();
}

void QrxRelayClient::ReceiveEvent(std::string_view event, RelayReply reply) {
    if (const std::optional<RelayError> error = TryParseError(reply.body))
        return Call(streamError, *error);
    if (event == "RoomStatus" && reply.prefix == "GetRoomStatus") {
        const auto status = TryDeserialize<RelayRoomStatus>(reply.body);
        if (status && status->Ok) RoomStatusReceived.Raise(*status);
    } else if (event == "Chat" && reply.prefix == "GetChat") {
        const auto chat = TryDeserialize<RelayChatResponse>(reply.body);
        if (chat && chat->Ok) ChatReceived.Raise(*chat);
    }
}

void QrxRelayClient::ReceiveHotSnapshot(std::string_view message) {
    if (!streamUpdate) return;
    const std::optional<RelayReply> reply = TrySplitResponse(message);
    // Text that cannot be split ends the connection; a refusal or an unreadable snapshot goes to
    // streamError and the socket stays open.
    if (!reply) return FailSocket();
    if (const std::optional<RelayError> error = TryParseError(reply->body))
        return Call(streamError, *error);
    if (std::string why; !TryParseSnapshot(*reply, stream, why)) {
        return Call(
            streamError,
            ToError("InvalidSnapshot", "Requesting a complete multiplayer snapshot.", "retry", 0));
    }
    // A snapshot of another session is skipped and does not count as a sign of life.
    if (reusableRuntimeResponse.Packet.SyncSession != stream.syncSession) return;
    lastStreamMessageAt = Time::Real();
    // Call takes its own copy of the callback, so the receiver may rebind or stop the stream from
    // inside it.
    Call(streamUpdate, reusableRuntimeResponse);
}

}  // namespace QRX::Multiplayer

/*
 * Turns each operation of the client into a list of form fields and its reply into a typed success
 * or an error. A method starts from NewCommonFields, appends its own fields and, in most cases,
 * passes a check from ReplyChecks to Request, which hands the list to Send. LeaveRoom and
 * UpdateUserOnline call Send themselves, because one must report completion after a failure and
 * the other must keep the in-flight flag right. The fields are the same for both transports; the
 * socket queue later removes those it does not need. The config reply kept by FetchConfig decides
 * which optional fields room requests carry.
 */
#include "online/relay/relay_client.h"

#include "engine/scene/time.h"
#include "online/relay/reply_checks.h"
#include "wire/room/player_profiles.h"
#include "wire/room/validator.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

// Raises the value to the lowest allowed one before printing: Number(-3) gives "0" and Number(0,
// 1) gives "1".
std::string Number(int value, int lowest = 0) {
    return std::to_string(std::max(lowest, value));
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

void AddCredentials(FormFields& fields, const RelayCredentials& credentials) {
    fields.emplace_back("UserID", Number(credentials.UserId));
    fields.emplace_back("SessionToken", credentials.SessionToken);
}

void AddNames(FormFields& fields, const RelayIdentity& identity) {
    fields.emplace_back("Login",
                        QrxMultiplayerValidator::SanitizeId(identity.login, false, 64, "guest"));
    fields.emplace_back("Display", QrxMultiplayerValidator::SanitizeDisplay(identity.display));
}

void AddIdentity(FormFields& fields, const RelayIdentity& identity, std::string room) {
    AddCredentials(fields, identity.credentials);
    AddNames(fields, identity);
    fields.emplace_back("RoomID", std::move(room));
}

}  // namespace

FormFields QrxRelayClient::NewCommonFields(std::string request) {
    // Request must stay the first field: SendRoutine, SendRoomRequest and ReduceForSocket read the
    // name of the request from the front of the list.
    return {{"Request", std::move(request)},
            {"Game", Config().GameId},
            {"ProtocolVersion", Number(QrxMultiplayerConfig::ProtocolVersion)},
            {"MatchVersion", Number(Config().MatchVersion)}};
}

template <class Reply, class Check>
void QrxRelayClient::Request(std::string_view endpoint, Fields fields, Check check,
                             OnSuccess<Reply> onSuccess, OnError onError) {
    // Captures by value, since the reply arrives after this call has returned. The check yields
    // either the typed reply or an error, so refusals and malformed replies reach the same onError
    // as transport failures.
    const auto onReply = [=](RelayReply reply) {
        const ReplyChecks::Checked<Reply> checked = check(reply);
        const RelayError* error = std::get_if<RelayError>(&checked);
        error ? Call(onError, *error) : Call(onSuccess, std::get<Reply>(checked));
    };
    Send(endpoint, std::move(fields), onReply, onError);
}

void QrxRelayClient::FetchConfig(OnSuccess<RelayConfigResponse> onSuccess, OnError onError) {
    const auto remember = [=, this](const RelayConfigResponse& received) {
        // Stored before the caller hears of it, because ChooseTransport and the quality fields
        // read the member and not the argument.
        discoveredConfig = received;
        Call(onSuccess, received);
    };
    // The reply type is spelled out because it cannot be deduced from a lambda, only from an
    // OnSuccess.
    Request<RelayConfigResponse>(SetupEndpoint, NewCommonFields("Config"), ReplyChecks::Config,
                                 remember, onError);
}

void QrxRelayClient::Authenticate(const RelayIdentity& identity,
                                  OnSuccess<RelayAuthResponse> onSuccess, OnError onError) {
    Fields fields = NewCommonFields("Auth");
    AddNames(fields, identity);
    const RelayCredentials& known = identity.credentials;
    // The two are tested apart: a token is sent whenever there is one, the user number only when
    // the credentials as a whole are valid.
    if (!known.SessionToken.empty()) fields.emplace_back("SessionToken", known.SessionToken);
    if (known.IsValid()) fields.emplace_back("UserID", Number(known.UserId));
    Request(UserEndpoint, std::move(fields), ReplyChecks::Auth, onSuccess, onError);
}

void QrxRelayClient::SetPlayerProfile(const RelayCredentials& credentials, int playerProfileVersion,
                                      std::string encodedProfileData,
                                      OnSuccess<RelaySetPlayerProfileResponse> onSuccess,
                                      OnError onError) {
    // Refused here without any traffic, so onError runs before this method returns.
    if (!credentials.IsValid() || playerProfileVersion != PlayerProfileProtocol::WireVersion) {
        return Call(onError,
                    ProtocolError("InvalidProfileRequest",
                                  "Player profile credentials or wire version are invalid."));
    }
    Fields fields = NewCommonFields("SetPlayerProfile");
    AddCredentials(fields, credentials);
    fields.emplace_back("PlayerProfileVersion", Number(playerProfileVersion));
    fields.emplace_back("ProfileData", std::move(encodedProfileData));
    // Config() is read when the reply arrives, not when the request is made. The lambda holds
    // this, so it relies on OnDestroy cancelling what is under way.
    const auto check = [this](RelayReply reply) {
        return ReplyChecks::SetPlayerProfile(reply, Config());
    };
    Request(UserEndpoint, std::move(fields), check, onSuccess, onError);
}

void QrxRelayClient::RoomsOnline(OnSuccess<RelayRoomsOnlineResponse> onSuccess, OnError onError) {
    const auto check = [this](RelayReply reply) {
        return ReplyChecks::RoomsOnline(reply, Config());
    };
    Request(RoomEndpoint, NewCommonFields("RoomsOnline"), check, onSuccess, onError);
}

void QrxRelayClient::CreateRoom(const RoomJoinOptions& options, const RelayIdentity& identity,
                                OnSuccess<RelayRoomResponse> onSuccess, OnError onError) {
    Fields fields = NewCommonFields("CreateRoom");
    AddIdentity(fields, identity, options.RoomCode);
    // The upper bound is applied first and the lower one last. With a capacity of 8, a wish for 20
    // sends 8 and a wish for 1 sends 2.
    fields.emplace_back("MaxPlayers",
                        Number(std::min(options.MaxPlayers, Config().RoomCapacity), 2));
    fields.emplace_back("JoinAfterCreate", Flag(true));
    // Any other text than "unlisted", an empty one included, makes the room public.
    fields.emplace_back("Visibility", options.Visibility == "unlisted" ? "unlisted" : "public");
    SendRoomRequest(std::move(fields), options, onSuccess, onError);
}

void QrxRelayClient::JoinRoom(const RoomJoinOptions& options, const RelayIdentity& identity,
                              OnSuccess<RelayRoomResponse> onSuccess, OnError onError) {
    Fields fields = NewCommonFields("JoinRoom");
    AddIdentity(fields, identity, options.RoomCode);
    fields.emplace_back("JoinMode", options.JoinMode == RoomJoinMode::Auto ? "auto" : "exact");
    fields.emplace_back("CreateIfMissing", Flag(options.CreateIfMissing));
    SendRoomRequest(std::move(fields), options, onSuccess, onError);
}

void QrxRelayClient::SendRoomRequest(Fields fields, const RoomJoinOptions& options,
                                     OnSuccess<RelayRoomResponse> onSuccess, OnError onError) {
    // Copied before the list is moved away; the reply check needs the name to tell a created room
    // from a joined one.
    const std::string request = fields.front().second;
    if (!options.Password.empty()) fields.emplace_back("Password", options.Password);
    // A version other than the wire version is left out without an error, and the room request
    // still goes ahead.
    if (options.PlayerProfileVersion == PlayerProfileProtocol::WireVersion) {
        fields.emplace_back("PlayerProfileVersion", Number(options.PlayerProfileVersion));
    }
    // Modules are proposed only by requests that may pick or open a room for the player:
    // CreateRoom and an automatic join. An exact join still states the client's capabilities.
    AddQualityNegotiation(fields,
                          request == "CreateRoom" || options.JoinMode == RoomJoinMode::Auto);
    const auto check = [=, this](RelayReply reply) {
        return ReplyChecks::Room(reply, request, Config());
    };
    Request(RoomEndpoint, std::move(fields), check, onSuccess, onError);
}

void QrxRelayClient::AddQualityNegotiation(Fields& fields, bool selectsModules) const {
    // Depends on an earlier config reply. Until one has brought optional features of version 1,
    // room requests carry neither of the two fields below.
    if (!discoveredConfig.OptionalFeatures || discoveredConfig.OptionalFeatures->Version != 1)
        return;
    fields.emplace_back("ClientCapabilities", "connectionQuality.v1,roomStatus.v1");
    if (selectsModules && QualityAdvertised())
        fields.emplace_back("RoomModules", "connectionQuality");
}

void QrxRelayClient::SendChat(std::string room, std::string message, const RelayIdentity& identity,
                              OnSuccess<RelaySendChatResponse> onSuccess, OnError onError) {
    Fields fields = NewCommonFields("SendUserMsg");
    AddIdentity(fields, identity, std::move(room));
    fields.emplace_back("Message", std::move(message));
    Request(RoomEndpoint, std::move(fields), ReplyChecks::SendChat, onSuccess, onError);
}

void QrxRelayClient::GetChat(std::string room, const RelayIdentity& identity,
                             OnSuccess<RelayChatResponse> onSuccess, OnError onError) {
    Fields fields = NewCommonFields("GetChat");
    AddIdentity(fields, identity, std::move(room));
    Request(RoomEndpoint, std::move(fields), ReplyChecks::GetChat, onSuccess, onError);
}

void QrxRelayClient::LeaveRoom(const RelayCredentials& credentials,
                               std::function<void()> onComplete, OnError onError) {
    // Without valid credentials there is nothing to leave, so completion is reported at once and
    // nothing is sent.
    if (!credentials.IsValid()) return Call(onComplete);
    Fields fields = NewCommonFields("LeaveRoom");
    AddCredentials(fields, credentials);

    // The error comes before the completion, so a caller that tears down in onComplete has already
    // been told why.
    const auto failThenComplete = [=](const RelayError& error) {
        Call(onError, error);
        Call(onComplete);
    };
    const auto onReply = [=](RelayReply reply) {
        // A reply to something else does not show that the room was left, so onComplete stays
        // silent here. A refusal does complete, as does a failure of the transport, which enters
        // through the last argument of Send.
        if (reply.prefix != "LeaveRoom")
            return Call(onError,
                        ProtocolError("UnexpectedResponse", "Unexpected leave-room response."));
        const std::optional<RelayError> refusal = TryParseError(reply.body);
        refusal ? failThenComplete(*refusal) : Call(onComplete);
    };
    Send(RoomEndpoint, std::move(fields), onReply, failThenComplete);
}

void QrxRelayClient::QualityControl(std::string request, const RelaySeat& seat,
                                    const RelayCredentials& credentials, const Fields& extra,
                                    OnSuccess<std::string> onSuccess, OnError onError) {
    Fields fields = NewCommonFields(request);
    // The room and session fields are written even when a stream is bound; ReduceForSocket drops
    // them then. The extra fields come last, so on the socket, where the names become JSON keys,
    // an extra with a repeated name replaces the earlier value.
    fields.insert(fields.end(), {{"SessionToken", credentials.SessionToken},
                                 {"UserID", Number(credentials.UserId)},
                                 {"RoomID", seat.room},
                                 {"ClientSession", seat.syncSession},
                                 {"RoomGeneration", seat.generation}});
    fields.insert(fields.end(), extra.begin(), extra.end());
    // The name of the request goes into the check as well, so that the reply is judged against the
    // request that caused it.
    const auto check = [request](RelayReply reply) { return ReplyChecks::Quality(reply, request); };
    Request(RoomEndpoint, std::move(fields), check, onSuccess, onError);
}

bool QrxRelayClient::UpdateUserOnline(const RelaySeat& seat, const RelayUpload& upload,
                                      const RelayIdentity& identity,
                                      OnSuccess<RelayRuntimeUpdateResponse> onSuccess,
                                      OnError onError) {
    // Frames on the socket are not limited to one at a time, so the in-flight flag is used for
    // posts alone.
    if (socket) return SendUploadFrame(seat, upload);
    if (hotRequestInFlight || !identity.credentials.IsValid() || seat.syncSession.empty())
        return false;

    Fields fields = NewCommonFields("UpdateUserONLINE");
    AddIdentity(fields, identity, seat.room);
    fields.insert(fields.end(), {{"ONLINEDATA", upload.onlineData},
                                 {"ClientSession", seat.syncSession},
                                 {"ClientSeq", Number(upload.clientSequence, 1)},
                                 {"KnownRoomRev", Number(upload.knownRoomRevision)},
                                 {"KnownRoomGeneration", seat.generation},
                                 {"FullSnapshot", Flag(upload.fullSnapshot)}});

    // The flag falls before the callback runs, so the callback may start the next upload itself.
    const auto fail = [=, this](const RelayError& error) {
        hotRequestInFlight = false;
        Call(onError, error);
    };
    // The clock starts when this lambda is built, just before Send, and is read before parsing, so
    // the parse is not counted. Sent at 10.00 and answered at 10.08 gives about 80 ms, including
    // the wait for the next frame.
    const auto onReply = [=, this, sentAt = Time::Real()](RelayReply reply) {
        const auto roundTripMs = static_cast<float>((Time::Real() - sentAt) * 1000.0);
        // The second prefix is let through so that its body can be read as a refusal. If it holds
        // none, TryParseSnapshot turns it down, for it accepts GetRoomDataONLINE only.
        if (reply.prefix != "GetRoomDataONLINE" && reply.prefix != "UpdateUserONLINE") {
            return fail(
                ProtocolError("UnexpectedResponse", "Unexpected multiplayer update response."));
        }
        if (const std::optional<RelayError> refusal = TryParseError(reply.body))
            return fail(*refusal);
        if (std::string why; !TryParseSnapshot(reply, seat, why)) {
            return fail(ProtocolError(
                "InvalidSnapshot",
                why.empty() ? "The multiplayer service returned an invalid runtime snapshot."
                            : why));
        }
        hotRequestInFlight = false;
        // Must follow TryParseSnapshot, which sets this duration to zero.
        reusableRuntimeResponse.TransportDurationMs = roundTripMs;
        Call(onSuccess, reusableRuntimeResponse);
    };
    // Set before Send, which can call fail at once for an address that is not private. Set
    // afterwards, the flag would stay up and block later uploads. The result is true in that case
    // too, since the error callback has already run.
    hotRequestInFlight = true;
    Send(RoomEndpoint, std::move(fields), onReply, fail);
    return true;
}

}  // namespace QRX::Multiplayer

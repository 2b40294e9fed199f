/*
 * Holds the working state that the session's methods reach through their `in` pointer, from
 * configuration and uploads to recovery, chat and maps. The struct is plain data and enforces
 * nothing, so the methods must keep related fields in step, such as a request's in-flight flag and
 * its next due time. Due times are doubles compared with the current time, so a start value of 0
 * means due at once.
 */
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "online/relay/relay_replies.h"
#include "online/session/remote/remote_vehicle.h"
#include "online/session/session.h"
#include "player_data/word_filter/censor_service.h"
#include "player_data/word_filter/censor_workspace.h"

namespace QRX::Multiplayer {

/// What the session keeps beside its public face, by topic.
struct QrxMultiplayerSession::Internals {
    // Later than any finite time, so a check such as now >= Never stays false without a separate
    // flag.
    static constexpr double Never = std::numeric_limits<double>::infinity();
    // The time elapsed since it is infinite, so a test for a recent event fails until one has been
    // recorded.
    static constexpr double LongAgo = -std::numeric_limits<double>::infinity();

    // Core
    std::unique_ptr<Tools::Censorship::CensorService> contentCensorService;
    Tools::Censorship::CensorWorkspace chatCensorWorkspace{512, 32};
    Tools::Censorship::CensorWorkspace roomNameCensorWorkspace{32, 8};
    engine::Subscriptions subscriptions;
    // Empty until a configuration is accepted; until then chat is unavailable and the default
    // message size applies.
    std::optional<RelayConfigResponse> serverConfig;
    std::optional<RoomJoinOptions> lastJoinOptions;
    std::string stableLogin;
    bool serviceReady = false;
    bool shuttingDown = false;
    bool applicationPaused = false;
    bool recoveringSession = false;
    // NaN marks that no time is recorded yet. Ordered comparisons and == with it are false, so
    // test it with std::isnan.
    double lastExecutionAt = std::numeric_limits<double>::quiet_NaN();
    FixedNetworkClock fixedNetworkClock;
    std::vector<RoomSummary> rooms;
    RelaySnapshotPacket joinSnapshot;
    std::string boundGeneration;  ///< of the relay client's stream

    // Readiness
    int tickMs = 0, ticksPerSend = 0, bufferMultiplier = 0;
    // When set, UpdateChatPresence prefers a cached profile to the one in the player's row.
    bool staticPlayerProfilesEnabled = false;
    int maximumPlayerProfileBytes = 4096;
    // Follows the configuration poll; a change there raises MapAdminChanged.
    bool roomStateEnabled = false;

    // Uploads
    std::vector<VehicleMotionSample> pendingMotion;
    std::uint32_t motionSequence = 0;
    int clientRequestSequence = 0;
    int lastAcknowledgedSequence = 0;
    int knownRoomRevision = 0;
    int sentPacketCount = 0;
    bool forceFullSnapshot = false;
    bool forceTeleportOnNextSample = true;
    double nextSampleAt = 0, nextSendAt = 0, nextHeartbeatAt = 0;
    double nextCollisionCheckAt = 0, nextRemoteLodCheckAt = 0;
    std::string cachedProfileJson, cachedProfile, cachedEncodedProfile, lastPublishedProfile;
    bool profileDirty = true, scratchProfileDirty = false;
    bool profileWriteInFlight = false;
    int profileWriteFailures = 0;
    double nextProfileWriteAt = 0, nextScratchProfileWriteAt = 0;
    int temporaryVehicleIndex = -1;

    // Send-side and response-side figures
    double networkDiagnosticsStartedAt = 0, currentRequestStartedAt = 0, lastRuntimeResponseAt = 0;
    double lastRuntimeFailureAt = LongAgo, lastSkippedSendAt = LongAgo;
    double lastMainThreadStallAt = LongAgo, lastSnapshotProcessingStallAt = LongAgo;
    bool hasReceivedRuntimeResponse = false;
    int runtimeRequestsSent = 0, runtimeResponsesReceived = 0, runtimeRequestFailures = 0;
    int skippedSendTicks = 0, skippedSendTicksSinceLastResponse = 0;
    int lastResponseSkippedSendTicks = 0, recentSkippedSendTicks = 0;
    float averageRequestRoundTripMs = 0, maximumRequestRoundTripMs = 0;
    float lastResponseIntervalMs = 0, averageResponseIntervalMs = 0, maximumResponseIntervalMs = 0;
    float lastTransportDurationMs = 0, maximumTransportDurationMs = 0;
    float lastSnapshotParseMs = 0, maximumSnapshotParseMs = 0;
    float lastSnapshotApplyMs = 0, maximumSnapshotApplyMs = 0, recentSnapshotProcessingMs = 0;
    float lastMainThreadScheduleDelayMs = 0, maximumMainThreadScheduleDelayMs = 0;

    // Remote players
    std::unordered_map<int, engine::Ref<QrxRemoteVehicle>> remotePlayers;
    std::vector<engine::Ref<QrxRemoteVehicle>> activeRemotePlayers;
    std::unordered_set<int> seenPlayerIds;
    std::vector<int> removalBuffer;
    PlayerProfileCache playerProfileCache{8};

    // Recovery
    RelayRecoveryAction pendingRecoveryAction = RelayRecoveryAction::Stop;
    std::string recoveryRoom;
    int recoveryAttempt = 0;
    double nextRecoveryAt = 0;

    // Chat
    std::vector<RoomChatMessage> chatMessages;
    // Merges the filtered server lines with the presence lines and is the source of chatSnapshot.
    RoomChatHistory chatHistory;
    // Holds the other members only, without the local player.
    RoomPresenceTracker chatPresence;
    // A fetch is due while fetched is below observed: 3 against 5 asks for one, 5 against 5 does
    // not. The -1 means nothing has been fetched yet, and lastChatMessageId separates new lines
    // from those already known.
    int observedChatCounter = 0, fetchedChatCounter = -1, lastChatMessageId = 0;
    // Each admits one request at a time. Stale replies do not clear them, so a room change has to
    // go through ResetChatState.
    bool chatRequestInFlight = false, chatConfigRequestInFlight = false;
    // Becomes true with the first applied reply, whose lines are not announced one by one.
    bool chatHistoryInitialized = false;
    double nextChatConfigRefreshAt = 0;
    double nextChatFetchAt = 0;  ///< after a failed fetch

    // Connection quality
    struct QualitySample {
        double RttMs = 0;
        double ExpiresAt = 0;  ///< seconds of real time
    };
    std::unordered_map<int, QualitySample> connectionQuality;
    bool roomQualityEnabled = false, qualityRequestInFlight = false;
    int qualityEpoch = 0;
    // Milliseconds, unlike ExpiresAt: 2000 must be divided by 1000 before it is added to a time in
    // seconds.
    int qualityIntervalMs = 2000, qualityStaleMs = 10000;
    // The expiry starts at Never because there is no sample yet that could expire.
    double nextQualityAt = 0, nextQualityExpiryAt = Never;

    // Maps
    std::string lastAppliedRoomState, pendingMapId, pendingRoomState, loadingMapScene;
    int pendingMapWriteAttempts = 0;
    int mapWriteSentSequence = 0;  ///< the first upload that carried the pending map
    bool returnToMenuAfterCancelledLoad = false;

    // The local player
    engine::Ref<Tarmavion::Traxvel_CarControllerV3> currentLocalVehicle;
    engine::Ref<Tarmavion::VehiclePaintScratches> localPaintScratches;
    // Kept apart from the value, so an override of None can be told from having no override.
    bool hasLocalPlayerKindOverride = false;
    QrxLocalPlayerKind localPlayerKindOverride = QrxLocalPlayerKind::None;
    // Matches no valid index, so the first real index counts as a change.
    int lastSyncedVehicleIndex = -1;
};

}  // namespace QRX::Multiplayer

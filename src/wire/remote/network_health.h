/*
 * Carries the session's figures to `Evaluate` and defines the state and the reason bits in which
 * it answers. `Evaluate` takes the figures as const and hands back its verdict through the return
 * value and `reasons`, so a caller that wants the verdict in the snapshot must store it there. It
 * grades a part of the figures and ignores the others.
 */
#pragma once

#include <string>

namespace QRX::Multiplayer {

// The order runs from best to worst and matters: `Evaluate` keeps the larger of two states.
enum class NetworkHealthState { Healthy, Warning, Severe };

/// What is wrong with the connection, one bit each.
enum class NetworkLagReason : unsigned {
    // The empty set, from which `Evaluate` starts before it adds bits.
    None = 0,
    // Values are distinct powers of two, so that combined reasons stay separable; a new one needs
    // an unused bit.
    ResponseDelayed = 1,
    PollsSkipped = 2,
    HighRoundTripTime = 4,
    RemoteUpdatesStale = 8,
    InterpolationExhausted = 16,
    MotionSamplesMissing = 32,
    MainThreadStall = 64,
    SnapshotProcessingSlow = 128,
    RequestFailed = 256,
};

// A scoped enum has no `|` of its own. ResponseDelayed with HighRoundTripTime gives 5, which has
// no name, so test for a bit rather than compare for equality.
constexpr NetworkLagReason operator|(NetworkLagReason a, NetworkLagReason b) {
    return NetworkLagReason{static_cast<unsigned>(a) | static_cast<unsigned>(b)};
}

/// The online session's figures at one moment. Times are milliseconds.
struct MultiplayerDiagnosticsSnapshot {
    // Graded as at least 100, since the other limits are multiples of it.
    int TickMs = 0;
    int TicksPerSend = 0;
    float SampleIntervalMs = 0;
    float NextSampleInMs = 0, NextSendInMs = 0;
    float SampleTickProgress01 = 0, SendTickProgress01 = 0;
    int PendingLocalSamples = 0;
    int ClientRequestSequence = 0, LastAcknowledgedSequence = 0, RequestSequenceLead = 0;
    int RoomRevision = 0;
    int FixedNetworkClockOffsetMs = 0;
    int FixedNetworkClockClampCount = 0, FixedNetworkClockReanchorCount = 0;
    bool RequestInFlight = false;
    // While this is false, `TimeSinceLastResponseMs` is not graded.
    bool HasReceivedRuntimeResponse = false;
    float TimeSinceLastResponseMs = 0;
    float RequestInFlightAgeMs = 0;
    float RequestRoundTripMs = 0;
    float AverageRequestRoundTripMs = 0;
    float MaximumRequestRoundTripMs = 0;
    float LastResponseIntervalMs = 0, AverageResponseIntervalMs = 0, MaximumResponseIntervalMs = 0;
    float LastTransportDurationMs = 0, MaximumTransportDurationMs = 0;
    bool RecentRequestFailure = false;
    int RuntimeRequestsSent = 0, RuntimeResponsesReceived = 0, RuntimeRequestFailures = 0;
    int SkippedSendTicks = 0;
    // The largest of this and the next two is graded: 1 warns, 3 is severe.
    int SkippedSendTicksSinceLastResponse = 0;
    int LastResponseSkippedSendTicks = 0;
    int RecentSkippedSendTicks = 0;
    int MaximumRemoteMotionAgeMs = 0;
    int MaximumExtrapolationMs = 0;
    // Extrapolation that reaches this is severe, though never below 100 ms.
    int ConfiguredMaximumExtrapolationMs = 0;
    int ExtrapolatingPlayers = 0;
    int RecentMotionGapPlayers = 0;
    int MissingRemoteMotionSamples = 0;
    float AverageBufferDelayMs = 0, AverageTargetBufferDelayMs = 0;
    float AveragePlaybackSpeed = 0, AverageJitterMs = 0;
    int PlaybackRebaseCount = 0;
    int MinimumBufferedAheadMs = 0, MinimumBufferedAheadSampleCount = 0;
    float MaximumCorrectionErrorMeters = 0;
    int GhostPlayers = 0, ArmingPlayers = 0, SolidPlayers = 0;
    int FullPhysicsPlayers = 0, SmoothKinematicPlayers = 0, CoarseKinematicPlayers = 0;
    int PacketOnlyPlayers = 0;
    int CollisionBoundsCalculations = 0;
    int VehiclePoolHits = 0, VehiclePoolMisses = 0;
    bool RecentMainThreadStall = false;
    float LastMainThreadScheduleDelayMs = 0, MaximumMainThreadScheduleDelayMs = 0;
    bool RecentSnapshotProcessingStall = false;
    float RecentSnapshotProcessingMs = 0;
    float LastSnapshotParseMs = 0, MaximumSnapshotParseMs = 0;
    float LastSnapshotApplyMs = 0, MaximumSnapshotApplyMs = 0;
    int SnapshotBytes = 0;
    std::string LastErrorCode;
    NetworkHealthState NetworkHealth = NetworkHealthState::Healthy;
    NetworkLagReason LagReasons = NetworkLagReason::None;
};

namespace NetworkHealthPolicy {
NetworkHealthState Evaluate(const MultiplayerDiagnosticsSnapshot& figures,
                            NetworkLagReason& reasons);
}

}  // namespace QRX::Multiplayer

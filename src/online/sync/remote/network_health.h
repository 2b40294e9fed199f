/*
 * Describes the connection of an online session: one snapshot of measured figures goes in, and a
 * three-step state with a set of reasons comes out. `Evaluate` takes the snapshot as const and
 * hands the reasons back through its second argument, so a caller that wants the verdict in the
 * snapshot has to store it in `NetworkHealth` and `LagReasons` itself.
 */
#pragma once

namespace QRX::Multiplayer {

enum class NetworkHealthState { Healthy, Warning, Severe };

/// What is wrong with the connection, one bit each.
enum class NetworkLagReason : unsigned {
    // Each reason has a bit of its own, so that joined reasons can be told apart; the next free
    // one is 512.
    None = 0,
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

// `PollsSkipped | RequestFailed` gives 2 | 256 = 258, a valid value although no enumerator has it,
// since the underlying type is fixed.
constexpr NetworkLagReason operator|(NetworkLagReason a, NetworkLagReason b) {
    return NetworkLagReason{static_cast<unsigned>(a) | static_cast<unsigned>(b)};
}

/// The online session's figures at one moment. Times are milliseconds.
struct MultiplayerDiagnosticsSnapshot {
    int TickMs = 0;
    bool HasReceivedRuntimeResponse = false;
    float TimeSinceLastResponseMs = 0;
    float RequestInFlightAgeMs = 0;
    float RequestRoundTripMs = 0;
    float AverageRequestRoundTripMs = 0;
    bool RecentRequestFailure = false;

    int SkippedSendTicksSinceLastResponse = 0;
    int LastResponseSkippedSendTicks = 0;
    int RecentSkippedSendTicks = 0;

    int MaximumRemoteMotionAgeMs = 0;
    int MaximumExtrapolationMs = 0;
    int ConfiguredMaximumExtrapolationMs = 0;
    int ExtrapolatingPlayers = 0;
    int RecentMotionGapPlayers = 0;

    bool RecentMainThreadStall = false;
    float LastMainThreadScheduleDelayMs = 0;
    bool RecentSnapshotProcessingStall = false;
    float RecentSnapshotProcessingMs = 0;
    float LastSnapshotParseMs = 0;
    float LastSnapshotApplyMs = 0;

    NetworkHealthState NetworkHealth = NetworkHealthState::Healthy;
    NetworkLagReason LagReasons = NetworkLagReason::None;
};

namespace NetworkHealthPolicy {
NetworkHealthState Evaluate(const MultiplayerDiagnosticsSnapshot& figures,
                            NetworkLagReason& reasons);
}

}  // namespace QRX::Multiplayer

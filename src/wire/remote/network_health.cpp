/*
 * Grades one set of figures into an overall state and a set of reasons. Each check compares its
 * figures with a warning and a severe limit and hands both results to `grade`, which adds the
 * reason's bit and raises the state. The result is therefore the worst grade found, while the bits
 * name each check that tripped.
 */
#include "wire/remote/network_health.h"

#include "engine/core/math.h"

namespace QRX::Multiplayer {

NetworkHealthState NetworkHealthPolicy::Evaluate(const MultiplayerDiagnosticsSnapshot& figures,
                                                 NetworkLagReason& reasons) {
    using enum NetworkLagReason;
    using enum NetworkHealthState;
    NetworkHealthState state = Healthy;
    reasons = None;
    // A severe result counts even when the warning is false, and the state can only rise, so the
    // order of the checks does not matter.
    const auto grade = [&](NetworkLagReason reason, bool warning, bool severe) {
        if (!warning && !severe) return;
        reasons = reasons | reason;
        state = std::max(state, severe ? Severe : Warning);
    };

    // The floor of 100 ms keeps the limits usable for a tick of 0. Ages then warn above 500 ms and
    // are severe above 1000; a 250 ms tick gives 625 and 1250.
    const float tick = std::max(figures.TickMs, 100);
    const float severeAge = std::max(5.0f * tick, 1000.0f);
    const float warningAge = std::max(2.5f * tick, 500.0f);

    const float requestAge = figures.RequestInFlightAgeMs;
    // Before the first response there is no time since one, so the request's own age is judged
    // instead.
    const float responseAge =
        figures.HasReceivedRuntimeResponse ? figures.TimeSinceLastResponseMs : requestAge;
    grade(ResponseDelayed, responseAge > warningAge || requestAge > 1.25f * tick,
          std::max(responseAge, requestAge) > severeAge);

    const int skipped =
        std::max({figures.SkippedSendTicksSinceLastResponse, figures.LastResponseSkippedSendTicks,
                  figures.RecentSkippedSendTicks});
    grade(PollsSkipped, skipped >= 1, skipped >= 3);

    const float roundTrip = std::max(figures.RequestRoundTripMs, figures.AverageRequestRoundTripMs);
    grade(HighRoundTripTime, roundTrip > 1.25f * tick, roundTrip > std::max(3.0f * tick, 600.0f));

    const int motionAge = figures.MaximumRemoteMotionAgeMs;
    grade(RemoteUpdatesStale, motionAge > engine::RoundToInt(warningAge),
          motionAge > engine::RoundToInt(severeAge));

    const int ahead = figures.MaximumExtrapolationMs;
    grade(InterpolationExhausted, ahead >= 50 && figures.ExtrapolatingPlayers > 0,
          ahead >= std::max(figures.ConfiguredMaximumExtrapolationMs, 100));

    grade(MotionSamplesMissing, figures.RecentMotionGapPlayers > 0, false);

    const bool stalled = figures.RecentMainThreadStall;
    grade(MainThreadStall, stalled, stalled && figures.LastMainThreadScheduleDelayMs > 250.0f);

    // After a recent stall its own figure is graded, in place of the last snapshot's parse and
    // apply times added together.
    const float processing = figures.RecentSnapshotProcessingStall
                                 ? figures.RecentSnapshotProcessingMs
                                 : figures.LastSnapshotParseMs + figures.LastSnapshotApplyMs;
    grade(SnapshotProcessingSlow, processing > 8.0f, processing > 25.0f);

    grade(RequestFailed, false, figures.RecentRequestFailure);
    return state;
}

}  // namespace QRX::Multiplayer

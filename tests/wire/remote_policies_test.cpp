/*
 * Checks the rules by which remote vehicles are simulated, smoothed and made solid, and by which
 * the connection's health is judged. The tier and the gate depend on their own past, so their rows
 * form one journey whose order matters; the health cases stand alone.
 */
#include "wire/remote/remote_policies.h"

#include <gtest/gtest.h>

#include "wire/remote/collision_gate.h"
#include "wire/remote/network_health.h"

using namespace engine;
using namespace QRX::Multiplayer;

TEST(RemotePolicies, TiersChangeOnlyPastTheHysteresis) {
    using enum RemoteSimulationTier;
    RemoteSimulationTier tier = FullPhysics;
    const std::pair<float, RemoteSimulationTier> journey[] = {
        {38, FullPhysics}, {41, SmoothKinematic}, {31, SmoothKinematic}, {30, FullPhysics},
        {NAN, PacketOnly}, {347, PacketOnly},     {345, CoarseKinematic}};
    for (const auto& [metres, expected] : journey) {
        // The result is fed back in, as the slack of 5 depends on the current tier. Around the
        // limit of 35, 38 is not yet past 40 and 31 not yet down to 30, so both keep their tier.
        // Distances go in squared, and NaN ends in PacketOnly.
        tier = RemoteLodPolicy::SelectTier(tier, metres * metres, 35, 150, 350, 5);
        EXPECT_EQ(tier, expected) << metres;
    }
}

TEST(RemotePolicies, AFollowerClosesItsErrorWithinItsAccelerationAndDoesNotSwing) {
    Vec3 position, velocity;
    for (int step = 0; step < 200; ++step) {
        const Vec3 next = RemoteBodySmoothing::FollowVelocity(
            velocity, {}, Vec3(3, 0, 0) - position, RemoteBodySmoothing::ResponseSeconds(0), 1, 35,
            0.02f);
        // One step may change the velocity by at most 35 * 0.02 = 0.7, plus a little for float
        // rounding.
        ASSERT_LE(Distance(next, velocity), 35 * 0.02f + 1e-4f);
        velocity = next;
        position += velocity * 0.02f;
        // An overshoot of up to 0.05 is allowed on the way to 3.
        ASSERT_LT(position.x, 3.05f);
    }
    EXPECT_NEAR(position.x, 3.0f, 0.01f);
}

TEST(RemotePolicies, TheGateClosesOnlyAfterAnUnbrokenClearSpell) {
    using enum VehicleCollisionState;
    CollisionGateStateMachine gate(0.75f);
    // The break at 10.6 throws away the time since 10, so the count starts again at 11. At 11.5
    // only 0.5 has passed, and at 11.75 the full 0.75 makes it Solid. Once Solid, a check that is
    // not clear no longer opens it.
    const std::tuple<double, bool, VehicleCollisionState> checks[] = {
        {10, true, Arming},   {10.6, false, Ghost}, {11, true, Arming},
        {11.5, true, Arming}, {11.75, true, Solid}, {12, false, Solid}};
    for (const auto& [now, clear, expected] : checks) {
        const VehicleCollisionState before = gate.State();
        EXPECT_EQ(gate.Update(clear, now), expected != before);
        EXPECT_EQ(gate.State(), expected) << now;
    }
}

TEST(RemotePolicies, HealthIsTheWorstOfItsReasons) {
    using enum NetworkLagReason;
    using enum NetworkHealthState;
    const std::tuple<MultiplayerDiagnosticsSnapshot, NetworkHealthState, NetworkLagReason> cases[] =
        {
            {{.TimeSinceLastResponseMs = 5000}, Healthy, None},
            {{.HasReceivedRuntimeResponse = true, .TimeSinceLastResponseMs = 600},
             Warning,
             ResponseDelayed},
            {{.RequestInFlightAgeMs = 1001, .RecentSkippedSendTicks = 1},
             Severe,
             ResponseDelayed | PollsSkipped},
            {{.RequestRoundTripMs = 601, .RecentMotionGapPlayers = 1},
             Severe,
             HighRoundTripTime | MotionSamplesMissing},
            {{.TickMs = 200, .RequestRoundTripMs = 240}, Healthy, None},
        };
    for (const auto& [figures, state, expected] : cases) {
        // Left unset, so Evaluate must write it in each case, None included.
        NetworkLagReason reasons;
        EXPECT_EQ(NetworkHealthPolicy::Evaluate(figures, reasons), state);
        EXPECT_EQ(reasons, expected);
    }
}

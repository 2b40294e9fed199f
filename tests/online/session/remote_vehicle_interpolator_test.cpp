/*
 * Exercises the component that makes a remote car follow buffered motion samples, in physics steps
 * when near and in render frames when far. Tests push samples of a standing car, displace the body
 * by hand, then step time and read back which recovery was chosen and why. Small errors are left
 * to the normal pull, larger ones start a smooth recovery after a hold time, and extreme ones are
 * corrected at once. A recovery also works through the collision gate, which has to turn solid
 * before the recovery ends. Changing tier hands the motion over between the two ways of following.
 */
#include "online/session/remote/remote_vehicle_interpolator.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "online/session/remote/remote_collider_controller.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;
using enum RemoteRecoveryReason;
using Tier = RemoteSimulationTier;

namespace {

class Interpolator : public support::WorldTest {
protected:
    Interpolator() {
        ConfigureRemoteVehicleLayers(11, 12);
        car.Add<BoxCollider>(Vec3(2, 1.5f, 4));
        body.SetUseGravity(false);
    }

    // The tier can be set only after this has handed over the body and config; without a gate the
    // follower gets null in its place.
    void Begin(bool withGate = true) {
        if (withGate) {
            gate = &car.Add<QrxRemoteColliderController>();
            gate->Initialize(&body, config, true);
        }
        follower.Initialize(nullptr, &body, gate, nullptr, config);
    }

    /// A car standing at `at`, sampled every 100 ms.
    void Stand(Vec3 at, bool reset = true, bool teleport = false) {
        std::vector<VehicleMotionSample> samples(4);
        for (VehicleMotionSample& sample : samples) {
            // The counter continues across calls, so later batches stay newer than earlier ones.
            // The first batch gets numbers 1 to 4 and sender times 100 to 400 ms.
            sample.Sequence = ++sequence;
            sample.SenderTimeMs = sequence * 100;
            sample.Position = at;
            sample.IsTeleport = teleport;
        }
        // The receive time equals the newest sender time, which gives the follower a stream
        // without delay. After the first batch it is 400, the value nowMs starts from.
        follower.PushMotion(samples, sequence * 100, reset);
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Time advances before the tick, so the first step runs at 420 ms. The 20 ms here and
            // the 0.02 s below must stay equal.
            nowMs += 20;
            follower.PhysicsTickCore(nowMs, 0.02f);
        }
    }

    std::shared_ptr<QrxMultiplayerConfig> config = std::make_shared<QrxMultiplayerConfig>();
    Object& car = Object::Create("Car");
    RigidBody& body = car.Add<RigidBody>(1200.0f);
    QrxRemoteVehicleInterpolator& follower = car.Add<QrxRemoteVehicleInterpolator>();
    QrxRemoteColliderController* gate = nullptr;
    int sequence = 0;
    std::uint32_t nowMs = 400;
};

TEST_F(Interpolator, AFarErrorIsPlacedAtOnceAndAMiddlingOneRecoversOnlyAfterTheHoldTime) {
    Begin();
    follower.SetSimulationTier(Tier::FullPhysics);
    EXPECT_EQ(follower.LastRecoveryReason(), TierEntered);
    Stand({0, 0, 0});
    Step();
    ASSERT_TRUE(follower.HasTargetPose());
    EXPECT_EQ(follower.EvaluationOwner(), TimelineEvaluationOwner::Fixed);

    body.Teleport({{60, 0, 0}, {}});
    Step();
    EXPECT_EQ(follower.LastRecoveryReason(), EmergencyDistance);
    EXPECT_LT(Length(body.Position()), 0.01f);

    body.Teleport({{20, 0, 0}, {}});
    // Four steps make 80 ms, during which the error is just a candidate; the fifth reaches 100 ms
    // and starts the recovery. An error that vanished sooner would start none.
    Step(4);
    EXPECT_FALSE(follower.SmoothRecoveryActive());
    EXPECT_EQ(follower.RecoveryCandidateReason(), TotalDistance);
    Step();
    EXPECT_TRUE(follower.SmoothRecoveryActive());
    EXPECT_EQ(follower.CurrentRecoveryReason(), TotalDistance);
    EXPECT_EQ(gate->State(), VehicleCollisionState::Ghost);
}

TEST_F(Interpolator, ASidewaysErrorAloneStartsNoRecovery) {
    Begin();
    follower.SetSimulationTier(Tier::FullPhysics);
    Stand({0, 0, 0});
    Step();
    body.Teleport({{3, 0, 0}, {}});
    // This is 400 ms, four times what the 20 m error needed, so a missing recovery is not a matter
    // of waiting longer.
    Step(20);
    // The sign is pose minus body: with the car 3 m to the positive side, the error is about -3.
    EXPECT_NEAR(follower.RecoveryLateralErrorMeters(), -3, 0.5f);
    EXPECT_FALSE(follower.SmoothRecoveryActive());
    EXPECT_EQ(follower.RecoveryCandidateReason(), None);
}

TEST_F(Interpolator, ARecoveryReleasesNearThePoseAndWithdrawsWhenItDriftsAway) {
    // With no clear time, a single gate pass is enough to turn the car solid further down.
    config->CollisionClearDuration = 0;
    Begin();
    follower.SetSimulationTier(Tier::FullPhysics);
    Stand({0, 0, 0});
    Step();
    body.Teleport({{20, 0, 0}, {}});
    Step(5);
    ASSERT_TRUE(follower.SmoothRecoveryActive());

    body.Teleport({{0.5f, 0, 0}, {}});
    Step();
    EXPECT_TRUE(follower.RecoveryGateReleased());
    // Release is not final. Back at 2.5 m the gate is withdrawn, and coming within 0.2 m releases
    // it again.
    body.Teleport({{2.5f, 0, 0}, {}});
    Step();
    EXPECT_FALSE(follower.RecoveryGateReleased());
    EXPECT_EQ(follower.LastRecoveryReason(), RecoveryRegression);

    body.Teleport({{0.2f, 0, 0}, {}});
    Step();
    ASSERT_TRUE(follower.RecoveryGateReleased());
    // Step does not run the gate's passes, so the gate is ticked by hand. The recovery ends on the
    // next step, once it finds the gate solid.
    QrxRemoteColliderController::TickAll(1.0);
    ASSERT_EQ(gate->State(), VehicleCollisionState::Solid);
    Step();
    EXPECT_FALSE(follower.SmoothRecoveryActive());
    EXPECT_EQ(follower.CurrentRecoveryReason(), None);
    EXPECT_FALSE(body.IsKinematic()) << "a solid car is simulated";
}

TEST_F(Interpolator, ATeleportIsActedOnOnce) {
    Begin();
    follower.SetSimulationTier(Tier::FullPhysics);
    // All four samples carry the teleport flag, yet they must cause one placement; the 5 m shift
    // afterwards has to survive a step.
    Stand({0, 0, 0}, true, true);
    Step();
    EXPECT_LT(Length(body.Position()), 0.01f);
    body.Teleport({{5, 0, 0}, {}});
    Step();
    EXPECT_NEAR(body.Position().x, 5, 0.01f) << "placed a second time";
}

TEST_F(Interpolator, LeavingThePhysicsTierKeepsTheBodysMotion) {
    Begin(false);
    follower.SetSimulationTier(Tier::FullPhysics);
    body.SetKinematic(false);
    body.SetVelocity({5, 0, 0});
    follower.SetSimulationTier(Tier::SmoothKinematic);
    EXPECT_EQ(follower.LastRecoveryReason(), TierExited);
    // The body's velocity is carried into the follower's own, so the car does not stop dead when
    // the kinematic tier takes over.
    EXPECT_EQ(follower.FollowerLinearVelocity(), Vec3(5, 0, 0));

    follower.SetSimulationTier(Tier::FullPhysics);
    EXPECT_EQ(follower.LastRecoveryReason(), TierEntered);

    Stand({3, 0, 0});
    Step();
    // Going stale clears everything a later stream could wrongly build on: velocity, target pose
    // and buffered samples.
    follower.MarkStale();
    EXPECT_EQ(body.Velocity(), Vec3(0));
    EXPECT_EQ(follower.SimulationTier(), Tier::PacketOnly);
    EXPECT_EQ(follower.LastRecoveryReason(), Stale);
    EXPECT_FALSE(follower.HasTargetPose());
    EXPECT_EQ(follower.BufferedSnapshotCount(), 0);
}

TEST_F(Interpolator, AFarTierPlacesTheCarOnItsPoseEachFrame) {
    Begin();
    follower.SetSimulationTier(Tier::SmoothKinematic);
    Stand({4, 0, 7});
    EXPECT_TRUE(follower.PresentationTick(nowMs, 0.016f));
    EXPECT_EQ(car.Position(), Vec3(4, 0, 7));
    EXPECT_EQ(follower.EvaluationOwner(), TimelineEvaluationOwner::Render);
    EXPECT_FALSE(gate->SimulationEnabled());
    EXPECT_FALSE(car.Get<BoxCollider>()->Enabled());
}

TEST_F(Interpolator, ThePullGrowsWithDistanceFromTheObserver) {
    Begin();
    follower.SetObserverDistanceSquared(0);
    EXPECT_FLOAT_EQ(follower.PositionTuning().BasePoseGain, 2.85f);
    EXPECT_FLOAT_EQ(follower.PositionTuning().MaximumLinearAcceleration, 53);
    // The base multiplier of 0.25 plus 0.3 times 0.4 gives 0.37.
    EXPECT_FLOAT_EQ(follower.PositionTuning().ContactMultiplier, 0.25f + 0.3f * 0.4f);
    // A NaN distance must end in a plain authority of 1 and not spread into the tuning.
    follower.SetObserverDistanceSquared(NAN);
    EXPECT_FLOAT_EQ(follower.PositionTuning().Authority, 1);
}

}  // namespace

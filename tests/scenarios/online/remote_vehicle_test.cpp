/*
 * Follows a remote player's car through its life: spawned by the first packet, moved by playback,
 * handed to the pool, reused or destroyed. It also covers how packets without a car, unreadable
 * packets, lost samples and stale peers change the player's state. Tests feed batches through
 * Drive or UpdateNetworkState and set the observer's distance and the simulation tier by hand,
 * then call the ticks themselves. The pool and its hit and miss counters are static, so they are
 * shared by all remotes of a test.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/text/world_label.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "online/session/remote/remote_vehicle_interpolator.h"
#include "online/session/remote/remote_vehicle_presentation.h"
#include "online/session/remote/remote_vehicle_runtime_cache.h"
#include "scenarios/online/remote_car_test.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;
using namespace QRX::Multiplayer;
using Tarmavion::TarmavionVehicleRoster;
using Tarmavion::Traxvel_CarControllerV3;
using Tarmavion::Traxvel_WheelCollider;

namespace {

using RemoteVehicle = support::RemoteCarTest;

int CountPivots(const Object& car) {
    int pivots = 0;
    // The callback returns false for each object, so the search does not stop at the first match.
    // Inactive objects are included, and each matching name adds 1.
    car.Search(Inactive::Include, [&](const Object& object) {
        pivots += object.Name().starts_with("QRX_RemoteWheelPivot_") ||
                  object.Name().starts_with("Pivot_");
        return false;
    });
    return pivots;
}

TEST_F(RemoteVehicle, TheFirstPacketWithACarShowsItPreparedForAnotherDriver) {
    Remote& remote = Join(7);
    // Joining creates the player's object only. Until a packet brings a car, the presence is
    // Loading.
    EXPECT_FALSE(remote.IsSpawned());
    EXPECT_EQ(remote.Presence(), RemotePlayerPresence::Loading);
    EXPECT_EQ(remote.Owner().Name(), "QRX Remote Player 7");

    Drive(remote, {5, 0, 5});
    ASSERT_TRUE(remote.IsSpawned());
    Traxvel_CarControllerV3& car = *remote.ActiveVehicle();
    EXPECT_EQ(remote.Presence(), RemotePlayerPresence::Vehicle);
    EXPECT_EQ(car.Owner().Name(), "Remote_7_" + TarmavionVehicleRoster::TryGet(0)->Name());
    EXPECT_EQ(car.Owner().Parent(), &remote.Owner());
    // The car is steered from outside: it takes no local control, and its own controller component
    // is switched off.
    EXPECT_TRUE(car.externalController);
    EXPECT_FALSE(car.canControl);
    EXPECT_FALSE(car.Enabled());

    const RigidBody& body = car.Rigid();
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UsesGravity());
    EXPECT_GE(body.MaxAngularVelocity(), 100);
    for (const auto& wheel : car.AllWheelColliders()) {
        // The wheel component is off and must not align the wheel model, since the presentation
        // places the wheels of a remote car.
        EXPECT_FALSE(wheel->Enabled());
        EXPECT_FALSE(wheel->alignWheel);
        EXPECT_EQ(wheel->WheelCollider().motorTorque, 0);
    }
    const int wheels = static_cast<int>(car.AllWheelColliders().size());
    EXPECT_EQ(CountPivots(car.Owner()), wheels);
    for (const AudioSource* source : car.Owner().GetAllInChildren<AudioSource>(Inactive::Include)) {
        EXPECT_FALSE(source->mute);
    }
    const auto* plate = car.Owner().Get<QrxRemotePlayerNameplate>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Label()->Text(), "Ana");
}

TEST_F(RemoteVehicle, ACarGivenUpGoesToThePoolAndToTheNextPlayerOfThatCar) {
    Remote& first = Join(1);
    Drive(first, {0, 0, 0});
    Traxvel_CarControllerV3* car = first.ActiveVehicle();
    // The raw pointer serves to compare identity later, while the Ref turns false once the car is
    // destroyed.
    const Ref<Traxvel_CarControllerV3> held(car);
    first.Delete(RemoteDespawnReason::LeftRoom);
    // Playing a frame gives a pending destruction time to happen, so that held proves the car was
    // really kept.
    game.Frames();
    ASSERT_TRUE(held) << "pooled, not destroyed";
    EXPECT_FALSE(car->Owner().ActiveSelf());
    EXPECT_TRUE(car->Rigid().IsKinematic());
    EXPECT_FALSE(car->Rigid().DetectsCollisions());

    Remote& second = Join(2);
    Drive(second, {30, 0, 0});
    EXPECT_EQ(second.ActiveVehicle(), car);
    // The first spawn found the pool empty, which is the one miss; the second took the returned
    // car, which is the one hit.
    EXPECT_EQ(Remote::PoolHits(), 1);
    EXPECT_EQ(Remote::PoolMisses(), 1);
    EXPECT_EQ(car->Owner().Name(), "Remote_2_" + TarmavionVehicleRoster::TryGet(0)->Name());
    // Preparing a reused car must find what the first preparation added. Adding it again would
    // double the pivots and components with every new owner.
    EXPECT_EQ(CountPivots(car->Owner()), static_cast<int>(car->AllWheelColliders().size()))
        << "no second pivot";
    EXPECT_EQ(car->Owner().GetAll<QrxRemoteVehicleInterpolator>().size(), 1u);
    EXPECT_EQ(car->Owner().GetAll<QrxRemoteColliderController>().size(), 1u);

    // The reason decides the car's fate: LeftRoom sends it to the pool, MapChanged destroys it.
    second.Despawn(RemoteDespawnReason::MapChanged);
    game.Frames();
    EXPECT_FALSE(held) << "a map change destroys the car";
}

TEST_F(RemoteVehicle, ThePoolHandsOutTheLastCarGivenUpFirstAndEmptiesOnClear) {
    Remote& a = Join(1);
    Remote& b = Join(2);
    Drive(a, {0, 0, 0});
    Drive(b, {20, 0, 0});
    Traxvel_CarControllerV3* carA = a.ActiveVehicle();
    Traxvel_CarControllerV3* carB = b.ActiveVehicle();
    const Ref<Traxvel_CarControllerV3> heldA(carA);
    a.Despawn(RemoteDespawnReason::LeftRoom);
    b.Despawn(RemoteDespawnReason::LeftRoom);
    // Car B was given up last, so it comes out first, although this player had car A before.
    Drive(a, {0, 0, 0});
    EXPECT_EQ(a.ActiveVehicle(), carB);

    Remote::ClearPool();
    // Car A was still in the pool and goes with it, after a frame.
    game.Frames();
    EXPECT_FALSE(heldA);
    // Clearing also sets the counters back. Before it there were two misses and one hit, so the
    // single miss below belongs to the last spawn alone.
    EXPECT_EQ(Remote::PoolHits(), 0);
    Drive(b, {20, 0, 0});
    EXPECT_EQ(Remote::PoolMisses(), 1);
}

TEST_F(RemoteVehicle, AProfileOfAnotherCarSendsTheShownOneBackAndTheNextPacketShowsTheNew) {
    ASSERT_GE(TarmavionVehicleRoster::Count(), 2);
    Remote& remote = Join(3);
    Drive(remote, {0, 0, 0});
    Traxvel_CarControllerV3* first = remote.ActiveVehicle();
    // A profile for another car only gives the current one back. The new car waits for the next
    // packet.
    remote.ApplyProfile(Profile(1, "Ana"));
    EXPECT_FALSE(remote.IsSpawned());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    Drive(remote, {0, 0, 0}, 1);
    EXPECT_EQ(remote.SpawnedCarIndex(), 1);

    const int last = TarmavionVehicleRoster::Count() - 1;
    // Car numbers out of range are clamped to the roster: 999 becomes the last car and -4 the
    // first.
    for (const auto& [asked, shown] : {std::pair(999, last), std::pair(-4, 0)}) {
        remote.ApplyProfile(Profile(asked, "Ana"));
        Drive(remote, {0, 0, 0}, asked);
        EXPECT_EQ(remote.SpawnedCarIndex(), shown) << asked;
    }
}

TEST_F(RemoteVehicle, APacketWithoutACarTakesCarAndAvatarAwayUntilTheNextWithOne) {
    Remote& remote = Join(4);
    Drive(remote, {0, 0, 0});
    // The false given to Motion marks a batch without a car. It is a valid packet, so the call
    // succeeds, yet the car and the known position are dropped.
    ASSERT_TRUE(
        remote.UpdateNetworkState(Profile(0), Motion({At({1, 0, 0})}, false), Now(), false));
    EXPECT_FALSE(remote.IsSpawned());
    EXPECT_FALSE(remote.HasNetworkPosition());
    EXPECT_EQ(remote.Presence(), RemotePlayerPresence::Loading);
    Drive(remote, {2, 0, 0});
    EXPECT_TRUE(remote.IsSpawned());

    // Text that cannot be decoded is refused, and the player stays as it was.
    EXPECT_FALSE(remote.UpdateNetworkState(Profile(0), "M5:not a packet", Now(), false));
    EXPECT_TRUE(remote.IsSpawned());
}

TEST_F(RemoteVehicle, LostSamplesAreCountedOnceAndStaleResets) {
    Remote& remote = Join(5);
    std::vector<Sample> batch{At({0, 0, 0}), At({0, 0, 1})};
    // Skipping two numbers leaves a gap of two between the second sample and the third.
    sequence += 2;
    batch.push_back(At({0, 0, 4}));
    ASSERT_TRUE(remote.UpdateNetworkState(Profile(0), Motion(batch), 1000, false));
    EXPECT_EQ(remote.MissingMotionSampleCount(), 2);
    EXPECT_TRUE(remote.HasRecordedMotionGap());
    EXPECT_EQ(remote.LastMotionGapArrivalMs(), 1000u);

    // This late sample fills one of the two missing places. The count neither falls nor rises, and
    // the time of the last new motion stays at 1000 although it arrived at 1100.
    Sample late = batch[1];
    late.Sequence = batch[2].Sequence - 1;
    ASSERT_TRUE(remote.UpdateNetworkState(Profile(0), Motion({late}), 1100, false));
    EXPECT_EQ(remote.MissingMotionSampleCount(), 2);
    EXPECT_EQ(remote.LastNewMotionArrivalMs(), 1000u);

    // Going stale clears the gap count and drops the car to the tier that only follows packets.
    remote.MarkStale();
    EXPECT_EQ(remote.Presence(), RemotePlayerPresence::Stale);
    EXPECT_EQ(remote.MissingMotionSampleCount(), 0);
    EXPECT_EQ(remote.SimulationTier(), RemoteSimulationTier::PacketOnly);
    EXPECT_EQ(remote.LastRecoveryReason(), RemoteRecoveryReason::Stale);
    // The first packet after a stale spell starts a new timeline, which becomes the recorded
    // reason.
    Drive(remote, {0, 0, 6});
    EXPECT_EQ(remote.Presence(), RemotePlayerPresence::Vehicle);
    EXPECT_EQ(remote.LastRecoveryReason(), RemoteRecoveryReason::TimelineReset);
}

TEST_F(RemoteVehicle, AFarCarFollowsItsPacketsAndANearOneDrivesOnThePlayedBackPose) {
    Remote& remote = Join(6);
    Drive(remote, {40, 0, 10});
    Traxvel_CarControllerV3& car = *remote.ActiveVehicle();
    // No Tick has run yet, so the position can only come from the packet's arrival.
    EXPECT_NEAR(Distance(car.Owner().Position(), Vec3(40, 0, 10)), 0, 0.01f)
        << "a packet-only car is placed on arrival";

    remote.SetObserverDistanceSquared(100 * 100);
    remote.SetSimulationTier(RemoteSimulationTier::SmoothKinematic);
    // The packets move the car from z 10 to 19. Playback runs behind the newest sample, so about
    // 18 is expected, give or take 1.5.
    for (int i = 0; i < 10; ++i) {
        Drive(remote, {40, 0, 10.0f + i});
        remote.Tick(Now());
    }
    EXPECT_NEAR(car.Owner().Position().z, 18, 1.5f);
    EXPECT_FALSE(car.Owner().Get<QrxRemotePlayerNameplate>()->IsShown()) << "100 m away";

    // Distances are passed squared, so 100 stands for 10 m, which is near enough for the
    // nameplate.
    remote.SetObserverDistanceSquared(10 * 10);
    remote.SetSimulationTier(RemoteSimulationTier::FullPhysics);
    EXPECT_TRUE(car.Owner().Get<QrxRemotePlayerNameplate>()->IsShown());
    EXPECT_TRUE(car.Owner().Get<QrxRemoteColliderController>()->SimulationEnabled());
    EXPECT_EQ(remote.LastRecoveryReason(), RemoteRecoveryReason::TierEntered);
}

}  // namespace

namespace {

TEST_F(RemoteVehicle, ASolidCarNearByStaysOnItsPoseWithItsWheelsLive) {
    // With no clear time to wait for, the car may turn solid at once. The setting is changed
    // before Join.
    config->CollisionClearDuration = 0;
    Remote& remote = Join(8);
    Drive(remote, {0, 0, 0});
    remote.SetObserverDistanceSquared(10 * 10);
    remote.SetSimulationTier(RemoteSimulationTier::FullPhysics);
    Traxvel_CarControllerV3& car = *remote.ActiveVehicle();
    float highest = -Infinity;
    for (int frame = 0; frame < 240; ++frame) {
        // A packet every sixth frame keeps the player fresh, which makes 40 packets over the run.
        if (frame % 6 == 0) Drive(remote, {0, 0, 0});
        // The physics step comes first, then the collider controllers, then playback, and the
        // engine's frame last, so each frame moves a body that has already been given its target.
        remote.FixedTick(Now(), game.frameSeconds);
        QrxRemoteColliderController::TickAll(frame * game.frameSeconds);
        remote.Tick(Now());
        game.Frames();
        // The peak is kept because a car that was thrown up and fell back would pass a check of
        // its final height.
        highest = std::max(highest, car.Owner().Position().y);
    }
    EXPECT_EQ(remote.CollisionState(), VehicleCollisionState::Solid);
    EXPECT_FALSE(car.Rigid().IsKinematic());
    EXPECT_LT(highest, 0.05f) << "lifted by its springs";
    // Flat leaves out the height, so this measures sideways drift only.
    EXPECT_LT(Length(Flat(car.Owner().Position())), 0.05f);
}

}  // namespace

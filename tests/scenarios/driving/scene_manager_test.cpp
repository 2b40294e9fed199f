/*
 * Checks how the scene manager keeps track of the player's car and passes it on to camera,
 * dashboard, presets, teleports and slow motion. Fakes record what the manager tells them, and
 * further cars are produced beside the one Begin makes. The manager reacts as frames run, so many
 * checks advance the game between an act and its expectation.
 */
#include "vehicle_sim/core/scene_manager.h"

#include "test_track.h"

using namespace engine;
using namespace Tarmavion;

namespace {

// Keeps just the target it was last given, so a test can compare it with the player's car. The
// remaining overrides do nothing.
struct FakeCamera final : PlayerCamera {
    void SetTarget(Traxvel_CarControllerV3& player) override { target = player; }
    void DetachTarget() override { target = nullptr; }
    void ChangeCamera() override {}
    Routine ProcessAutoFocus() override { co_return; }
    Routine ProcessAutoFocus(Ref<Object>, Ref<Object>) override { co_return; }

    Ref<Traxvel_CarControllerV3> target;
};

struct FakeDashboard final : PlayerDashboard {
    void AssignDisplayType(DisplayType type) override { displayType = type; }
};

class SceneManager : public support::TestTrack {
protected:
    static Traxvel_SceneManager& Manager() { return Traxvel_SceneManager::Instance(); }
    // Places another plain car x metres to the right of the grid, clear of the first one.
    static Traxvel_CarControllerV3& Produce(float x) {
        return Traxvel::ProduceTraxvel(*Content::PlainCar(), Grid + Axis::Right * x, {}, false,
                                       true, true);
    }
};

TEST_F(SceneManager, TellsOnceOfEachNewPlayerVehicle) {
    Begin();
    int changes = 0;
    const Subscription counting =
        Traxvel_SceneManager::OnVehicleChanged.Subscribe([&] { ++changes; });
    // Three frames give the manager time to notice a change. The exchange reads and clears the
    // counter, so each call reports only what happened since the one before.
    const auto newChanges = [&] {
        game.Frames(3);
        return std::exchange(changes, 0);
    };

    Produce(5.0f);
    Traxvel_CarControllerV3& last = Produce(10.0f);
    // Two cars made with no frame between them give one notice, for the later car. With the car
    // from Begin the list holds three.
    EXPECT_EQ(newChanges(), 1);
    EXPECT_EQ(Manager().activePlayerVehicle.Get(), &last);
    EXPECT_EQ(Manager().allVehicles.size(), 3u);

    Traxvel::ProcessDeRegisterPlayerVehicle();
    EXPECT_EQ(newChanges(), 0);
    Traxvel::EnrollPlayerVehicle(last, true);
    // Neither losing the player's car nor taking the same one back counts as a change; a different
    // car, enrolled at the end, does.
    EXPECT_EQ(newChanges(), 0);

    last.Owner().Destroy();
    EXPECT_EQ(newChanges(), 0);
    EXPECT_EQ(Manager().allVehicles.size(), 2u);
    Traxvel::EnrollPlayerVehicle(*car);
    EXPECT_EQ(newChanges(), 1);
}

TEST_F(SceneManager, TheCameraDashboardAndCustomizationFollowThePlayersVehicle) {
    scenery = [](Object& top) {
        top.AddChild("Camera").Add<FakeCamera>();
        top.AddChild("Dashboard").Add<FakeDashboard>();
    };
    Begin();
    const FakeCamera& camera = *Scenes::Find<FakeCamera>();
    const FakeDashboard& dashboard = *Scenes::Find<FakeDashboard>();
    EXPECT_EQ(camera.target, car);

    Manager().disableUIWhenNoPlayerVehicle = Manager().loadCustomizationAtFirst = true;
    // 111 is just a mark: finding it in maxspeed later proves that enrolling the car ran this
    // hook.
    CustomizationHook::Current().LoadStats = [](auto& vehicle) { vehicle.maxspeed = 111.0f; };
    Traxvel::ProcessDeRegisterPlayerVehicle();
    game.Frames();
    EXPECT_FALSE(camera.target);
    EXPECT_EQ(dashboard.displayType, PlayerDashboard::DisplayType::Off);

    Traxvel::EnrollPlayerVehicle(*car, true);
    game.Frames();
    EXPECT_EQ(dashboard.displayType, PlayerDashboard::DisplayType::Full);
    EXPECT_EQ(car->maxspeed, 111.0f);
}

TEST_F(SceneManager, ATeleportHoldsTheCarForASecondAndOutlivesIt) {
    Begin();
    AccelerateTo(60.0f);
    const Vec3 there{-200.0f, 0.2f, 80.0f};
    // The new pose is turned 90 degrees to face +x. W is still held, so once the hold ends the car
    // must drive off along x; at 0.9 s it must not have moved yet.
    Traxvel::ProcessTransport(there, Euler(0.0f, 90.0f, 0.0f));
    game.Advance(0.9);
    EXPECT_LT(Length(Flat(Position() - there)), 0.2f);
    game.Advance(2.0);
    EXPECT_GT(Position().x, there.x + 2.0f);

    Traxvel::ProcessTransport(Grid, {});
    // The car goes while it is still being held. Nothing is asserted after this: getting through
    // the next 1.5 s is the check.
    car->Owner().Destroy();
    game.Advance(1.5);
}

TEST_F(SceneManager, ACarTeleportedAtSpeedStaysWhereItIsPut) {
    Begin();
    AccelerateTo(150.0f);
    game.Release(Key::W);
    Traxvel::ProcessTransport(*car, Grid + Axis::Up * 0.1f, {});
    game.Advance(2.0);
    // W is up, so any distance from the grid would come from speed carried over from the 150 km/h
    // before the teleport.
    EXPECT_LT(Distance(Position(), Grid), 0.1f);
}

TEST_F(SceneManager, APresetReachesEveryCarButOneThatKeepsItsOwnHandling) {
    Begin();
    Traxvel_CarControllerV3& own = Produce(5.0f);
    // The override must be set before the preset is applied, or the car would take the preset like
    // the other one.
    own.txOverrideBehavior = true;
    Traxvel::SetBehavior(Drift);
    EXPECT_FALSE(car->ABS);
    EXPECT_TRUE(own.ABS);
    EXPECT_NE(car->FrontLeftTyreCollider->WheelCollider().sidewaysFriction,
              own.FrontLeftTyreCollider->WheelCollider().sidewaysFriction);
}

TEST_F(SceneManager, SlowMotionLastsWhileItsKeyIsHeld) {
    Begin();
    game.HoldFor(Key::G, 0.1);
    // The release takes effect in the next frame, so the scale is still slow here.
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    game.Frames();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(SceneManager, SlowMotionNeitherEndsAPauseNorReturnsToOne) {
    Begin();
    // The manager is destroyed and made again while time stands still, so that it starts its life
    // at a scale of 0.
    Time::SetScale(0.0f);
    Manager().Owner().Destroy();
    game.Frames();
    Manager();  // made anew, as in a scene that opens paused
    game.Press(Key::G);
    EXPECT_EQ(Time::Scale(), 0.0f);

    Time::SetScale(1.0f);
    // A manager that went back to the scale it found when it was made would stop time here instead
    // of returning to 1.
    game.Press(Key::G);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace

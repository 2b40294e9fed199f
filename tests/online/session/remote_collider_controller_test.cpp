/*
 * Drives the gate that decides when a remote car may collide: it starts as a ghost, arms once
 * nothing blocks it, and turns solid after staying clear for the configured time. Cars are spawned
 * into a test world, moved by hand and advanced by static passes that handle the registered gates
 * together. The fixture's own clock feeds those passes, so time moves exactly as far as a test
 * asks. Further cases switch simulation off, hand a local car back and take a layer away.
 */
#include "online/session/remote/remote_collider_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "support/test_car.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;
using enum VehicleCollisionState;

namespace {

constexpr int Ghost_ = 11, Solid_ = 12;

class CollisionGate : public support::WorldTest {
protected:
    CollisionGate() { ConfigureRemoteVehicleLayers(Ghost_, Solid_); }

    struct Car {
        support::TestCar model;
        QrxRemoteColliderController& gate;
    };

    // Initialize alone already makes a remote car a ghost with a kinematic body; the first test
    // checks both before a pass has run.
    std::unique_ptr<Car> Spawn(Vec3 at, bool remote = true) {
        support::TestCar model({at});
        auto& gate = model.object.Add<QrxRemoteColliderController>();
        gate.Initialize(&model.body, config, remote);
        return std::make_unique<Car>(Car{model, gate});
    }

    /// Runs the gate's passes at its interval for so many seconds.
    void Passes(double seconds) {
        // Repeated additions of 0.1 drift: ten of them give 0.9999999999999999, still below 1.0,
        // which would let an eleventh pass run. Taking 1e-9 off the end keeps Passes(1.0) at ten.
        for (double end = now + seconds - 1e-9; now < end;) {
            now += 0.1;
            QrxRemoteColliderController::TickAll(now);
        }
    }

    std::shared_ptr<QrxMultiplayerConfig> config = std::make_shared<QrxMultiplayerConfig>();
    double now = 0;
};

TEST_F(CollisionGate, CarsSpawnedIntoEachOtherStayGhostsUntilTheyHaveStoodApartAWhile) {
    const auto a = Spawn({0, 0, 0});
    const auto b = Spawn({0.5f, 0, 1});
    EXPECT_EQ(a->model.object.Layer(), Ghost_);
    EXPECT_TRUE(a->model.body.IsKinematic());

    Passes(1.0);
    EXPECT_EQ(a->gate.State(), Ghost);
    EXPECT_EQ(b->gate.State(), Ghost);
    EXPECT_EQ(a->gate.ClearanceBlocker(), &b->gate);

    b->model.object.SetPosition({10, 0, 0});
    Passes(0.1);
    EXPECT_EQ(a->gate.State(), Arming);
    EXPECT_EQ(a->gate.ClearanceBlocker(), nullptr);
    // The clear time runs across passes. Six more passes leave the car arming and another two
    // finish the job, so the default duration must fall inside that window.
    Passes(0.6);
    EXPECT_EQ(a->gate.State(), Arming);
    Passes(0.2);
    for (const Car* car : {a.get(), b.get()}) {
        EXPECT_EQ(car->gate.State(), Solid);
        EXPECT_EQ(car->model.object.Layer(), Solid_);
        EXPECT_EQ(car->model.wheels[0]->Owner().Layer(), Solid_);
        EXPECT_FALSE(car->model.body.IsKinematic());
        EXPECT_TRUE(car->model.body.DetectsCollisions());
    }
    EXPECT_TRUE(Physics::IsLayerCollisionIgnored(Ghost_, Solid_));
    EXPECT_FALSE(Physics::IsLayerCollisionIgnored(Solid_, Solid_));
}

TEST_F(CollisionGate, OnlyTouchingBodiesBlock) {
    // 0.6 m apart: within the two 0.5 m margins, but no collider meets the other.
    const auto a = Spawn({0, 0, 0});
    const auto b = Spawn({2.4f, 0, 0});
    Passes(0.1);
    EXPECT_EQ(a->gate.State(), Arming);
    // One bounds calculation for each of the two cars in the latest pass, not one per pair or per
    // collider.
    EXPECT_EQ(QrxRemoteColliderController::LastBoundsCalculationCount(), 2);

    // A ghost that drives into a solid car stays a ghost, and the solid car stays solid.
    Passes(1.0);
    ASSERT_EQ(b->gate.State(), Solid);
    a->gate.ForceGhost();
    // At 2.4 m between centres the gap was 0.6 m, so the cars are 1.8 m wide; at 0.9 m they
    // overlap by half a width.
    a->model.object.SetPosition({1.5f, 0, 0});
    Passes(0.5);
    EXPECT_EQ(b->gate.State(), Solid);
    EXPECT_EQ(a->gate.State(), Ghost);
    EXPECT_EQ(a->gate.ClearanceBlocker(), &b->gate);
}

TEST_F(CollisionGate, WithNoClearDurationACarTurnsSolidInOnePass) {
    // With zero to wait, arming and turning solid must both happen within the same pass.
    config->CollisionClearDuration = 0;
    const auto a = Spawn({0, 0, 0});
    Passes(0.1);
    EXPECT_EQ(a->gate.State(), Solid);
}

TEST_F(CollisionGate, ACarWithoutSimulationLosesItsCollidersAndStartsOverAsAGhost) {
    const auto a = Spawn({0, 0, 0});
    const auto b = Spawn({20, 0, 0});
    Passes(1.0);
    ASSERT_EQ(a->gate.State(), Solid);

    a->gate.SetSimulationEnabled(false);
    EXPECT_EQ(a->gate.State(), Ghost);
    EXPECT_FALSE(a->model.object.Get<BoxCollider>()->Enabled());
    EXPECT_FALSE(a->model.wheels[0]->Enabled());
    EXPECT_TRUE(a->model.body.IsKinematic());
    EXPECT_FALSE(a->model.body.DetectsCollisions());
    Passes(1.0);
    EXPECT_EQ(a->gate.State(), Ghost);
    // Only the other car is still measured; one without simulation is left out of the bounds work.
    EXPECT_EQ(QrxRemoteColliderController::LastBoundsCalculationCount(), 1);

    a->gate.SetSimulationEnabled(true);
    EXPECT_TRUE(a->model.object.Get<BoxCollider>()->Enabled());
    EXPECT_EQ(a->gate.State(), Ghost);
    Passes(0.1);
    EXPECT_EQ(a->gate.State(), Arming);
}

TEST_F(CollisionGate, LeavingTheRoomGivesLocalCarsBackTheirLayersAndBodies) {
    support::TestCar own({{0, 0, 0}});
    // Layer 3 differs from both the ghost and the solid layer, so a restored value cannot be
    // confused with one the gate set.
    own.object.SetLayerRecursively(3);
    own.body.SetKinematic(false);
    auto& gate = own.object.Add<QrxRemoteColliderController>();
    gate.Initialize(&own.body, config, false);
    const auto remote = Spawn({20, 0, 0});
    EXPECT_EQ(own.object.Layer(), Ghost_);
    EXPECT_FALSE(own.body.IsKinematic()) << "a local car's body is its own";

    QrxRemoteColliderController::RestoreNonRemoteParticipants();
    EXPECT_EQ(own.object.Layer(), 3);
    EXPECT_EQ(own.wheels[2]->Owner().Layer(), 3);
    // The component is looked up after frames have run, by which time its removal must have taken
    // effect.
    Frames();
    EXPECT_EQ(own.object.Get<QrxRemoteColliderController>(), nullptr);
    EXPECT_TRUE(remote->gate.IsInitialized());
}

TEST_F(CollisionGate, WithoutItsLayersARemoteCarNeverCollides) {
    config->GhostLayerName = "NoSuchLayer";
    const auto a = Spawn({0, 0, 0});
    // Two seconds would be ample for a lone car to turn solid, so staying a ghost here is due to
    // the missing layer.
    Passes(2.0);
    EXPECT_FALSE(a->gate.LayersValid());
    EXPECT_EQ(a->gate.State(), Ghost);
    EXPECT_TRUE(a->model.body.IsKinematic());
    EXPECT_FALSE(a->model.body.DetectsCollisions());
    EXPECT_EQ(a->model.object.Layer(), Layers::Default);
}

}  // namespace

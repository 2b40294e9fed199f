/*
 * Damages the player's car and checks lamps, panels, wheels, body mesh and tyres, first hurt and
 * then mended. Harm comes from a real crash into the wall, from the spike strip, or from a blow
 * handed straight to the damage code at a chosen point and strength. Repair comes from driving
 * through the station or from calling Correct on the car. State from before the damage is kept in
 * locals, so that a repair can be compared with it.
 */
#include "content/cars/plain_car.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "proving_ground_test.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using LightType = Traxvel_Light::LightType;

class Crashing : public ProvingGround {
protected:
    void HitTheWall(float kmh) {
        // At 50 km/h the car covers these 3 m in about a fifth of a second, which leaves over a
        // second for the crash to play out.
        Put(*car, Places::Wall + Axis::Back * 3.0f, kmh);
        game.Advance(1.5);
    }

    void DriveThroughTheRepairStation() {
        Put(*car, Places::RepairStation + Axis::Back * 12.0f);
        ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return Position().z > Places::RepairStation.z; }));
    }

    /// A blow on the damage scale of 0..10.
    void Strike(Vec3 point, float impulse) {
        // A car that has not been set up for damage yet is set up on its first blow; later blows
        // must add to the damage already there.
        if (!car->damage.carController) car->damage.Initialize(*car);
        car->damage.ProcessOnCollisionWithRay({.point = point}, impulse * 10000.0f);
    }

    static Traxvel_DetachablePart& Panel(const std::string& name) {
        return Named<Traxvel_DetachablePart>("Player Car/" + name);
    }
};

TEST_F(Crashing, AWallAtFiftyBreaksTheLampsAndLoosensThePanelsUntilTheRepairStation) {
    int notices = 0;
    const Subscription listening =
        Car::OnTraxvelPlayerCollision.Subscribe([&](Car&, const Collision&) { ++notices; });
    Traxvel_DetachablePart& bumper = Panel("Front Bumper");
    const Pose fitted = bumper.Owner().LocalPose();
    // The head lamps are switched on first; otherwise finding none lit after the crash would prove
    // nothing.
    game.Press(Key::L);

    HitTheWall(50.0f);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Lit(car->Owner(), LightType::HeadLight), "");
    EXPECT_EQ(Lit(car->Owner(), LightType::BrakeLight), "LR");
    // At 50 km/h the bumper comes loose and hangs askew but stays on the car; the next test needs
    // 90 to tear it off.
    EXPECT_LE(bumper.strength, bumper.loosePoint);
    EXPECT_GT(Angle(bumper.Owner().LocalRotation(), fitted.rotation), 3.0f);
    EXPECT_LT(Panel("Hood").strength, 100.0f);
    // The car meets the wall nose first, so the trunk at the back keeps its full strength.
    EXPECT_EQ(Panel("Trunk").strength, 100.0f);

    DriveThroughTheRepairStation();
    EXPECT_EQ(Lit(car->Owner(), LightType::HeadLight), "LR");
    // The pose must match exactly, so the repair has to put back the stored pose and not just come
    // close.
    EXPECT_EQ(bumper.Owner().LocalPose(), fitted);
    EXPECT_EQ(bumper.strength, 100.0f);
    EXPECT_EQ(Panel("Hood").strength, 100.0f);
    EXPECT_TRUE(car->damage.repaired);
    EXPECT_FALSE(car->damage.repairNow);
}

TEST_F(Crashing, AFallenPanelIsHiddenUnlessARepairHangsItBackFirst) {
    Traxvel_DetachablePart &bumper = Panel("Front Bumper"), &door = Panel("Left Door");
    HitTheWall(90.0f);
    ASSERT_TRUE(bumper.broken);
    EXPECT_EQ(bumper.Owner().Parent(), nullptr);

    car->Correct();
    game.Frames();
    EXPECT_FALSE(bumper.broken);
    door.ProcessOnCollision(20.0f);
    // Six seconds are enough for a fallen panel to be hidden. The door shows that this happens,
    // and the bumper that the repair called off its own hiding.
    game.Advance(6.0);
    EXPECT_TRUE(bumper.Owner().ActiveInHierarchy());
    EXPECT_TRUE(bumper.Owner().IsWithin(car->Owner()));
    EXPECT_FALSE(door.Owner().ActiveSelf());

    // A mended bumper can be torn off again, and the station must also bring back a door that was
    // hidden long before.
    HitTheWall(90.0f);
    EXPECT_TRUE(bumper.broken);
    DriveThroughTheRepairStation();
    EXPECT_TRUE(door.Owner().ActiveInHierarchy());
    EXPECT_LT(Distance(door.Owner().Position(), Position()), 1.5f);
}

TEST_F(Crashing, TwoFullBlowsTearAWheelOffAndARepairPutsItBack) {
    Traxvel_WheelCollider& wheel = *car->FrontLeftTyreCollider;
    const Vec3 home = wheel.Owner().LocalPosition();
    // Counted before the blows, because the wheel that comes off later adds one body to the scene.
    const size_t bodies = Scenes::FindAll<RigidBody>().size();

    // A blow of 0.4 is too weak to count: the car still passes as repaired.
    Strike(wheel.wheelPosition, 0.4f);
    EXPECT_TRUE(car->damage.repaired);
    Strike(wheel.wheelPosition, 20.0f);
    game.Frames();
    EXPECT_NEAR(Distance(wheel.Owner().LocalPosition(), home), 1.0f / 3.0f, 0.01f);
    // The first full blow moved the wheel by a third of a meter, so the second is aimed at where
    // it is now.
    Strike(wheel.Owner().Position(), 10.0f);
    game.Advance(1.0);
    EXPECT_FALSE(wheel.Owner().ActiveSelf());
    EXPECT_TRUE(car->TxESPBroken);
    EXPECT_EQ(Scenes::FindAll<RigidBody>().size(), bodies + 1);

    car->Correct();
    game.Frames();
    EXPECT_TRUE(wheel.wheelModel->ActiveInHierarchy());
    EXPECT_EQ(wheel.Owner().LocalPosition(), home);
    EXPECT_FALSE(car->TxESPBroken);
}

TEST_F(Crashing, DentsEaseInUpToTheLimitOnThisCarAloneAndEaseOutAgain) {
    MeshRenderer& body = Named<MeshRenderer>("Player Car/Body");
    // This is a copy, so it keeps the undented shape while the mesh changes. Dents are measured
    // vertex by vertex at equal indices.
    const std::vector<Vertex> original = body.mesh->Vertices();
    const auto deepestDent = [&](const MeshRenderer& renderer) {
        float deepest = 0.0f;
        for (size_t i = 0; i < original.size(); ++i) {
            deepest = std::max(
                deepest, Distance(renderer.mesh->Vertices()[i].position, original[i].position));
        }
        return deepest;
    };
    Traxvel_Damage& damage = car->damage;
    // Setting up here keeps Strike from doing it, so the mesh list and the mode chosen below stay
    // in force.
    damage.Initialize(*car);
    damage.FetchMeshes({&body});
    damage.meshDeformation = true;
    damage.deformationMode = Traxvel_Damage::DeformationMode::Accurate;

    // Aiming at the vertex nearest to a point 3 m above the car puts the blow on top of the body,
    // right at a vertex.
    Strike(Traxvel_Damage::ProcessNearestVertex(body, Position() + Axis::Up * 3.0f), 10.0f);
    game.Advance(0.1);
    EXPECT_NEAR(deepestDent(body), 0.2f, 0.05f);
    game.Advance(1.1);
    EXPECT_NEAR(deepestDent(body), damage.maximumDamage, 0.01f);
    // The prototype's mesh must not have moved at all, which shows that the dents went into a mesh
    // of this car's own.
    EXPECT_EQ(deepestDent(*Content::PlainCar()->Prototype().Find("Body")->Get<MeshRenderer>()),
              0.0f);

    car->Correct();
    // The dents ease out over time, and repairNow stays set until that is done.
    EXPECT_TRUE(game.AdvanceUntil([&] { return !damage.repairNow; }, 2.0));
    EXPECT_LT(deepestDent(body), 0.002f);
}

TEST_F(Crashing, TheRepairStationInflatesTyresThatTheSpikesFlattened) {
    const auto flatTyres = [&] {
        return std::ranges::count_if(car->AllWheelColliders(),
                                     [](const auto& wheel) { return wheel->txDeflated; });
    };
    // At 30 km/h the car rolls about 8 m a second, so two seconds carry both axles over the strip.
    Put(*car, Places::SpikeStrip + Axis::Back * 5.0f, 30.0f);
    game.Advance(2.0);
    EXPECT_EQ(flatTyres(), 4);
    DriveThroughTheRepairStation();
    EXPECT_EQ(flatTyres(), 0);
}

}  // namespace
}  // namespace Tarmavion

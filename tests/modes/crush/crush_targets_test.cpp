/*
 * Checks the things a car can hit: structures, planks and mannequins, and the burst of dust and
 * chips that goes with a hit. Targets are built from kinematic parts on an inactive root, gather
 * those parts, are activated and then enter their colliders in a shared map. The parts stay
 * triggers and do not move until Impact() releases them. The car only lends its speed and
 * position, since it has no contacts of its own.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/crush/crush_ragdoll.h"
#include "modes/crush/crush_wood_plank.h"
#include "support/test_car.h"

#include "crush_ground_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class CrushTargets : public CrushGroundTest {
protected:
    // Kinematic, so a part hangs where it is put until something releases it. The position is
    // relative to the parent.
    static RigidBody& Part(Object& parent, Vec3 position, Vec3 size, float mass = 20) {
        Object& part = parent.AddChild("Part", position);
        part.Add<BoxCollider>(size);
        RigidBody& body = part.Add<RigidBody>(mass);
        body.SetKinematic(true);
        return body;
    }

    /// A car going at `speed` along +z that touches nothing itself.
    static RigidBody& Car(float speed) {
        RigidBody& car = Object::Create("Car").Add<RigidBody>(1500.0f);
        car.SetUseGravity(false);
        car.SetDetectCollisions(false);
        car.Owner().Add<BoxCollider>(Vec3(1.8f, 1.1f, 4.4f));
        car.SetVelocity({0, 0, speed});
        return car;
    }

    // Filled by RegisterColliders(): leads from each part's collider to the target it belongs to.
    CrushTargetMap targets;
};

TEST_F(CrushTargets, AStructureStandsStillUntilHitThenCountsItsScatteredPieces) {
    Object& wall = Object::Create("Wall");
    wall.SetActive(false);  // as a level's copy is made, so that its parts are known at creation
    wall.SetPosition({0, 0, 10});
    for (int i = 0; i < 4; ++i) Part(wall, {i - 1.5f, 0.5f, 0}, Vec3(0.9f));
    Part(wall, {20, 0.5f, 0}, Vec3(0.9f));  // far off, it barely shifts
    CrushBreakable& structure = wall.Add<CrushBreakable>();
    // The full measure when all parts are scattered: four of five below give 4 / 5 × 50 = 40.
    structure.destructionWeight = 50;
    structure.CollectPhysicsParts();
    wall.SetActive(true);
    structure.RegisterColliders(targets);
    // Time for the parts to fall or drift if they were not held; the destruction must still be 0.
    Frames(20);

    ASSERT_EQ(targets.size(), 5u);
    for (const auto& [collider, target] : targets) {
        EXPECT_EQ(target, &structure);
        EXPECT_TRUE(collider->IsTrigger());
        EXPECT_EQ(collider->Owner().Layer(), CrushDestructionLayer);
    }
    EXPECT_FLOAT_EQ(structure.TotalMass(), 100.0f);
    EXPECT_EQ(structure.MeasureDestruction(), 0.0f);

    RigidBody& car = Car(15);
    Collider& struck = *structure.bodies[1]->Owner().Get<Collider>();
    EXPECT_TRUE(structure.Impact(struck, car));
    // Released by the first hit, the structure takes no second one.
    EXPECT_FALSE(structure.Impact(struck, car));
    EXPECT_FALSE(struck.IsTrigger());
    // This block was not the one struck: a single hit frees the whole structure.
    EXPECT_FALSE(structure.bodies[0]->IsKinematic());
    Frames(60);
    EXPECT_GT(structure.bodies[1]->Position().z, 11);
    EXPECT_FLOAT_EQ(structure.MeasureDestruction(), 40.0f);  // 4 of 5 parts
}

TEST_F(CrushTargets, APlankSplitsOnlyFromAHardHitNearItsMiddle) {
    Object& root = Object::Create("Plank");
    root.SetPosition({0, 0, 5});
    CrushWoodPlank& plank = root.Add<CrushWoodPlank>();
    // The halves are 1.2 m long and centred 0.6 m to either side, so they meet at the plank's
    // middle, which is (0, 0.1, 5) in the world.
    plank.firstHalf = Part(root, {-0.6f, 0.1f, 0}, {1.2f, 0.2f, 0.3f}, 5);
    plank.secondHalf = Part(root, {0.6f, 0.1f, 0}, {1.2f, 0.2f, 0.3f}, 5);
    FixedJoint& joint = plank.firstHalf->Owner().Add<FixedJoint>();
    joint.connectedBody = plank.secondHalf.Get();
    plank.connection = &joint;
    Frames();

    // Right in the middle but a little too weak, then strong enough but 1.5 m away from it. Only a
    // hit that meets both conditions removes the joint.
    plank.TrySplit({0, 0.1f, 5}, Axis::Forward, 7.9f);
    plank.TrySplit({0, 0.1f, 6.5f}, Axis::Forward, 20);
    EXPECT_TRUE(plank.connection);
    plank.TrySplit({0, 0.1f, 5}, Axis::Forward, 8);
    // Empty without a frame in between: the split takes effect within the call.
    EXPECT_FALSE(plank.connection);
}

TEST_F(CrushTargets, AMannequinFallsOnlyOnceStruckAndStaysDown) {
    Object& root = Object::Create("Mannequin");
    root.SetActive(false);
    root.SetPosition({0, 0, 10});
    RigidBody& legs = Part(root, {0, 0.45f, 0}, {0.4f, 0.9f, 0.3f}, 30);
    RigidBody& torso = Part(root, {0, 1.3f, 0}, {0.5f, 0.8f, 0.3f}, 40);
    ConfigurableJoint& hip = torso.Owner().Add<ConfigurableJoint>();
    hip.connectedBody = &legs;
    // 0.4 m below the torso's centre at 1.3 m is 0.9 m, just where the legs end.
    hip.anchor = {0, -0.4f, 0};
    hip.angularXMotion = JointMotion::Limited;
    hip.lowAngularXLimit.limit = -30;
    hip.highAngularXLimit.limit = 60;
    CrushRagdoll& mannequin = root.Add<CrushRagdoll>();
    mannequin.torso = &torso;
    mannequin.CollectPhysicsParts();
    root.SetActive(true);
    mannequin.RegisterColliders(targets);
    Frames(10);
    EXPECT_FALSE(mannequin.IsKnockedDown());
    torso.Owner().SetRotation(AngleAxis(80, Axis::Right));  // leaning, but never hit
    EXPECT_FALSE(mannequin.IsKnockedDown());
    // Stood upright again, so that the lean does not help the fall that is tested next.
    torso.Owner().SetRotation({});

    RigidBody& car = Car(12);
    car.Owner().SetPosition({0, 0.6f, 7.5f});
    mannequin.Impact(*torso.Owner().Get<Collider>(), car);
    // Three seconds at 50 steps each, enough for the body to come down.
    Frames(150);
    EXPECT_TRUE(mannequin.IsKnockedDown());
    // Put upright again and well away: once knocked down, a mannequin stays counted, so the result
    // cannot drop later.
    torso.Owner().SetWorldPose({{0, 1.3f, 20}, {}});
    EXPECT_TRUE(mannequin.IsKnockedDown());
}

TEST_F(CrushTargets, ABurstScalesWithTheHitAndTakesTheCarsSpeed) {
    Object& effectObject = Object::Create("Burst");
    ParticleSystem& dust = effectObject.AddChild("Dust").Add<ParticleSystem>();
    ParticleSystem& chips = effectObject.AddChild("Chips").Add<ParticleSystem>();
    for (ParticleSystem* system : {&dust, &chips}) {
        // No particles of their own and no start speed, so the counts and velocities below come
        // from the burst alone. The limit of 100 is well above both counts.
        system->playOnEnable = system->loop = false;
        system->emissionRate = 0;
        system->startSpeed = 0;
        system->maxParticles = 100;
    }
    CrushDestructionEffect& effect = effectObject.Add<CrushDestructionEffect>();
    effect.dust = &dust;
    effect.chips = &chips;
    Frames();

    // A hit at ground level by a car doing 60 m/s. Dust takes 0.6 of that speed, 36 m/s, and chips
    // 0.7, 42 m/s. They are read before a frame passes, as they were emitted.
    effect.Play({3, 0, 4}, Axis::Forward, 3, {0, 0, 60});
    EXPECT_EQ(dust.ParticleCount(), 22);
    EXPECT_EQ(chips.ParticleCount(), 13);
    EXPECT_NEAR(dust.Particles()[0].velocity.z, 36.0f, 1e-3f);
    EXPECT_NEAR(chips.Particles()[0].velocity.z, 42.0f, 1e-3f);
    // The hit lies at height 0, but the burst is lifted off the ground.
    EXPECT_NEAR(effectObject.Position().y, 0.25f, 1e-5f);
    // The hit's direction is level, yet the burst points upwards: y above 0.4 and z above 0.8
    // allow roughly 24 to 37 degrees.
    const Vec3 aim = effectObject.Rotation() * Axis::Forward;
    EXPECT_GT(aim.y, 0.4f);
    EXPECT_GT(aim.z, 0.8f);

    // Disabling clears the particles already in the air as well as stopping new ones.
    effect.SetEnabled(false);
    EXPECT_EQ(dust.ParticleCount(), 0);
    EXPECT_FALSE(chips.IsEmitting());
}

}  // namespace
}  // namespace Tarmavion

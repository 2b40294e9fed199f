/*
 * Plays a small course through the level's own calls, without driving a car. The finish, ramps and
 * rings are given the positions before and after a step, and decide from that pair whether
 * something was crossed, in which direction and how far from the middle. Hits are handed over as a
 * collider and a car; what they release is then measured and, with the rings, turned into a
 * rating.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_air_ring.h"
#include "modes/crush/crush_boost_ramp.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_layer.h"
#include "modes/crush/crush_level.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// A course along +z: a ramp at 20 m, a ring at 30 m, the finish at 60 m and a crate beside it.
class CrushLevelTest : public support::WorldTest {
protected:
    CrushLevelTest() : course(Object::Create("Course")) {
        // Step and frame are equally long, so each frame is one physics step.
        Time::SetStep(0.02f);
        frameSeconds = 0.02f;
        AddCrushLayer();
        // Inactive while it is put together, so that the level wakes up with its lists filled.
        course.SetActive(false);
        level = &course.Add<CrushLevel>();
        level->finishLine = course.AddChild("Finish", {0, 0, 60});
        level->spawn = course.AddChild("Spawn", {0, 0, 2});
        level->boostRamps.emplace_back(course.AddChild("Ramp", {0, 0, 20}).Add<CrushBoostRamp>());
        level->airRings.emplace_back(course.AddChild("Ring", {0, 3, 30}).Add<CrushAirRing>());
        Object& crate = course.AddChild("Crate", {6, 0.5f, 40});
        crate.Add<BoxCollider>();
        crate.Add<RigidBody>(50.0f).SetKinematic(true);
        structure = &crate.Add<CrushBreakable>();
        // Has to come after the crate's collider and body are added, since it gathers what is
        // there.
        structure->CollectPhysicsParts();
        level->structures.emplace_back(*structure);
        course.SetActive(true);

        // With neither weight nor contacts, the car's speed changes only through the level.
        car.SetUseGravity(false);
        car.SetDetectCollisions(false);
    }

    Object& course;
    CrushLevel* level = nullptr;
    CrushBreakable* structure = nullptr;
    RigidBody& car = Object::Create("Car").Add<RigidBody>(1500.0f);
};

TEST_F(CrushLevelTest, OnlyTheFirstForwardCrossingWithinTheLineFinishes) {
    // Backwards over the line, then forward but 5.1 m from its middle: neither counts, and the
    // time stays infinite. A pass at 4.9 m does, and the later one at 4.0 s does not replace it.
    level->TrackFinish({0, 0, 61}, {0, 0, 59}, 1.0);
    level->TrackFinish({5.1f, 0, 59}, {5.1f, 0, 61}, 2.0);
    EXPECT_TRUE(std::isinf(level->FinishCrossedAt()));
    level->TrackFinish({4.9f, 0, 59}, {4.9f, 0, 61}, 3.0);
    level->TrackFinish({0, 0, 59}, {0, 0, 61}, 4.0);
    EXPECT_EQ(level->FinishCrossedAt(), 3.0);
}

TEST_F(CrushLevelTest, ARampLaunchesAFastCarAndARingCountsOnce) {
    // Neither a pass that is too slow nor one 2.1 m off the middle launches the car, and neither
    // uses up the ramp for the good pass that follows.
    car.SetVelocity({0, 0, 2.9f});
    EXPECT_FALSE(level->TrackStunts(car, {0, 0.5f, 19.9f}, {0, 0.5f, 20.1f}));
    car.SetVelocity({0, 0, 20});
    EXPECT_FALSE(level->TrackStunts(car, {2.1f, 0.5f, 19.9f}, {2.1f, 0.5f, 20.1f}));
    EXPECT_TRUE(level->TrackStunts(car, {0, 0.5f, 19.9f}, {0, 0.5f, 20.1f}));
    Frames();
    EXPECT_NEAR(car.Velocity().z, 26.0f, 0.01f);
    EXPECT_NEAR(car.Velocity().y, 6.2f, 0.01f);

    level->TrackStunts(car, {1.5f, 3, 29.9f}, {1.5f, 3, 30.1f});  // just wide of the rim
    level->TrackStunts(car, {0, 3, 30.1f}, {0, 3, 29.9f});        // backwards
    EXPECT_EQ(level->RingsCleared(), 0);
    // 1 m aside and 0.5 m up is about 1.12 m from the ring's middle, inside the rim. The pass
    // after it goes through the very centre and still adds nothing.
    level->TrackStunts(car, {1, 3.5f, 29.9f}, {1, 3.5f, 30.1f});
    level->TrackStunts(car, {0, 3, 29.9f}, {0, 3, 30.1f});
    EXPECT_EQ(level->RingsCleared(), 1);
}

TEST_F(CrushLevelTest, AHitReleasesTheTargetOnceAndTheRatingFollows) {
    Collider& crate = *structure->Owner().Get<Collider>();
    EXPECT_EQ(level->FindTarget(&crate), structure);
    EXPECT_EQ(level->FindTarget(nullptr), nullptr);
    EXPECT_TRUE(crate.IsTrigger());
    car.SetVelocity({0, 0, 15});
    // Behind the crate as seen along the course, 3 m short of it, so the hit drives it forward.
    car.Owner().SetPosition({6, 0.5f, 37});
    EXPECT_FLOAT_EQ(level->HandleImpact(crate, car), 50.0f);
    // The structure is already released, so a further hit on the same collider yields nothing.
    EXPECT_EQ(level->HandleImpact(crate, car), 0.0f);
    Frames(30);

    // Starts from values that are no valid result, so Measure() has to write both. Without
    // mannequins in the level, the number knocked down is 0.
    int destruction = -1, down = -1;
    level->Measure(destruction, down);
    EXPECT_EQ(destruction, 100);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(level->PerformanceRating(destruction, down), 1);  // (100 + 0 rings) / 2
    // The course has one ring, so clearing it counts in full: (100 + 100) / 2 = 100, which earns
    // the third star.
    level->TrackStunts(car, {0, 3, 29.9f}, {0, 3, 30.1f});
    EXPECT_EQ(level->PerformanceRating(destruction, down), 3);
}

}  // namespace
}  // namespace Tarmavion

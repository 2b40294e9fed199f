/*
 * Walks a capsule over steps, slopes, walls and triggers and checks where it ends up. Walk turns a
 * speed into fixed steps of 0.02 s, each a Move followed by a frame.
 */
#include "engine/physics/character_capsule.h"

#include "physics_test.h"

namespace engine {
namespace {

class Character : public PhysicsTest {
protected:
    Character() { Ground(); }

    void Walk(Vec3 velocity, float seconds) {
        for (int i = 0; i < seconds / 0.02f; ++i) {
            // The constant 2 m/s downwards keeps the capsule pressed to the ground, without which
            // it would not follow it or count as grounded.
            capsule.Move((velocity + Vec3(0, -2, 0)) * 0.02f);
            Frames();
        }
    }

    Object& walker = At({});
    CharacterCapsule& capsule = walker.Add<CharacterCapsule>();
};

TEST_F(Character, ClimbsLowStepsAndGentleSlopesOnly) {
    struct Case {
        float height, slope;
        bool climbs;
    };
    float lane = 0;
    // The step limit thus lies between 0.28 and 0.35 m, and the slope limit between 40 and 52
    // degrees.
    for (const Case& c : {Case{0.15f, 0, true}, Case{0.28f, 0, true}, Case{0.35f, 0, false},
                          Case{0.6f, 0, false}, Case{0, 40, true}, Case{0, 52, false}}) {
        for (float speed : {1.0f, 6.0f}) {
            SCOPED_TRACE(fmt::format("{} m, {} degrees, {} m/s", c.height, c.slope, speed));
            // Lanes are 10 m apart and the boxes 4 m wide, so earlier obstacles stay out of the
            // way.
            lane += 10;
            // The collider's offset puts the front top edge at the object's position, so the slope
            // turns about that edge at z = 2. Positive pitch points down, hence the minus.
            At({lane, c.height, 2}, Euler(-c.slope, 0, 0))
                .Add<BoxCollider>(Vec3(4, 1, 20), Vec3(0, -0.5f, 10));
            walker.SetPosition({lane, 0, 0});
            // Covers 7 m at either speed, enough to get past z = 4 if the obstacle is climbed.
            Walk({0, 0, speed}, 7 / speed);
            EXPECT_EQ(walker.Position().z > 4, c.climbs);
            EXPECT_EQ(walker.Position().y > 0.1f, c.climbs);
            EXPECT_TRUE(capsule.IsGrounded());
        }
    }
}

TEST_F(Character, KeepsItsSpeedOverSeamsAndSlidesAlongWalls) {
    Walk({3, 0, 3}, 2);
    EXPECT_THAT(walker.Position(), IsNear(Vec3(6, capsule.skinWidth, 6), 0.07f));
    Block({8, 1, 0}, {1, 2, 100});
    Walk({3, 0, 3}, 2);
    // The wall's face is at x = 7.5, and the capsule's centre stops 0.32 m short of it. The
    // forward part of the speed is kept in full: 6 + 3 * 2 = 12.
    EXPECT_THAT(walker.Position(), IsNear(Vec3(7.18f, capsule.skinWidth, 12), 0.15f));
    EXPECT_THAT(capsule.Velocity(), IsNear(Vec3(0, 0, 3), 0.06f));
}

TEST_F(Character, FitsUnderABeamOnlyWhenCrouchedAndSetsOffTriggers) {
    // The beam's underside is at 1.5 m and its front at z = 2.5, where the standing capsule is
    // stopped.
    Block({0, 2, 3}, {4, 1, 1});
    Collider& zone = Block({0, 2, 6}, {4, 3, 1});
    zone.SetTrigger(true);
    Witness& witness = zone.Owner().Add<Witness>();
    Walk({0, 0, 3}, 2);
    EXPECT_LT(walker.Position().z, 2.5f);

    capsule.SetHeight(1.35f);
    // Half the new height, so the feet stay on the ground while the top comes down.
    capsule.SetCenter({0, 0.675f, 0});
    // Makes 13 steps, about 0.78 m, which leaves the capsule beneath the beam for the upward move.
    Walk({0, 0, 3}, 0.25f);
    EXPECT_TRUE(capsule.Move({0, 1, 0}).above);
    EXPECT_FALSE(capsule.IsGrounded());
    // Walks out from under the beam and right through the zone, which must begin and end once
    // each.
    Walk({0, 0, 3}, 2);
    EXPECT_EQ(witness.begins, 1);
    EXPECT_EQ(witness.ends, 1);
}

}  // namespace
}  // namespace engine

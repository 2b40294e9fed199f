/*
 * Checks raycasts, shape casts, overlaps, penetration and terrain lookups against distances that
 * can be worked out by hand. Most tests place colliders and query them at once, without advancing
 * the world, so a query has to see poses, layers and switches as they are at that moment. The test
 * about gaining and losing a body does run frames, because there the colliders have to fall and
 * move about. Several checks sit just on either side of a boundary, to show that shapes carry no
 * hidden margin.
 */
#include "engine/physics/terrain_collider.h"
#include "physics_test.h"

namespace engine {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, CastsMeetEveryShapeAtItsExactSurface) {
    // An upside-down pyramid: its flat face is at y = 1 and its tip points down.
    const auto pyramid = std::make_shared<CollisionMesh>(
        std::vector<Vec3>{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {0, -1, 0}});
    Object& scaled = At({40, 0, 0});
    scaled.SetLocalScale({1, 4, 1});
    // The shapes are sized so that the highest point of each is at y = 1. For the scaled box the
    // offset becomes -0.25 * 4 = -1 and the half height 2, so its top is at -1 + 2 = 1.
    const Collider* colliders[] = {
        &Block({0, 0, 0}, Vec3(2), Euler(0, 30, 0)),
        &At({10, 0, 0}).Add<SphereCollider>(1.0f),
        &At({20, 0, 0}).Add<CapsuleCollider>(1.0f, 5.0f, Vec3(), CapsuleAxis::Z),
        &At({30, 0, 0}).Add<MeshCollider>(pyramid, true),
        &scaled.Add<BoxCollider>(Vec3(1), Vec3(0, -0.25f, 0)),
        &At({50, 1, 0}).Add<MeshCollider>(support::GridMesh(4, 2)),
    };
    for (const Collider* collider : colliders) {
        SCOPED_TRACE(collider->KindName());
        const Vec3 top = Flat(collider->Owner().Position()) + Axis::Up, from = top + Vec3(0, 4, 0);
        // The start is 4 above the surface. A sphere of radius 0.25 travels 4 - 0.25 = 3.75, and
        // the capsule, whose lower centre is 1 below the start, travels 4 - 1 - 0.5 = 2.5.
        const std::pair<std::optional<RaycastHit>, float> casts[] = {
            {Physics::Raycast(from, Axis::Down), 4},
            {Physics::SphereCast(from, 0.25f, Axis::Down, 10), 3.75f},
            {Physics::CapsuleCast({from, from - Axis::Up, 0.5f}, Axis::Down, 10), 2.5f},
        };
        for (const auto& [hit, distance] : casts) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, collider);
            EXPECT_NEAR(hit->distance, distance, 1e-4f);
            EXPECT_THAT(hit->point, IsNear(top, 1e-3f));
            EXPECT_THAT(hit->normal, IsNear(Axis::Up, 1e-3f));
        }
        // The line ends 1 mm above the surface, so even a small skin around the shape would make
        // it hit.
        EXPECT_FALSE(Physics::Linecast(from, top + Vec3(0, 0.001f, 0)));
        EXPECT_FALSE(Physics::Raycast(top - Vec3(0, 0.5f, 0), Axis::Down)) << "from inside";
        EXPECT_THAT(collider->ClosestPoint(from), IsNear(top, 1e-4f));
    }
}

TEST_F(Queries, ManyHitsComeNearestFirstAndObeyTheFilter) {
    Collider* row[4];
    // Created out of order, so that creation order cannot pass for order by distance. The boxes
    // stand at z = 5, 10, 15 and 20.
    for (int i : {2, 0, 3, 1}) row[i] = &Block({0, 0, 5.0f * (i + 1)}, Vec3(1));
    row[0]->SetTrigger(true);
    row[1]->Owner().SetLayer(Layers::IgnoreRaycast);
    const auto found = [](QueryFilter filter) {
        // Room for three hits while four boxes can match: with Layers::All the farthest must be
        // the one left out.
        std::array<RaycastHit, 3> hits;
        std::vector<Collider*> colliders;
        const int count = Physics::RaycastAll({}, Axis::Forward, 100, hits, filter);
        for (int i = 0; i < count; ++i) colliders.push_back(hits[i].collider);
        return colliders;
    };
    EXPECT_THAT(found({Layers::All}), testing::ElementsAre(row[0], row[1], row[2]));
    EXPECT_THAT(found({.triggers = Triggers::Ignore}), testing::ElementsAre(row[2], row[3]));

    // No frame runs between these changes and the next query, so they have to take effect at once.
    // The box moved to z = 2 now comes first.
    row[0]->Owner().SetActive(false);
    row[3]->Owner().SetPosition({0, 0, 2});
    EXPECT_THAT(found({}), testing::ElementsAre(row[3], row[2]));
}

// Scenery and moving bodies are filed apart, so a collider that gains or loses its body moves
// between the two; queries must find it wherever it is, and a crowd moving about must not lose any.
TEST_F(Queries, CollidersAreFoundAfterTheyGainOrLoseABodyAndAfterLongDrives) {
    Ground();
    Collider& block = Block({0, 3, 0}, Vec3(1));
    const auto hitAt = [](Vec3 from) {
        const std::optional<RaycastHit> hit = Physics::Raycast(from, Axis::Down, 10);
        return hit ? hit->collider : nullptr;
    };
    ASSERT_EQ(hitAt({0, 6, 0}), &block);

    RigidBody& body = block.Owner().Add<RigidBody>(10.0f);
    Advance(2.0);
    EXPECT_NEAR(block.Owner().Position().y, 0.5f, 0.05f) << "it fell as a body";
    EXPECT_EQ(hitAt({0, 6, 0}), &block);
    // Once the body is gone the collider must be filed as scenery, be found at its new place and
    // no longer at the old one.
    body.Destroy();
    Frames();
    block.Owner().SetPosition({5, 0.5f, 0});
    Frames();
    EXPECT_EQ(hitAt({5, 6, 0}), &block) << "as scenery again";
    EXPECT_NE(hitAt({0, 6, 0}), &block);

    std::vector<RigidBody*> crates;
    // The integer division makes rows of eight, 3 m apart.
    for (int i = 0; i < 40; ++i)
        crates.push_back(&Crate({i % 8 * 3.0f, 0.5f, 10.0f + i / 8 * 3.0f}));
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < crates.size(); ++i) {
            // As 7 and 60 share no factor, the 40 crates get different x values in any one round,
            // at least 2 m apart, so they never overlap. For i = 1 and round = 1, x is 20 * 2 - 60
            // = -20.
            crates[i]->Owner().SetPosition(
                {static_cast<float>((i * 7 + round * 13) % 60) * 2 - 60, 0.5f, 20.0f + round});
        }
        Frames();
    }
    for (const RigidBody* crate : crates) {
        const Vec3 top = crate->Owner().Position() + Vec3(0, 3, 0);
        const Collider* hit = hitAt(top);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), &crate->Owner());
    }
    EXPECT_EQ(hitAt({5, 6, 0}), &block);
}

TEST_F(Queries, OverlapsHaveNoMarginAndLookAtTriangles) {
    std::array<Collider*, 4> found;
    Collider& ground = Ground();
    const auto standing = [](float clearance) {
        // The lower end of the capsule is at y = clearance, so a negative value dips it into the
        // ground by that much.
        return Capsule{{0, 0.35f + clearance, 0}, {0, 1.5f, 0}, 0.35f};
    };
    EXPECT_EQ(Physics::OverlapCapsule(standing(0.001f), found), 0);
    EXPECT_EQ(Physics::OverlapCapsule(standing(-0.001f), found), 1) << "one for all its triangles";

    ground.Owner().SetRotation(Euler(0, 0, 45));
    // The middle value is a half height. The distance from the centre to the tilted plane is 0.72
    // * cos 45° = 0.509, just clear of 0.5, while 0.70 gives 0.495 and touches. A test against
    // bounding boxes alone would report both.
    EXPECT_EQ(Physics::OverlapBox({0, 0.72f, 0}, {3, 0.5f, 3}, Euler(0, 0, 45), found), 0);
    EXPECT_EQ(Physics::OverlapBox({0, 0.70f, 0}, {3, 0.5f, 3}, Euler(0, 0, 45), found), 1);

    Block({0, 100, 0}, Vec3(2));
    // The nearest corner is (1, 101, 1), at a distance of √3 ≈ 1.732, which lies between the two
    // radii.
    EXPECT_EQ(Physics::OverlapSphere({2, 102, 2}, 1.73f, found), 0);
    EXPECT_EQ(Physics::OverlapSphere({2, 102, 2}, 1.74f, found), 1);
    // A sphere wholly inside the box touches no face, yet must count as an overlap.
    EXPECT_EQ(Physics::OverlapSphere({0, 100, 0}, 0.1f, found), 1);
}

TEST_F(Queries, PenetrationTakesThePosesItIsGiven) {
    Collider &a = Block({50, 0, 0}, Vec3(2)), &b = Block({-50, 0, 0}, Vec3(2));
    b.SetEnabled(false);
    // Only the given poses count, not where the colliders stand, and b is even switched off. The
    // overlap is 2 - 1.7 = 0.3 along z and 1.8 along x, so z is the shortest way out.
    const auto overlap = Physics::ComputePenetration(a, {{0.2f, 0, 1.7f}}, b, {});
    ASSERT_TRUE(overlap);
    EXPECT_THAT(overlap->direction, IsNear(Axis::Forward, 1e-4f));
    EXPECT_NEAR(overlap->depth, 0.3f, 1e-4f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {{0, 0, 2.001f}}, b, {}));
    // With both boxes at one place each axis is equally short, so only the depth is checked.
    EXPECT_NEAR(Physics::ComputePenetration(a, {}, b, {})->depth, 2, 1e-4f);

    // The direction moves the first collider out of the second. With the ground first, it points
    // down.
    const auto lifted = Physics::ComputePenetration(Ground(), {}, a, {{0, 0.9f, 0}});
    ASSERT_TRUE(lifted);
    EXPECT_THAT(lifted->direction, IsNear(Axis::Down, 1e-4f));
}

TEST_F(Queries, FlushFacesGiveTheTrueDepthAnywhereInTheCity) {
    const Collider &a = Block({}, {2, 1, 4}), &b = Block({}, {2, 1, 4});
    const Collider& slab = Block({}, {900, 1, 900});
    const Collider& sheet = At({}).Add<MeshCollider>(support::GridMesh(900, 1));
    for (int i = 0; i < 3000; ++i) {
        // One pose in three is turned by i degrees; the others stay aligned with the axes, where
        // edges and faces coincide exactly.
        const Pose place{{Rng().Range(-300.0f, 300.0f), 0, Rng().Range(-300.0f, 300.0f)},
                         Euler(0, i % 3 ? 0 : i, 0)};
        // Evaluated from left to right as ((i % 5) * i) % 7, which gives 0 to 6 sixteenths. For i
        // = 3 that is 9 % 7 = 2, a depth of 0.125.
        const float depth = i % 5 * i % 7 * 0.0625f;
        // On odd i the lower box is shifted by 1 along its length; on even i the two footprints
        // match exactly.
        const Vec3 along = place.rotation * Vec3(0, 0, i % 2);
        for (const auto& [other, pose] :
             {std::pair(&b, Pose{place.position + along - Vec3(0, 0.5f, 0), place.rotation}),
              std::pair(&slab, Pose{{0, -0.5f, 0}}), std::pair(&sheet, Pose{})}) {
            const auto overlap = Physics::ComputePenetration(
                a, {place.position + Vec3(0, 0.5f - depth, 0), place.rotation}, *other, pose);
            // At depth 0 the faces only touch, so no result and a result of depth 0 are both
            // accepted.
            ASSERT_NEAR(overlap ? overlap->depth : 0, depth, 1e-3f) << i;
            ASSERT_THAT(overlap ? overlap->direction : Axis::Up, IsNear(Axis::Up, 1e-3f)) << i;
        }
    }
}

TEST_F(Queries, TerrainRowsRunAlongZ) {
    const auto data = std::make_shared<TerrainData>(TerrainData{.size = {10, 4, 20},
                                                                .heightRows = 2,
                                                                .heightColumns = 3,
                                                                .heights = {0, 0, 0, 1, 1, 1},
                                                                .alphamapWidth = 2,
                                                                .alphamapHeight = 1,
                                                                .layerCount = 2,
                                                                .weights = {1, 0, 0.25f, 0.75f}});
    At({100, 0, 100}).Add<TerrainCollider>(data);
    // The second row is at full height, 4. At local z = 15 of 20 the surface is 0.75 of the way
    // up, so y = 3. The next ray is at local x = 11, beyond the width of 10.
    EXPECT_NEAR(Physics::Raycast({107, 9, 115}, Axis::Down)->point.y, 3, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({111, 9, 115}, Axis::Down));
    EXPECT_EQ(data->Weight(0, 1, 1), 0.75f);
    // The weight map has a single row, so row 1 lies outside it and yields 0.
    EXPECT_EQ(data->Weight(1, 0, 0), 0);
}

}  // namespace
}  // namespace engine

/*
 * Bakes a navigation mesh from colliders and lets an agent steer an object across it. The surface
 * gathers the scenery it sits on, and the agent only advises: DesiredVelocity gives the way, and
 * Travel moves the walker along it step by step. FinishBake has to run before a destination is
 * accepted.
 */
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "support/test_car.h"
#include "support/world_test.h"

namespace engine {
namespace {

/// A yard of several tiles, with a wall across it from x = -100 to x = 40.
class Navigation : public support::WorldTest {
protected:
    Navigation() {
        scenery.Add<MeshCollider>(support::GridMesh(200, 4));
        scenery.AddChild("Wall", {-30, 2, 0}).Add<BoxCollider>(Vec3(140, 4, 2));
        walker.SetPosition({0, 0, -30});
    }

    /// Follows the agent's advice and returns how far that led.
    float Travel() {
        float distance = 0;
        // Advances 8 cm at a time until the agent asks for no more speed. The 400 m limit ends the
        // loop if it never arrives.
        for (; distance < 400 && agent.DesiredVelocity() != Vec3(0); distance += 0.08f) {
            walker.SetPosition(walker.Position() + Normalized(agent.DesiredVelocity()) * 0.08f);
            const Vec3 at = walker.Position();
            // The wall reaches 1 m either side of z = 0, so this also demands half a metre of
            // clearance from it.
            EXPECT_FALSE(std::abs(at.z) < 1.5f && at.x < 40.5f) << "through the wall";
        }
        return distance;
    }

    // Members are built in this order: the surface needs the scenery, and the agent needs the
    // walker.
    Object& scenery = Object::Create("Scenery");
    NavigationSurface& surface = scenery.Add<NavigationSurface>();
    Object& walker = Object::Create("Walker");
    NavigationAgent& agent = walker.Add<NavigationAgent>();
};

TEST_F(Navigation, LeadsAroundSceneryButIgnoresBodiesAndTriggers) {
    // This box and the zone each fill the gap from x = 40 to 100. If the bake counted either of
    // them, there would be no way round.
    Object& parked = scenery.AddChild("Parked", {70, 2, 0});
    parked.Add<BoxCollider>(Vec3(60, 4, 2));
    parked.Add<RigidBody>();
    scenery.AddChild("Zone", {70, 2, 0}).Add<BoxCollider>(Vec3(60, 4, 2)).SetTrigger(true);
    EXPECT_FALSE(agent.SetDestination({0, 0, 30})) << "there is no mesh yet";
    surface.FinishBake();

    ASSERT_TRUE(agent.SetDestination({0, 0, 30}));
    EXPECT_NEAR(Length(agent.DesiredVelocity()), agent.speed, 1e-4f);
    // The straight line is 60 m. Round the wall's end at x = 40 it is about 101 m, and keeping
    // clear of the corners adds a few more.
    EXPECT_NEAR(Travel(), 108, 6);
    EXPECT_LT(Distance(walker.Position(), Vec3(0, 0, 30)), 0.1f);

    ASSERT_TRUE(agent.SetDestination({-90, 0, 90}));
    EXPECT_NEAR(Travel(), std::hypot(90, 60), 0.2f) << "straight over open ground";
}

TEST_F(Navigation, AnUnreachableGoalLeadsAsNearAsCanBe) {
    // Spans x = 39 to 101, overlapping the wall's end and the yard's edge, so no gap is left.
    scenery.AddChild("Gate", {70, 2, 0}).Add<BoxCollider>(Vec3(62, 4, 2));
    surface.FinishBake();
    // A goal that cannot be reached is still accepted, and the path ends at the nearest point on
    // this side.
    ASSERT_TRUE(agent.SetDestination({0, 0, 30}));
    Travel();
    EXPECT_NEAR(walker.Position().z, -3, 1);
}

TEST_F(Navigation, MovesStayOnTheMeshAndOffItTheDestinationIsKept) {
    surface.FinishBake();
    walker.SetPosition({0, 0, -5});
    // The full move would end at z = -1, on the wall's face. It stops at the edge of the mesh near
    // -3 but keeps its 2 m sideways.
    agent.Move({2, 0, 4});
    EXPECT_NEAR(walker.Position().z, -3, 0.6f);
    EXPECT_NEAR(walker.Position().x, 2, 0.1f);

    ASSERT_TRUE(agent.SetDestination({0, 0, -50}));
    walker.SetPosition({300, 0, -50});
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({}));
    // The refused call did not replace the earlier destination, so from x = 300 the agent still
    // points back towards the yard.
    EXPECT_LT(agent.DesiredVelocity().x, 0);
}

TEST_F(Navigation, TheSurfaceMayGoWhileItBakes) {
    Frames();
    // No FinishBake came before this, so the bake may still be under way when its surface goes.
    scenery.Destroy();
    Frames();
    EXPECT_FALSE(agent.IsOnMesh());
}

}  // namespace
}  // namespace engine

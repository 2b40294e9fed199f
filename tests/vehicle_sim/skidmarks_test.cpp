/*
 * Lays marks along z and reads the result back from the rendered mesh. Mark passes on the index
 * the previous call returned, which is how a strip continues, and Drawn runs Frames before it
 * looks at the mesh.
 */
#include "vehicle_sim/wheel/skidmarks.h"

#include "engine/render/mesh_renderer.h"
#include "support/world_test.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class Skidmarks : public support::WorldTest {
protected:
    void Mark(float z) { last = marks.AttachSkidMark({5.0f, 0.0f, z}, Axis::Up, 2.0f, 0.3f, last); }
    const Mesh& Drawn() {
        Frames();
        return *marks.Owner().Get<MeshRenderer>()->mesh;
    }
    std::size_t Quads() { return Drawn().TriangleCount() / 2; }

    Traxvel_Skidmarks& marks =
        Object::Create("Marks").AddWith<Traxvel_Skidmarks>([](auto& it) { it.maxMarks = 8; });
    int last = Traxvel_Skidmarks::NoMark;
};

TEST_F(Skidmarks, JoinPointsThatAreNeitherTooNearNorTooFar) {
    Mark(1.0f);
    Mark(1.3f);
    EXPECT_EQ(Quads(), 0u);
    Mark(1.5f);
    EXPECT_EQ(Quads(), 1u);
    // The mark at 1.3 left no point, so the quad runs from 1.0 to 1.5, which gives the length of
    // 0.5.
    EXPECT_LT(Distance(Drawn().LocalBounds().Size(), Vec3(0.3f, 0.0f, 0.5f)), 1e-4f);
    Mark(3.0f);
    EXPECT_EQ(Quads(), 1u);
}

TEST_F(Skidmarks, TheOldestMakeWayAndACleanInMidSkidBeginsANewStrip) {
    for (int i = 1; i <= 20; ++i) Mark(0.5f * i);
    // The points from 7.0 to 10.0 remain: seven points, six quads, with maxMarks at 8.
    EXPECT_EQ(Quads(), 6u);
    EXPECT_FLOAT_EQ(Drawn().LocalBounds().Min().z, 7.0f);

    marks.Clean();
    // last still holds the index from before Clean.
    Mark(10.5f);
    EXPECT_EQ(Quads(), 0u);
    Mark(11.0f);
    EXPECT_EQ(Quads(), 1u);
}

}  // namespace

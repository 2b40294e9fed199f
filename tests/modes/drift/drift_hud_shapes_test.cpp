/*
 * Measures the meshes that the drift HUD's pill and ring build for a box of known size. Changing a
 * field or the fill and then asking for CurrentMesh gives the new geometry, whose vertex counts,
 * extents and single vertices are compared with hand-worked values. The fixed vertex positions
 * rely on the order in which the contours are written, so reordering them breaks these tests.
 */
#include <algorithm>

#include "engine/ui/box.h"
#include "modes/drift/drift_hud_ring.h"
#include "modes/drift/drift_hud_shape.h"
#include "support/shape_extent.h"
#include "support/world_test.h"

namespace Tarmavion::Drifting {
namespace {

using namespace engine;
using DriftHudShapes = support::WorldTest;

using support::Extent;

TEST_F(DriftHudShapes, AShapeIsAPillThatItsFillShortensButNeverBelowACircle) {
    auto& shape = support::OnBoxOfSize<DriftHudShape>(100, 40);
    // Without a feather there is no fringe, so the mesh ends exactly at the box.
    shape.feather = 0.0f;
    const Rect full = Extent(shape.CurrentMesh());
    EXPECT_NEAR(full.width, 100.0f, 0.01f);
    EXPECT_NEAR(full.height, 40.0f, 0.01f);
    // Centre and 44 contour points, fanned.
    EXPECT_EQ(shape.CurrentMesh().VertexCount(), 45u);
    EXPECT_EQ(shape.CurrentMesh().indices.size(), 44u * 3u);

    // A tenth of the width would be 10, but the pill stops at its height of 40. The left edge
    // stays put.
    shape.SetFill(0.1f);
    EXPECT_NEAR(Extent(shape.CurrentMesh()).width, 40.0f, 0.01f);
    EXPECT_NEAR(Extent(shape.CurrentMesh()).x, full.x, 0.01f);

    shape.SetFill(1.7f);
    EXPECT_EQ(shape.Fill(), 1.0f);
    // This call settles the mesh after the clamped fill, so the version read next changes only if
    // setting the same fill again causes a rebuild.
    shape.CurrentMesh();
    const auto version = shape.MeshVersion();
    shape.SetFill(1.0f);
    shape.CurrentMesh();
    EXPECT_EQ(shape.MeshVersion(), version);

    // Zero is the exception to the circle minimum: nothing is drawn.
    shape.SetFill(0.0f);
    EXPECT_EQ(shape.CurrentMesh().VertexCount(), 0u);
}

TEST_F(DriftHudShapes, ABorderNeverOutgrowsTheCornersAndTheFringeFadesOut) {
    auto& shape = support::OnBoxOfSize<DriftHudShape>(100, 40);
    shape.radius = 3.0f;
    // The border is wider than the radius of 3 and is cut to it; otherwise the inner contour would
    // turn inside out at the corners.
    shape.border = 5.0f;
    shape.feather = 2.0f;
    shape.color = Colors::White;
    shape.bottomTint = Color{0.5f, 0.5f, 0.5f, 1.0f};
    const ui::ShapeMesh& mesh = shape.CurrentMesh();
    // Body, border (outer and inner) and fringe (fringe and outer).
    ASSERT_EQ(mesh.VertexCount(), 1u + 44u * 5u);
    const Rect box = ui::Box::Of(shape.Owner()).LocalRect();
    // The inner contour has reach 0: its corners are the corner centres.
    EXPECT_NEAR(mesh.vertices[1].position.x, box.x + box.width - 3.0f, 0.001f);
    EXPECT_NEAR(mesh.vertices[1].position.y, box.y + box.height - 3.0f, 0.001f);
    EXPECT_NEAR(Extent(mesh, true).width, 100.0f, 0.01f);
    // The fringe adds 2 on both sides: 100 + 2 * 2 = 104.
    EXPECT_NEAR(Extent(mesh).width, 104.0f, 0.01f);
    EXPECT_NEAR(mesh.vertices[0].color.r, 0.75f, 0.001f);  // halfway down the gradient
}

TEST_F(DriftHudShapes, ARingSweepsClockwiseFromTwelveOClock) {
    auto& ring = support::OnBoxOfSize<DriftHudRing>(60, 84);
    ring.feather = 0.9f;
    ring.thickness = 3.5f;
    ring.SetFill(0.5f);
    const ui::ShapeMesh& half = ring.CurrentMesh();
    ASSERT_EQ(half.VertexCount(), 37u * 4u);  // 36 segments
    const Vec2 centre = ui::Box::Of(ring.Owner()).LocalRect().Center();
    const Vec2 start = half.vertices[1].position - centre;
    EXPECT_NEAR(start.x, 0.0f, 0.001f);
    // The radius is half the shorter side less the feather, 30 - 0.9 = 29.1, which keeps the
    // fringe inside the box. Taking off the thickness of 3.5 gives the inner 25.6.
    EXPECT_NEAR(start.y, 29.1f, 0.001f);
    EXPECT_NEAR(glm::length(half.vertices[2].position - centre), 25.6f, 0.001f);
    // Four vertices make one step, so step 18 of 36 is halfway through the half turn.
    EXPECT_GT((half.vertices[4 * 18 + 1].position - centre).x, 29.0f);  // three o'clock
    EXPECT_NEAR((half.vertices[4 * 36 + 1].position - centre).y, -29.1f, 0.001f);

    ring.SetFill(0.01f);
    EXPECT_EQ(ring.CurrentMesh().indices.size(), 6u * 3u);  // one segment of three bands

    ring.roundCaps = true;
    ring.SetFill(1.0f);
    // A full ring has 72 segments and one closing step, and no caps since it has no ends. Half a
    // ring gets two caps of 10 vertices.
    EXPECT_EQ(ring.CurrentMesh().VertexCount(), 73u * 4u);
    ring.SetFill(0.5f);
    EXPECT_EQ(ring.CurrentMesh().VertexCount(), 37u * 4u + 2u * 10u);

    ring.discColor = Colors::Black;
    ring.SetFill(0.0f);
    EXPECT_EQ(ring.CurrentMesh().VertexCount(), 73u);  // only the disc
}

}  // namespace
}  // namespace Tarmavion::Drifting

/*
 * Builds shapes with MeshBuilder and judges the finished meshes by measurement instead of by
 * listed vertices. The volume that the triangles enclose tells whether a solid is closed and wound
 * outward, the count of distinct normals tells what was smoothed, and the submeshes' index counts
 * tell where appended parts landed. The last test sets a Mesh directly.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// The enclosed volume, which is only right for a closed surface whose faces all point outward.
/// Also checks that each corner's normal lies on the front of its face.
float CheckedVolume(const Mesh& mesh) {
    // For a closed surface the sum is the same from any point. From the origin, though, a face
    // whose plane passes through it adds nothing, so a missing one, such as the extrusion's side
    // at x = 0, would go unnoticed.
    const Vec3 apex(3, 5, 7);
    float volume = 0.0f;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.Vertices()[mesh.Indices()[i + k]]; };
        const Vec3 a = corner(0).position;
        const Vec3 area = Cross(corner(1).position - a, corner(2).position - a);
        volume += Dot(area, a - apex) / 6.0f;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GT(Dot(corner(k).normal, area), 0.0f);
            EXPECT_NEAR(Length(corner(k).normal), 1.0f, 1e-3f);
        }
    }
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutward) {
    using B = MeshBuilder;
    const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Vec2> reversed(ell.rbegin(), ell.rend());
    const std::vector<Vec3> near = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                            far = {{0, 0, 4}, {1, 0, 4}, {0, 1, 4}};
    const LoftOptions capped{.capStart = true, .capEnd = true};
    const std::tuple<const char*, MeshBuilder, float> cases[] = {
        {"box", B().Box({1, 2, 3}, {1, 2, 3}), 6},
        {"rounded box", B().RoundedBox({}, Vec3(2), 1, 8), 4 * Pi / 3},
        {"beam", B().Beam({}, {0, 3, 0}, {1, 2}), 6},
        {"cylinder", B().Cylinder({0, 2, 0}, {}, 1, 48), 2 * Pi},
        {"cone", B().Cone({}, {3, 0, 0}, 1, 0, 48), Pi},
        {"ellipsoid", B().Ellipsoid({}, {1, 2, 3}, 48), 8 * Pi},
        {"capsule", B().Capsule({}, {0, 0, 1}, 1, 48), 7 * Pi / 3},
        {"torus", B().Torus({}, 2, 1, 48, 48), 4 * Pi * Pi},
        {"tube", B().Tube({{0, 0, 0}, {0, 5, 0}, {0, 9.9f, 1}}, 1, 48), 10 * Pi},
        {"extrusion", B().Extrude(ell, 0, 2), 6},
        {"extrusion wound the other way", B().Extrude(reversed, 0, 2), 6},
        {"loft", B().Loft({near, far}, capped), 2},
        {"loft backward", B().Loft({far, near}, capped), 2},
        {"mirroring frame", B().Push({}, Euler(10, 20, 30), {-2, 1, 1}).Box({}, Vec3(1)), 2},
        {"mirror image", B().Box({2, 0, 0}, Vec3(1)).MirrorX(), 2},
        {"smoothed", B().Box({}, Vec3(1)).SmoothNormals(100), 1},
    };
    for (const auto& [name, builder, volume] : cases) {
        SCOPED_TRACE(name);
        // Flat facets enclose less than the round shape they stand for: a 48-sided polygon inside
        // a unit circle has an area of about 3.133, not 3.142.
        EXPECT_NEAR(CheckedVolume(*builder.Build()), volume, volume * 0.015f);
    }
}

TEST(MeshBuilder, CreasesStayHardAndGentleBendsAreSmoothed) {
    const auto distinctNormals = [](MeshBuilder& builder) {
        const MeshPtr mesh = builder.Build();
        std::vector<Vec3> seen;
        for (const Vertex& vertex : mesh->Vertices()) {
            const auto alike = [&](Vec3 normal) { return Dot(normal, vertex.normal) > 0.999f; };
            if (std::ranges::none_of(seen, alike)) seen.push_back(vertex.normal);
        }
        return seen.size();
    };
    // A box's faces meet at 90 degrees. With a limit of 50 they stay apart and give six normals;
    // with 100 the three at a corner merge, leaving one normal for each of the eight corners.
    EXPECT_EQ(distinctNormals(MeshBuilder().Box({}, Vec3(1)).SmoothNormals(50)), 6u);
    EXPECT_EQ(distinctNormals(MeshBuilder().Box({}, Vec3(1)).SmoothNormals(100)), 8u);
}

TEST(MeshBuilder, AppendingKeepsSlotsAndColoursAndTakesTheFrame) {
    MeshBuilder part;
    part.Paint(Colors::Red).Plane({}, Vec2(2)).Slot(1).Box({}, Vec3(1));
    // Slot 1 is chosen before appending, so the part's slots 0 and 1 land in 1 and 2, and the
    // empty slot 0 still counts as a submesh.
    const MeshPtr mesh = MeshBuilder().Slot(1).Push({10, 0, 0}).Append(part).Build();

    ASSERT_EQ(mesh->SubMeshes().size(), 3u);
    EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 6u);
    EXPECT_EQ(mesh->SubMeshes()[2].indexCount, 36u);
    EXPECT_EQ(mesh->Vertices().back().color, Color32(Colors::Red));
    EXPECT_EQ(mesh->LocalBounds().center, Vec3(10, 0, 0));
}

TEST(Mesh, RefusesIndicesOutsideItsVertices) {
    Mesh mesh;
    EXPECT_THROW(mesh.Set(std::vector<Vertex>(2), std::vector<uint32_t>{0, 1, 2}),
                 std::out_of_range);
    // The refused call leaves the mesh empty, not half set.
    EXPECT_EQ(mesh.TriangleCount(), 0u);
}

}  // namespace

#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

/// A parameter that takes a vector, an array, a span or a list in braces.
template <class T>
struct ListOf : std::span<const T> {
    using std::span<const T>::span;
    ListOf(std::span<const T> items) : std::span<const T>(items) {}
    ListOf(std::initializer_list<T> items) : std::span<const T>(items.begin(), items.size()) {}
};

/// How `MeshBuilder::Loft` joins its sections.
struct LoftOptions {
    bool closed = true;  ///< each section is a loop, so the result is a tube and not a sheet
    bool capStart = false;
    bool capEnd = false;
    float creaseAngle = 50.0f;  ///< degrees; sharper edges stay hard, 0 is flat shading
};

/// Collects shapes into one mesh. Each shape takes the current colour, material slot and frame.
///
///     MeshBuilder lamp;
///     lamp.Paint(grey).Cylinder({0, 0, 0}, {0, 6, 0}, 0.08f);
///     lamp.Push({0, 6, 0}, Euler(0, 90, 0)).Slot(1).Box({0, 0, 0.4f}, {0.3f, 0.1f, 0.8f}).Pop();
///     MeshPtr mesh = lamp.Build();
///
/// Corners are given clockwise as seen from the front. Outlines may wind either way. Solids get
/// texture coordinates in metres times `UvScale`; quads and spheres get 0..1.
class MeshBuilder {
public:
    MeshBuilder& Paint(const Color& newColor);
    /// The material slot (sub-mesh) of the shapes that follow.
    MeshBuilder& Slot(int newSlot);
    MeshBuilder& UvScale(Vec2 repeatsPerMetre);
    /// Enters a frame inside the current one, until `Pop`. A mirroring frame keeps faces outward.
    MeshBuilder& Push(const Mat4& transform);
    MeshBuilder& Push(Vec3 position, Quat rotation = Quat(), Vec3 scale = Vec3(1.0f));
    MeshBuilder& Pop();

    /// Adds a vertex in the current frame and colour, for use with `AddFace`.
    uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = Vec2(0.0f));
    MeshBuilder& AddFace(uint32_t a, uint32_t b, uint32_t c);
    MeshBuilder& AddFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c);
    /// Bottom left, top left, top right, bottom right; `a` gets `uvMin` and `c` gets `uvMax`.
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvMin = Vec2(0.0f),
                      Vec2 uvMax = Vec2(1.0f));
    /// A level rectangle facing up; `size` is along x and z.
    MeshBuilder& Plane(Vec3 center, Vec2 size);
    /// A flat face, convex or not.
    MeshBuilder& Polygon(ListOf<Vec3> corners);
    MeshBuilder& Disc(Vec3 center, Vec3 normal, float radius, int sides = 16);

    MeshBuilder& Box(Vec3 center, Vec3 size);
    /// `segments` facets make each half of a rounded edge.
    MeshBuilder& RoundedBox(Vec3 center, Vec3 size, float radius, int segments = 1);
    /// A bar of rectangular section (width, height) between two points.
    MeshBuilder& Beam(Vec3 from, Vec3 to, Vec2 section);
    MeshBuilder& Cylinder(Vec3 from, Vec3 to, float radius, int sides = 12, bool caps = true);
    MeshBuilder& Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 12,
                      bool caps = true);
    MeshBuilder& Sphere(Vec3 center, float radius, int sides = 16);
    MeshBuilder& Ellipsoid(Vec3 center, Vec3 radii, int sides = 16);
    MeshBuilder& Capsule(Vec3 from, Vec3 to, float radius, int sides = 12);
    /// A ring lying level, around the y axis.
    MeshBuilder& Torus(Vec3 center, float ringRadius, float tubeRadius, int sides = 24,
                       int tubeSides = 8);
    /// A round pipe along a path.
    MeshBuilder& Tube(ListOf<Vec3> path, float radius, int sides = 8);
    /// Turns a profile of (radius, y) points about the y axis. Going up, it faces outward.
    MeshBuilder& Lathe(ListOf<Vec2> profile, int sides = 16, float creaseAngle = 40.0f);
    /// Skins sections of equal point counts. A tube faces outward; the front of a sheet is the
    /// side from which the points run to the right while the sections go up.
    MeshBuilder& Loft(ListOf<std::vector<Vec3>> sections, const LoftOptions& options = {});
    /// Raises an outline of (x, z) points, convex or not, into a closed solid.
    MeshBuilder& Extrude(ListOf<Vec2> outline, float bottom, float top, float creaseAngle = 0.0f);

    /// Copies other geometry into the current frame, with its own colours. A mesh or builder with
    /// several slots fills the slots from the current one up.
    MeshBuilder& Append(const MeshBuilder& other);
    MeshBuilder& Append(const Mesh& mesh);
    MeshBuilder& Append(const Mesh& mesh, const SubMesh& part);

    /// These act on everything built so far.
    MeshBuilder& MirrorX();  ///< adds the mirror image across x = 0
    MeshBuilder& Transform(const Mat4& transform);
    MeshBuilder& Edit(const std::function<void(Vertex&)>& change);
    MeshBuilder& FlipFaces();
    MeshBuilder& AddBackFaces();
    /// Averages the normals of faces that meet at a point within `creaseAngle` degrees.
    MeshBuilder& SmoothNormals(float creaseAngle = 50.0f);
    MeshBuilder& FlatNormals() { return SmoothNormals(0.0f); }

    bool Empty() const { return vertices.empty(); }
    size_t VertexCount() const { return vertices.size(); }
    /// Of all slots together.
    size_t IndexCount() const;
    MeshPtr Build() const;

private:
    struct Frame {
        Mat4 points{1.0f};
        glm::mat3 normals{1.0f};
        bool mirrored = false;
    };

    struct ProfilePoint {
        Vec2 position;
        Vec2 normal;
        float v;
    };

    MeshBuilder& Revolve(std::span<const ProfilePoint> profile, int sides, float uAround);
    void JoinGrid(uint32_t first, size_t rows, size_t columns);
    uint32_t AddPlaced(Vertex vertex);
    void AppendGeometry(std::span<const Vertex> source, std::span<const uint32_t> faces);
    void PushAlong(Vec3 from, Vec3 to);

    std::vector<Vertex> vertices;
    std::vector<std::vector<uint32_t>> slots = std::vector<std::vector<uint32_t>>(1);
    size_t slot = 0;
    Color32 color;
    Vec2 uvScale{1.0f};
    Frame frame;
    std::vector<Frame> outerFrames;
};

/// Splits a simple polygon into triangles, three indices each, wound like the polygon.
std::vector<uint32_t> Triangulate(std::span<const Vec2> outline);

/// Shared meshes of size 1 about the origin.
const MeshPtr& CubeMesh();
const MeshPtr& SphereMesh();
const MeshPtr& PlaneMesh();  ///< level, facing up
const MeshPtr& QuadMesh();   ///< upright, seen by a camera that looks along +z

}  // namespace engine

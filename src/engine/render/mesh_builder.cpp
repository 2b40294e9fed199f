/*
 * Places vertices in the current frame and gathers faces in one index list per slot, until `Build`
 * joins the lists into a mesh. Geometry enters through `AddPlaced` and `AddFace`, which share the
 * frame: the first moves the vertex and its normal, the second corrects the winding. The frame
 * must therefore be the same for a shape's vertices and its faces. `Append` sends other geometry
 * down the same path.
 */
#include "engine/render/mesh_builder.h"

#include <stdexcept>

namespace engine {

MeshBuilder& MeshBuilder::Paint(const Color& newColor) {
    color = newColor;
    return *this;
}

MeshBuilder& MeshBuilder::Slot(int newSlot) {
    // A negative slot counts as 0. Slots that are skipped over stay as empty lists, so a slot's
    // number is also its sub-mesh's number.
    slot = static_cast<size_t>(std::max(newSlot, 0));
    if (slot >= slots.size()) slots.resize(slot + 1);
    return *this;
}

MeshBuilder& MeshBuilder::UvScale(Vec2 repeatsPerMetre) {
    uvScale = repeatsPerMetre;
    return *this;
}

MeshBuilder& MeshBuilder::Push(const Mat4& transform) {
    outerFrames.push_back(frame);
    // The new transform goes on the right, so it acts on a point first and the outer frames act on
    // the result.
    frame.points *= transform;

    // The cofactor matrix turns normals like the inverse transpose, and exists for a flat frame
    // too.
    const Vec3 x = frame.points[0], y = frame.points[1], z = frame.points[2];
    frame.mirrored = Dot(Cross(x, y), z) < 0.0f;
    frame.normals = glm::mat3(Cross(y, z), Cross(z, x), Cross(x, y));
    // The cofactor matrix carries the sign of the determinant, which is negative for a mirror. A
    // scale of (-1, 1, 1) gives the diagonal (1, -1, -1); negated, it is (-1, 1, 1), which flips x
    // alone as it should.
    if (frame.mirrored) frame.normals = -frame.normals;
    return *this;
}

MeshBuilder& MeshBuilder::Push(Vec3 position, Quat rotation, Vec3 scale) {
    return Push(Compose(position, rotation, scale));
}

MeshBuilder& MeshBuilder::Pop() {
    if (outerFrames.empty()) throw std::logic_error("MeshBuilder::Pop has no matching Push.");
    frame = outerFrames.back();
    outerFrames.pop_back();
    return *this;
}

uint32_t MeshBuilder::AddPlaced(Vertex vertex) {
    if (!outerFrames.empty()) {
        const Vec3 normal = frame.normals * vertex.normal;
        vertex.position = TransformPoint(frame.points, vertex.position);
        // A flat frame can turn a normal to zero, which has no direction; the vertex then keeps
        // the one it came with.
        if (LengthSquared(normal) > 0.0f) vertex.normal = glm::normalize(normal);
    }
    vertices.push_back(vertex);
    return static_cast<uint32_t>(vertices.size() - 1);
}

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    return AddPlaced({position, normal, uv, color});
}

MeshBuilder& MeshBuilder::AddFace(uint32_t a, uint32_t b, uint32_t c) {
    // Mirrored positions reverse the winding, so two corners trade places to keep the front
    // clockwise.
    if (frame.mirrored) std::swap(b, c);
    slots[slot].insert(slots[slot].end(), {a, b, c});
    return *this;
}

MeshBuilder& MeshBuilder::AddFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return AddFace(a, b, c).AddFace(a, c, d);
}

void MeshBuilder::AppendGeometry(std::span<const Vertex> source, std::span<const uint32_t> faces) {
    if (faces.empty()) return;
    constexpr uint32_t NotCopied = ~0u;
    // The table spans just the indices in use: faces over 1000..1003 need 4 entries, not 1004.
    // `minmax` needs a list that is not empty, hence the early return.
    const auto [lowest, highest] = std::ranges::minmax(faces);
    std::vector<uint32_t> copies(highest - lowest + 1, NotCopied);
    const auto copyOf = [&, lowest = lowest](uint32_t index) {
        uint32_t& copy = copies[index - lowest];
        // Copied at first use, so faces go on sharing vertices within this call, and vertices that
        // no face uses are left behind.
        if (copy == NotCopied) copy = AddPlaced(source[index]);
        return copy;
    };
    for (size_t i = 0; i + 2 < faces.size(); i += 3) {
        const uint32_t a = copyOf(faces[i]), b = copyOf(faces[i + 1]), c = copyOf(faces[i + 2]);
        AddFace(a, b, c);
    }
}

MeshBuilder& MeshBuilder::Append(const MeshBuilder& other) {
    // Appending grows the very arrays being read, so a builder is added to itself from a copy.
    if (&other == this) return Append(MeshBuilder(other));
    const int firstSlot = static_cast<int>(slot);
    int next = firstSlot;
    for (const std::vector<uint32_t>& faces : other.slots) {
        Slot(next++).AppendGeometry(other.vertices, faces);
    }
    // Back to the slot the caller had chosen; the loop has moved it on.
    return Slot(firstSlot);
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh) {
    const int firstSlot = static_cast<int>(slot);
    int next = firstSlot;
    for (const SubMesh& part : mesh.SubMeshes()) Slot(next++).Append(mesh, part);
    return Slot(firstSlot);
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const SubMesh& part) {
    AppendGeometry(mesh.Vertices(),
                   std::span(mesh.Indices()).subspan(part.firstIndex, part.indexCount));
    return *this;
}

size_t MeshBuilder::IndexCount() const {
    size_t count = 0;
    for (const std::vector<uint32_t>& faces : slots) count += faces.size();
    return count;
}

MeshPtr MeshBuilder::Build() const {
    std::vector<uint32_t> indices;
    std::vector<SubMesh> parts;
    for (const std::vector<uint32_t>& faces : slots) {
        // The start is noted before the faces go in. Lists of 6, 0 and 3 indices give the parts
        // {0, 6}, {6, 0} and {6, 3}.
        parts.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(faces.size())});
        indices.insert(indices.end(), faces.begin(), faces.end());
    }
    return std::make_shared<Mesh>(vertices, std::move(indices), std::move(parts));
}

const MeshPtr& CubeMesh() {
    // Built at the first call and then kept, so every caller shares one mesh.
    static const MeshPtr mesh = MeshBuilder().Box(Vec3(0.0f), Vec3(1.0f)).Build();
    return mesh;
}

const MeshPtr& SphereMesh() {
    static const MeshPtr mesh = MeshBuilder().Sphere(Vec3(0.0f), 0.5f, 32).Build();
    return mesh;
}

const MeshPtr& PlaneMesh() {
    static const MeshPtr mesh = MeshBuilder().Plane(Vec3(0.0f), Vec2(1.0f)).Build();
    return mesh;
}

const MeshPtr& QuadMesh() {
    static const MeshPtr mesh =
        MeshBuilder()
            .Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0})
            .Build();
    return mesh;
}

}  // namespace engine

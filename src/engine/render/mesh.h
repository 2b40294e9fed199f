#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/render/change_stamp.h"
#include "engine/render/color32.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/render_fwd.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Color32 color;  ///< sRGB; multiplies the material's colour
};

/// The run of a mesh's indices that one material slot draws.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// A run of a mesh's indices that may be culled by itself, such as one building of a merged
/// street, with the box around its triangles.
struct MeshPiece {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;
};

/// Triangles with clockwise front faces. `MeshBuilder` is the easy way to make one.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    /// Replaces the geometry, reusing the memory. No sub-meshes means one that covers everything.
    /// Throws `std::out_of_range` for an index or a sub-mesh that points outside the data.
    void Set(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
             std::span<const SubMesh> newSubMeshes = {});
    void Clear() { Set({}, {}); }

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    /// In the order of their indices, apart, and each within one sub-mesh; none when the mesh is
    /// seen as a whole. `Set` clears them.
    const std::vector<MeshPiece>& Pieces() const { return pieces; }
    /// Throws `std::out_of_range` for pieces out of order or outside the indices.
    void SetPieces(std::vector<MeshPiece> newPieces);
    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& LocalBounds() const { return bounds; }

    GpuSlot& Gpu() const { return gpu; }
    /// Moves with each `Set`.
    std::uint64_t LastChange() const { return changes.Read(); }

private:
    void Commit();

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<MeshPiece> pieces;
    Bounds bounds;
    mutable GpuSlot gpu;
    ChangeStamp changes;
};

}  // namespace engine

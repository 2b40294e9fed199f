#pragma once

#include <map>
#include <tuple>

#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"

namespace engine {

/// Merges geometry that never moves into one mesh for each material and square of the ground, so
/// that it draws in few calls and is still culled. A square may hold a coarse level of detail,
/// which it draws in place of the fine one from the detail distance on. Each mesh that is added
/// stays a piece of its merged mesh, which the main camera may cull by itself.
class StaticBatch {
public:
    explicit StaticBatch(float cellSize = 128.0f, float detailDistance = Infinity)
        : cellSize(cellSize), detailDistance(detailDistance) {}

    /// The mesh goes, whole, to the square that holds its centre, and shows at every distance.
    void Add(const Mesh& mesh, std::span<const MaterialPtr> materials,
             const Mat4& placement = Mat4(1.0f));
    void Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement = Mat4(1.0f));
    /// One thing at two levels of detail, both in the square that holds the centre of `fine`.
    void Add(const Mesh& fine, const Mesh& coarse, const MaterialPtr& material,
             const Mat4& placement = Mat4(1.0f));
    /// Makes the merged renderers as children of `parent`, in whose axes the placements are, and
    /// empties the batch.
    std::vector<MeshRenderer*> Build(Object& parent);

private:
    using Key = std::tuple<size_t, int, int>;  ///< material, column, row

    /// One merged mesh to be, which fills the first slot alone, and what came in as its pieces.
    struct PiecedMesh {
        MeshBuilder mesh;
        std::vector<MeshPiece> pieces;

        /// One piece.
        void Add(const Mesh& source, const SubMesh& part, const Mat4& placement);
        /// Every piece of the other.
        void Append(const PiecedMesh& other);
        bool Empty() const { return mesh.Empty(); }
        size_t VertexCount() const { return mesh.VertexCount(); }
        /// With the pieces in an order that keeps neighbours together, so that the pieces a view
        /// sees tend to lie in few runs of indices.
        MeshPtr Build() const;
    };

    /// What a square holds: the geometry of every distance, and that of each level.
    struct Cell {
        PiecedMesh always, fine, coarse;

        size_t VertexCount() const;
        void Append(const Cell& other);
    };

    /// Squares with fewer vertices than this join their neighbours within `SparseSpan` squares.
    static constexpr size_t SparseVertices = 512;
    static constexpr int SparseSpan = 4;

    size_t MaterialIndex(const MaterialPtr& material);
    Cell& CellAt(size_t material, const Mat4& placement, const Mesh& mesh);

    float cellSize;
    float detailDistance;  ///< metres
    std::vector<MaterialPtr> knownMaterials;
    std::map<Key, Cell> cells;
};

}  // namespace engine

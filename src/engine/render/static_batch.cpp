#include "engine/render/static_batch.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

/// The box around the triangles of one sub-mesh, once placed.
Bounds PlacedBounds(const Mesh& mesh, const SubMesh& part, const Mat4& placement) {
    const std::span<const uint32_t> indices =
        std::span(mesh.Indices()).subspan(part.firstIndex, part.indexCount);
    Vec3 low(Infinity), high(-Infinity);
    for (uint32_t index : indices) {
        const Vec3 point = TransformPoint(placement, mesh.Vertices()[index].position);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Bounds::FromMinMax(low, high);
}

}  // namespace

void StaticBatch::Cell::Append(const Cell& other) {
    const auto offset = static_cast<uint32_t>(mesh.IndexCount());
    mesh.Append(other.mesh);
    for (MeshPiece piece : other.pieces) {
        piece.firstIndex += offset;
        pieces.push_back(piece);
    }
}

void StaticBatch::Add(const Mesh& mesh, std::span<const MaterialPtr> materials,
                      const Mat4& placement) {
    const Vec3 cell = TransformPoint(placement, mesh.LocalBounds().center) / cellSize;
    for (size_t slot = 0; slot < std::min(materials.size(), mesh.SubMeshes().size()); ++slot) {
        if (mesh.SubMeshes()[slot].indexCount == 0) continue;
        const size_t material =
            std::ranges::find(knownMaterials, materials[slot]) - knownMaterials.begin();
        if (material == knownMaterials.size()) knownMaterials.push_back(materials[slot]);
        const SubMesh& part = mesh.SubMeshes()[slot];
        Cell& into = cells[{material, FloorToInt(cell.x), FloorToInt(cell.z)}];
        into.pieces.push_back({static_cast<uint32_t>(into.mesh.IndexCount()), part.indexCount,
                               PlacedBounds(mesh, part, placement)});
        into.mesh.Push(placement).Append(mesh, part).Pop();
    }
}

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement) {
    Add(mesh, std::span(&material, 1), placement);
}

std::vector<MeshRenderer*> StaticBatch::Build(Object& parent) {
    // A square with a few triangles in it would still cost a call of its own, as at the edges of
    // the city: such squares share one mesh with their sparse neighbours in a wider square.
    std::map<Key, Cell> sparse;
    for (auto cell = cells.begin(); cell != cells.end();) {
        if (cell->second.mesh.VertexCount() >= SparseVertices) {
            ++cell;
            continue;
        }
        const auto [material, column, row] = cell->first;
        const Key wider{material, FloorToInt(column / double{SparseSpan}),
                        FloorToInt(row / double{SparseSpan})};
        sparse[wider].Append(cell->second);
        cell = cells.erase(cell);
    }

    std::vector<MeshRenderer*> renderers;
    const auto add = [&](const char* kind, const Key& key, const Cell& cell) {
        const auto [material, column, row] = key;
        Object& object =
            parent.AddChild(fmt::format("{} {} ({}, {})", kind, material, column, row));
        const MeshPtr mesh = cell.mesh.Build();
        mesh->SetPieces(cell.pieces);
        renderers.push_back(&AddMesh(object, mesh, knownMaterials[material]));
        renderers.back()->isStatic = true;
    };
    for (const auto& [key, cell] : std::exchange(cells, {})) add("Batch", key, cell);
    for (const auto& [key, cell] : sparse) add("Sparse Batch", key, cell);
    knownMaterials.clear();
    return renderers;
}

}  // namespace engine

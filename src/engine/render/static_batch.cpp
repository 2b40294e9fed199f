#include "engine/render/static_batch.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {

void StaticBatch::Add(const Mesh& mesh, std::span<const MaterialPtr> materials,
                      const Mat4& placement) {
    const Vec3 cell = TransformPoint(placement, mesh.LocalBounds().center) / cellSize;
    for (size_t slot = 0; slot < std::min(materials.size(), mesh.SubMeshes().size()); ++slot) {
        if (mesh.SubMeshes()[slot].indexCount == 0) continue;
        const size_t material =
            std::ranges::find(knownMaterials, materials[slot]) - knownMaterials.begin();
        if (material == knownMaterials.size()) knownMaterials.push_back(materials[slot]);
        cells[{material, FloorToInt(cell.x), FloorToInt(cell.z)}]
            .Push(placement)
            .Append(mesh, mesh.SubMeshes()[slot])
            .Pop();
    }
}

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement) {
    Add(mesh, std::span(&material, 1), placement);
}

std::vector<MeshRenderer*> StaticBatch::Build(Object& parent) {
    // A square with a few triangles in it would still cost a call of its own, as at the edges of
    // the city: such squares share one mesh with their sparse neighbours in a wider square.
    std::map<Key, MeshBuilder> sparse;
    for (auto cell = cells.begin(); cell != cells.end();) {
        if (cell->second.VertexCount() >= SparseVertices) {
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
    const auto add = [&](const char* kind, const Key& key, const MeshBuilder& builder) {
        const auto [material, column, row] = key;
        Object& object =
            parent.AddChild(fmt::format("{} {} ({}, {})", kind, material, column, row));
        renderers.push_back(&AddMesh(object, builder.Build(), knownMaterials[material]));
        renderers.back()->isStatic = true;
    };
    for (const auto& [key, builder] : std::exchange(cells, {})) add("Batch", key, builder);
    for (const auto& [key, builder] : sparse) add("Sparse Batch", key, builder);
    knownMaterials.clear();
    return renderers;
}

}  // namespace engine

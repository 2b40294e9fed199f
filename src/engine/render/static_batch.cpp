#include "engine/render/static_batch.h"

#include "engine/render/detail_switch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {

size_t StaticBatch::Cell::VertexCount() const {
    return always.VertexCount() + std::max(fine.VertexCount(), coarse.VertexCount());
}

void StaticBatch::Cell::Append(const Cell& other) {
    always.Append(other.always);
    fine.Append(other.fine);
    coarse.Append(other.coarse);
}

size_t StaticBatch::MaterialIndex(const MaterialPtr& material) {
    const size_t index = std::ranges::find(knownMaterials, material) - knownMaterials.begin();
    if (index == knownMaterials.size()) knownMaterials.push_back(material);
    return index;
}

StaticBatch::Cell& StaticBatch::CellAt(size_t material, const Mat4& placement, const Mesh& mesh) {
    const Vec3 cell = TransformPoint(placement, mesh.LocalBounds().center) / cellSize;
    return cells[{material, FloorToInt(cell.x), FloorToInt(cell.z)}];
}

void StaticBatch::Add(const Mesh& mesh, std::span<const MaterialPtr> materials,
                      const Mat4& placement) {
    for (size_t slot = 0; slot < std::min(materials.size(), mesh.SubMeshes().size()); ++slot) {
        if (mesh.SubMeshes()[slot].indexCount == 0) continue;
        CellAt(MaterialIndex(materials[slot]), placement, mesh)
            .always.Push(placement)
            .Append(mesh, mesh.SubMeshes()[slot])
            .Pop();
    }
}

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement) {
    Add(mesh, std::span(&material, 1), placement);
}

void StaticBatch::Add(const Mesh& fine, const Mesh& coarse, const MaterialPtr& material,
                      const Mat4& placement) {
    if (fine.SubMeshes().empty() || fine.SubMeshes()[0].indexCount == 0) return;
    Cell& cell = CellAt(MaterialIndex(material), placement, fine);
    cell.fine.Push(placement).Append(fine, fine.SubMeshes()[0]).Pop();
    if (!coarse.SubMeshes().empty()) {
        cell.coarse.Push(placement).Append(coarse, coarse.SubMeshes()[0]).Pop();
    }
}

std::vector<MeshRenderer*> StaticBatch::Build(Object& parent) {
    // A square with a few triangles in it would still cost a call of its own, as at the edges of
    // the city: such squares share one mesh with their sparse neighbours in a wider square.
    std::map<Key, Cell> sparse;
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
    const auto addRenderer = [&](const std::string& name, const Key& key, MeshBuilder builder) {
        Object& object = parent.AddChild(name);
        renderers.push_back(&AddMesh(object, builder.Build(), knownMaterials[get<0>(key)]));
        renderers.back()->isStatic = true;
        return renderers.back();
    };
    // The geometry of every distance joins each level, which costs memory and not a call.
    const auto add = [&](const char* kind, const Key& key, Cell& cell) {
        const auto [material, column, row] = key;
        const std::string name = fmt::format("{} {} ({}, {})", kind, material, column, row);
        if (cell.fine.Empty() && cell.coarse.Empty()) {
            addRenderer(name, key, std::move(cell.always));
            return;
        }
        auto choice = std::make_shared<DetailSwitch>();
        choice->distance = detailDistance;
        MeshBuilder levels[] = {std::move(cell.fine), std::move(cell.coarse)};
        bool bounded = false;
        for (int level = 0; level < 2; ++level) {
            levels[level].Append(cell.always);
            if (levels[level].Empty()) continue;
            MeshRenderer* renderer =
                addRenderer(level == 0 ? name : name + " Far", key, std::move(levels[level]));
            renderer->detailSwitch = choice;
            renderer->detailLevel = level;
            const Bounds bounds = renderer->WorldBounds();
            if (bounded) {
                choice->bounds.Encapsulate(bounds);
            } else {
                choice->bounds = bounds;
            }
            bounded = true;
        }
    };
    for (auto& [key, cell] : cells) add("Batch", key, cell);
    for (auto& [key, cell] : sparse) add("Sparse Batch", key, cell);
    cells.clear();
    knownMaterials.clear();
    return renderers;
}

}  // namespace engine

/*
 * Gathers placed geometry by material and ground square, then turns each group into renderers that
 * never move. The Add methods find a cell by the centre of the mesh and append to its builders,
 * noting where each piece begins in the indices. Build first moves sparse cells into wider
 * squares, then makes one renderer for a plain cell, or up to two that share a DetailSwitch. Cell
 * keys hold positions in `knownMaterials`, so the two live and are emptied together.
 */
#include "engine/render/static_batch.h"

#include "engine/render/detail_switch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

/// The box around the triangles of one sub-mesh, once placed.
Bounds PlacedBounds(const Mesh& mesh, const SubMesh& part, const Mat4& placement) {
    const std::span<const uint32_t> indices =
        std::span(mesh.Indices()).subspan(part.firstIndex, part.indexCount);
    // Goes by the indices, since a sub-mesh may use only some of the vertices. Without indices the
    // box would stay inside out, so the callers skip empty parts.
    Vec3 low(Infinity), high(-Infinity);
    for (uint32_t index : indices) {
        const Vec3 point = TransformPoint(placement, mesh.Vertices()[index].position);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Bounds::FromMinMax(low, high);
}

/// Interleaves the bits of two numbers below 2^16, so that points near in the plane are mostly
/// near in the order too.
uint32_t Interleaved(uint32_t x, uint32_t y) {
    // Moves the bits apart to leave a gap after each, which the other number fills: x = 3 gives
    // 0101, y = 1 gives 0010 once shifted, and together they make 7.
    const auto spread = [](uint32_t v) {
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        return (v | (v << 1)) & 0x55555555u;
    };
    return spread(x) | (spread(y) << 1);
}

}  // namespace

void StaticBatch::PiecedMesh::Add(const Mesh& source, const SubMesh& part, const Mat4& placement) {
    // The index count is the start of the new piece only as long as nothing has been appended, so
    // the piece is noted first.
    pieces.push_back({static_cast<uint32_t>(mesh.IndexCount()), part.indexCount,
                      PlacedBounds(source, part, placement)});
    mesh.Push(placement).Append(source, part).Pop();
}

void StaticBatch::PiecedMesh::Append(const PiecedMesh& other) {
    // Pieces count from the start of their own mesh. If 300 indices are here already, a piece at
    // 30 in the other mesh ends up at 330.
    const auto offset = static_cast<uint32_t>(mesh.IndexCount());
    mesh.Append(other.mesh);
    for (MeshPiece piece : other.pieces) {
        piece.firstIndex += offset;
        pieces.push_back(piece);
    }
}

// Sorts the pieces along a curve over the ground and rewrites the indices in that order. The
// vertices stay where they are, so the index values remain right.
MeshPtr StaticBatch::PiecedMesh::Build() const {
    const MeshPtr built = mesh.Build();
    if (pieces.empty()) return built;
    Bounds all = pieces.front().bounds;
    for (const MeshPiece& piece : pieces) all.Encapsulate(piece.bounds);
    const auto keyOf = [&](const MeshPiece& piece) {
        constexpr float Steps = 1023.0f;
        // Scales the centre to 0..1 within the box around all pieces; height plays no part in the
        // key. The lower limit avoids a division by zero when the box is flat. A piece a quarter
        // of the way along gets 255 of 1023 steps, well within the 16 bits that Interleaved takes.
        const Vec3 at = (piece.bounds.center - all.Min()) / glm::max(all.Size(), Vec3(1e-3f));
        return Interleaved(static_cast<uint32_t>(at.x * Steps),
                           static_cast<uint32_t>(at.z * Steps));
    };
    std::vector<MeshPiece> ordered = pieces;
    // Being stable, the sort leaves pieces with equal keys in the order they were added.
    std::ranges::stable_sort(ordered, {}, keyOf);

    std::vector<uint32_t> indices;
    indices.reserve(built->Indices().size());
    for (MeshPiece& piece : ordered) {
        // `from` needs the old start of the piece, so it is taken before `firstIndex` is
        // overwritten with the new one.
        const auto from = built->Indices().begin() + piece.firstIndex;
        piece.firstIndex = static_cast<uint32_t>(indices.size());
        indices.insert(indices.end(), from, from + piece.indexCount);
    }
    built->Set(built->Vertices(), indices, built->SubMeshes());
    built->SetPieces(std::move(ordered));
    return built;
}

size_t StaticBatch::Cell::VertexCount() const {
    // Fine and coarse stand in for each other, so only the larger of them counts.
    return always.VertexCount() + std::max(fine.VertexCount(), coarse.VertexCount());
}

void StaticBatch::Cell::Append(const Cell& other) {
    always.Append(other.always);
    fine.Append(other.fine);
    coarse.Append(other.coarse);
}

size_t StaticBatch::MaterialIndex(const MaterialPtr& material) {
    // A linear search, which gives the size of the list for a new material: just the index that
    // push_back then fills.
    const size_t index = std::ranges::find(knownMaterials, material) - knownMaterials.begin();
    if (index == knownMaterials.size()) knownMaterials.push_back(material);
    return index;
}

StaticBatch::Cell& StaticBatch::CellAt(size_t material, const Mat4& placement, const Mesh& mesh) {
    // Rounds down, also below zero: with squares of 128, a centre at x = 300 falls in column 2 and
    // one at x = -10 in column -1. The cell is created on first use.
    const Vec3 cell = TransformPoint(placement, mesh.LocalBounds().center) / cellSize;
    return cells[{material, FloorToInt(cell.x), FloorToInt(cell.z)}];
}

void StaticBatch::Add(const Mesh& mesh, std::span<const MaterialPtr> materials,
                      const Mat4& placement) {
    // Sub-meshes beyond the last material are left out. Empty ones are skipped before CellAt,
    // which would otherwise create a cell for nothing.
    for (size_t slot = 0; slot < std::min(materials.size(), mesh.SubMeshes().size()); ++slot) {
        if (mesh.SubMeshes()[slot].indexCount == 0) continue;
        CellAt(MaterialIndex(materials[slot]), placement, mesh)
            .always.Add(mesh, mesh.SubMeshes()[slot], placement);
    }
}

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, const Mat4& placement) {
    Add(mesh, std::span(&material, 1), placement);
}

void StaticBatch::Add(const Mesh& fine, const Mesh& coarse, const MaterialPtr& material,
                      const Mat4& placement) {
    // Without fine geometry nothing is added, not even the coarse. Without coarse geometry the
    // fine level is added alone.
    if (fine.SubMeshes().empty() || fine.SubMeshes()[0].indexCount == 0) return;
    Cell& cell = CellAt(MaterialIndex(material), placement, fine);
    cell.fine.Add(fine, fine.SubMeshes()[0], placement);
    if (!coarse.SubMeshes().empty() && coarse.SubMeshes()[0].indexCount > 0) {
        cell.coarse.Add(coarse, coarse.SubMeshes()[0], placement);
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
        // Divides as double and rounds down, so that columns -4 to -1 share wide column -1.
        // Integer division would round towards zero and put -3 to 3 together in column 0.
        const Key wider{material, FloorToInt(column / double{SparseSpan}),
                        FloorToInt(row / double{SparseSpan})};
        // The geometry is copied before the erase destroys the cell.
        sparse[wider].Append(cell->second);
        cell = cells.erase(cell);
    }

    std::vector<MeshRenderer*> renderers;
    const auto addRenderer = [&](const std::string& name, const Key& key, PiecedMesh builder) {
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
        // Both levels hold the same switch, whose box grows around the two of them, so they are
        // judged by one distance and one box.
        auto choice = std::make_shared<DetailSwitch>();
        choice->distance = detailDistance;
        PiecedMesh levels[] = {std::move(cell.fine), std::move(cell.coarse)};
        bool bounded = false;
        for (int level = 0; level < 2; ++level) {
            levels[level].Append(cell.always);
            // A level can be empty when nothing coarse was added and nothing shows at every
            // distance; it then gets no renderer.
            if (levels[level].Empty()) continue;
            MeshRenderer* renderer =
                addRenderer(level == 0 ? name : name + " Far", key, std::move(levels[level]));
            renderer->detailSwitch = choice;
            renderer->detailLevel = level;
            const Bounds bounds = renderer->WorldBounds();
            // The first box replaces whatever the switch began with; the second widens it.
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

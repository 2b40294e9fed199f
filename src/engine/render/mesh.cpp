/*
 * Stores a mesh's arrays and keeps its bounds and change stamp in step with them. The constructor
 * and `Set` both store first and then run `Commit`, which checks the data. `SetPieces` comes after
 * `Set`, because it checks against the stored indices and each `Set` drops the pieces.
 */
#include "engine/render/mesh.h"

#include <stdexcept>

namespace engine {
namespace {

/// `items` may be what `stored` holds already.
template <class T>
void Replace(std::vector<T>& stored, std::span<const T> items) {
    // A vector must not be assigned from its own elements; for a span over its own front, the
    // resize alone trims it.
    if (items.data() != stored.data()) stored.assign(items.begin(), items.end());
    stored.resize(items.size());
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : vertices(std::move(vertices)), indices(std::move(indices)), subMeshes(std::move(subMeshes)) {
    Commit();
}

void Mesh::Set(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
               std::span<const SubMesh> newSubMeshes) {
    Replace(vertices, newVertices);
    Replace(indices, newIndices);
    Replace(subMeshes, newSubMeshes);
    pieces.clear();
    Commit();
}

void Mesh::SetPieces(std::vector<MeshPiece> newPieces) {
    uint32_t end = 0;
    for (const MeshPiece& piece : newPieces) {
        // Added in size_t, as the sum could wrap in 32 bits. {0, 6} then {3, 6} throws, since 3 <
        // 6; the old pieces stay until all pass.
        if (piece.firstIndex < end || size_t{piece.firstIndex} + piece.indexCount > indices.size())
            throw std::out_of_range("A mesh's pieces overlap or pass its indices.");
        end = piece.firstIndex + piece.indexCount;
    }
    pieces = std::move(newPieces);
}

void Mesh::Commit() {
    changes.Touch();
    gpu.stale = true;
    // Even an empty mesh gets a part, {0, 0}.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});

    const auto badIndex = [&](uint32_t index) { return index >= vertices.size(); };
    const auto badPart = [&](const SubMesh& part) {
        return size_t{part.firstIndex} + part.indexCount > indices.size();
    };
    if (std::ranges::any_of(indices, badIndex) || std::ranges::any_of(subMeshes, badPart)) {
        // Runs `Commit` again on empty arrays, which pass, so a failed `Set` leaves an empty mesh.
        Clear();
        throw std::out_of_range("A mesh refers to vertices or indices that it does not have.");
    }

    // Starts at a real vertex so that the origin does not stretch the box: x of 5 and 7 gives
    // 5..7.
    Vec3 min = vertices.empty() ? Vec3(0.0f) : vertices.front().position;
    Vec3 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    bounds = Bounds::FromMinMax(min, max);
}

}  // namespace engine

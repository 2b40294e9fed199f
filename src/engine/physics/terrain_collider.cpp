/*
 * Builds a triangle mesh from a grid of heights once, when the collider is constructed, and wraps
 * that stored mesh with the given scale whenever its geometry is described. The painted layer
 * weights are looked up on their own and play no part in the mesh.
 */
#include "engine/physics/terrain_collider.h"

#include <stdexcept>

#include "engine/physics/internal/geometry.h"

namespace engine {

namespace {

CollisionMeshPtr Triangulate(const TerrainData& data) {
    const int rows = data.heightRows, columns = data.heightColumns;
    // At least two samples each way also keep the divisions by columns - 1 and rows - 1 from being
    // by zero.
    if (rows < 2 || columns < 2 || std::ssize(data.heights) != std::ptrdiff_t{rows} * columns) {
        throw std::invalid_argument("A terrain needs a full grid of at least 2 by 2 heights.");
    }
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t at = row * columns + column, above = at + columns;
            const Vec3 share(column / (columns - 1.0f), data.heights[at], row / (rows - 1.0f));
            positions.push_back(share * data.size);
            if (row + 1 == rows || column + 1 == columns) continue;
            // Two triangles share the cell's diagonal, wound so that their normals point to +y.
            // With 3 columns, cell 0 gives 0, 3, 4 and 0, 4, 1.
            indices.insert(indices.end(), {at, above, above + 1, at, above + 1, at + 1});
        }
    }
    return std::make_shared<CollisionMesh>(std::move(positions), indices);
}

}  // namespace

float TerrainData::Weight(int row, int column, int layer) const {
    const auto within = [](int index, int count) { return index >= 0 && index < count; };
    if (!within(row, alphamapHeight) || !within(column, alphamapWidth) ||
        !within(layer, layerCount)) {
        return 0.0f;
    }
    // With a width of 4 and 3 layers, row 1, column 2, layer 1 is at (4 + 2) * 3 + 1 = 19.
    const std::size_t at = (std::size_t(row) * alphamapWidth + column) * layerCount + layer;
    return at < weights.size() ? weights[at] : 0.0f;
}

TerrainCollider::TerrainCollider(TerrainDataPtr terrain)
    : data(std::move(terrain)), surface(Triangulate(*data)) {}

physics::Geometry TerrainCollider::Describe(Vec3 scale) const {
    return physics::Geometry::SurfaceOf(*surface, scale);
}

}  // namespace engine

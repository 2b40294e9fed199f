/*
 * Describes the caller's vertex and index arrays to Bullet without copying them, then builds a
 * bounding volume tree over the triangles.
 */
#include "engine/physics/internal/triangle_tree.h"

namespace engine::physics {

TriangleTree::Arrays::Arrays(std::span<const Vec3> positions,
                             std::span<const std::uint32_t> indices) {
    btIndexedMesh mesh;
    // Leftover indices are ignored: 7 make 2 triangles.
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    mesh.m_numVertices = static_cast<int>(positions.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    mesh.m_vertexStride = sizeof(Vec3);
    // Must be stated, as a double-precision Bullet would otherwise read the vertices as doubles.
    mesh.m_vertexType = PHY_FLOAT;
    addIndexedMesh(mesh);
}

// The tree reads through `arrays` while it is built, so that member must be declared first.
TriangleTree::TriangleTree(std::span<const Vec3> positions, std::span<const std::uint32_t> indices)
    : arrays(positions, indices), tree(&arrays, /*useQuantizedAabbCompression=*/true) {}

}  // namespace engine::physics

/*
 * Builds a convex hull with Bullet's hull computer and stores its corners and faces around the
 * middle of the given bounds.
 */
#include "engine/physics/internal/hull.h"

#include <LinearMath/btConvexHullComputer.h>

namespace engine::physics {

namespace {

Hull::Face ReadFace(const btConvexHullComputer& computer, int index) {
    Hull::Face face{Zero, {}};
    const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[index]];
    const btConvexHullComputer::Edge* edge = first;
    do {
        face.corners.push_back(edge->getSourceVertex());
        // Summed round the closed loop, these products give the face's normal wherever the origin
        // lies, even if some neighbouring corners are in line.
        face.normal += computer.vertices[edge->getSourceVertex()].cross(
            computer.vertices[edge->getTargetVertex()]);
        edge = edge->getNextEdgeOfFace();
    } while (edge != first);
    face.normal.safeNormalize();
    return face;
}

}  // namespace

Hull::Hull(std::span<const Vec3> points, const Bounds& bounds) : extents(ToVector(bounds.extents)) {
    btConvexHullComputer computer;
    // `points` must not be empty, because its first element is read.
    computer.compute(&points.front().x, sizeof(Vec3), static_cast<int>(points.size()), 0, 0);
    // Faces name their corners by index, so the vertices must keep the computer's order.
    for (int i = 0; i < computer.vertices.size(); ++i) {
        // The computer's own vertices are rounded to its grid.
        vertices.push_back(ToVector(points[computer.original_vertex_index[i]] - bounds.center));
    }
    for (int i = 0; i < computer.faces.size(); ++i) faces.push_back(ReadFace(computer, i));
}

}  // namespace engine::physics

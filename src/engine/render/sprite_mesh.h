#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace engine {

/// A mesh of quads that is laid anew for each view, in memory that it keeps.
class SpriteMesh {
public:
    void Begin() {
        vertices.clear();
        indices.clear();
    }

    /// The corners go round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    /// `right` and `up` reach from the centre to the edges.
    void AddSprite(Vec3 center, Vec3 right, Vec3 up, Color32 color) {
        const auto corner = [&](float u, float v) {
            return Vertex{center + right * (2 * u - 1) + up * (2 * v - 1), Axis::Up, {u, v}, color};
        };
        AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }

    const Mesh& Finish() {
        mesh.Set(vertices, indices);
        return mesh;
    }

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Mesh mesh;
};

}  // namespace engine

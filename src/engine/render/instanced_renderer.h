#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Draws many copies of a mesh that need no objects of their own, such as trees. Each copy is
/// culled by itself, also by the draw distances.
class InstancedRenderer final : public Renderer {
public:
    /// The placements are in world space; the object's pose plays no part.
    void SetInstances(MeshPtr newMesh, std::vector<Mat4> newPlacements);
    const MeshPtr& Mesh() const { return mesh; }
    const std::vector<Mat4>& Placements() const { return placements; }

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds WorldBounds() const override { return bounds; }
    Geometry GeometryFor(const Camera& camera) override;

private:
    MeshPtr mesh;
    std::vector<Mat4> placements;
    std::vector<Bounds> placedBounds;
    Bounds bounds;
};

}  // namespace engine

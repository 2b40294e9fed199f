#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace engine {

/// Draws a mesh at its object. Renderers with the same mesh and material share one draw call.
class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

private:
    void CopyVisualTo(Object& copy) const override;
};

/// Gives `object` a mesh renderer.
MeshRenderer& AddMesh(Object& object, MeshPtr mesh, MaterialPtr material);
MeshRenderer& AddMesh(Object& object, MeshPtr mesh, std::vector<MaterialPtr> materials);

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/animation/humanoid.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class Animator;

/// A mesh around a skeleton at rest, and the bones that carry each of its vertices.
struct Skin {
    struct Binding {
        Bone first = Bone::Hips;
        Bone second = Bone::Hips;
        float secondWeight = 0.0f;
    };

    MeshPtr mesh;
    std::vector<Binding> bindings;
};

/// Draws a skin in its animator's pose. The mesh is bent only when a camera sees it.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<const Skin> skin;
    Ref<Animator> animator;  ///< on the same object

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

private:
    void CopyVisualTo(Object& copy) const override;

    bool IsPosed() const;
    void Bend();

    Mesh bent;
    std::vector<Vertex> vertices;
    std::uint32_t bentRevision = 0;
    Mat4 placement;
};

}  // namespace engine

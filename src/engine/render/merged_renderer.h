#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"

namespace engine {

/// Draws the meshes of a few renderers that ride together, such as the panels of a car, as one
/// mesh: one call for each material in place of one for each material of each renderer. A member
/// is merged while it stands where it stood when it joined, is shown, and looks as the lead does
/// (the same materials, switches and distances, and no values of its own); one that opens, comes
/// off, changes its mesh or its look draws itself again until it is back. The merged mesh lies in
/// the lead's axes and takes the lead's materials, so a repaint of all members shows at once.
class MergedRenderer final : public Renderer {
public:
    /// The first is the lead. Each member's pose in the lead's axes is taken now.
    void Merge(std::span<MeshRenderer* const> members);

    /// How many members it draws in their place.
    int MergedCount() const { return static_cast<int>(mergedCount); }
    const MeshPtr& MergedMesh() const { return mesh; }

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;
    const Renderer& Look() const override;

private:
    struct Member {
        Ref<MeshRenderer> renderer;
        Mat4 inLead{1.0f};  ///< taken when it joined
        const Mesh* mesh = nullptr;
        std::uint64_t meshChange = 0;
        bool merged = false;
    };

    void OnLateFrame() override;
    void OnDisable() override;

    /// Draws as the lead does: casting shadows or not, and over the same distances.
    void TakeSwitches(const Renderer& lead);
    bool Mergeable(const Member& member) const;
    void Rebuild();
    void ReleaseAll();

    std::vector<Member> members;
    MeshPtr mesh;
    size_t mergedCount = 0;
    LayerMask layers = 0;  ///< of the merged members, which a camera must all see
};

}  // namespace engine

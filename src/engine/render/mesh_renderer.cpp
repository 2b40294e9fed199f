/*
 * Draws a mesh at its owner's pose: bounds and geometry are worked out from the two on request,
 * and AddMesh sets up both new renderers and visual copies.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace engine {

Bounds MeshRenderer::LocalBounds() const {
    return mesh ? mesh->LocalBounds() : Bounds();
}

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(Owner().LocalToWorld());
}

Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) {
    // The one matrix is passed by address, not copied, so the result must not outlive the owner's
    // matrix.
    return {mesh.get(), {&Owner().LocalToWorld(), 1}};
}

void MeshRenderer::CopyVisualTo(Object& copy) const {
    // The twin points to the same mesh and materials, so an edit to either shows on both objects.
    MeshRenderer& twin = AddMesh(copy, mesh, materials);
    twin.SetEnabled(Enabled());
    twin.forcedOff = forcedOff;
    twin.shadowCasting = shadowCasting;
    twin.receiveShadows = receiveShadows;
    twin.minDrawDistance = minDrawDistance;
    twin.maxDrawDistance = maxDrawDistance;
    twin.sortingOrder = sortingOrder;
}

MeshRenderer& AddMesh(Object& object, MeshPtr mesh, MaterialPtr material) {
    return AddMesh(object, std::move(mesh), std::vector{std::move(material)});
}

MeshRenderer& AddMesh(Object& object, MeshPtr mesh, std::vector<MaterialPtr> materials) {
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = std::move(materials);
    return renderer;
}

}  // namespace engine

/*
 * Works out a world box for each copy and one around them all when the instances are set, so a
 * draw only hands over stored data.
 */
#include "engine/render/instanced_renderer.h"

#include "engine/render/mesh.h"

namespace engine {

void InstancedRenderer::SetInstances(MeshPtr newMesh, std::vector<Mat4> newPlacements) {
    mesh = std::move(newMesh);
    placements = std::move(newPlacements);
    placedBounds.clear();
    for (const Mat4& placement : placements) {
        placedBounds.push_back((mesh ? mesh->LocalBounds() : Bounds()).Transformed(placement));
    }
    // Begins with the first copy's box, so the union holds nothing but the copies.
    bounds = placedBounds.empty() ? Bounds() : placedBounds.front();
    for (const Bounds& placed : placedBounds) bounds.Encapsulate(placed);
}

Renderer::Geometry InstancedRenderer::GeometryFor(const Camera&) {
    return {mesh.get(), placements, placedBounds};
}

}  // namespace engine

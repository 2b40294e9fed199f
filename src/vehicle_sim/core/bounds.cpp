/*
 * Measures an object and its children through their renderers. Combined works in world axes and
 * serves the centre and extent queries, MeshesInOwnAxes works in the object's own axes, and
 * FetchBiggestMesh compares single meshes. With nothing to measure, the boxes are default ones and
 * the mesh is null.
 */
#include "vehicle_sim/core/bounds.h"

#include <optional>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

using namespace engine;

namespace Tarmavion::Traxvel_GetBounds {

Bounds Combined(const Object& object) {
    // Starting without a box keeps a default one from being merged into the result.
    std::optional<Bounds> all;
    for (const Renderer* renderer : object.GetAllInChildren<Renderer>()) {
        const RendererKind kind = renderer->Kind();
        // Particles and trails can reach far from the body and would swell the box.
        if (kind == RendererKind::Particles || kind == RendererKind::Trail) continue;
        if (all) {
            all->Encapsulate(renderer->WorldBounds());
        } else {
            all = renderer->WorldBounds();
        }
    }
    return all.value_or(Bounds{});
}

Bounds MeshesInOwnAxes(const Object& object) {
    std::optional<Bounds> all;
    const Mat4 toObject = object.WorldToLocal();
    for (const MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        // Read from the right, the product goes from mesh to world to object space, so moving or
        // turning the whole object does not change the box.
        const Bounds box =
            renderer->mesh->LocalBounds().Transformed(toObject * renderer->Owner().LocalToWorld());
        all ? all->Encapsulate(box) : void(all = box);
    }
    return all.value_or(Bounds{});
}

Vec3 FetchBoundsCenter(const Object& object) {
    return Combined(object).center;
}

float ProcessMaxBoundsExtent(const Object& object) {
    const Vec3 extents = Combined(object).extents;
    return std::max({extents.x, extents.y, extents.z});
}

MeshRenderer* FetchBiggestMesh(const Object& object) {
    MeshRenderer* biggest = nullptr;
    const auto size = [](const MeshRenderer* it) { return Length(it->mesh->LocalBounds().Size()); };
    for (MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>()) {
        // The mesh is tested first because size reads it. Sizes are box diagonals before the
        // object's scale, and on a tie the earlier renderer stays.
        if (renderer->mesh && (!biggest || size(renderer) > size(biggest))) biggest = renderer;
    }
    return biggest;
}

}  // namespace Tarmavion::Traxvel_GetBounds

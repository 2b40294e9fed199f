/*
 * Measures a car in its own space by merging the boxes of its enabled mesh renderers, leaving out
 * those that only cast shadows. The result is empty when no part counts.
 */
#include "shell/garage/car_outline.h"

#include "engine/render/renderer.h"

using namespace engine;

namespace Tarmavion {

std::optional<Bounds> MeasureCar(const Object& car) {
    const Mat4 toCar = car.WorldToLocal();
    std::optional<Bounds> all;
    car.Search(Inactive::Skip, [&](const Object& part) {
        const Renderer* renderer = part.Get<Renderer>();
        if (!renderer || !renderer->Enabled() || renderer->Kind() != RendererKind::Mesh ||
            renderer->shadowCasting == ShadowCasting::ShadowsOnly)
            return false;
        // Measured before the part's transform, so its scale does not count here.
        if (Length(renderer->LocalBounds().Size()) < 0.02f) return false;
        const Bounds bounds = renderer->LocalBounds().Transformed(toCar * part.LocalToWorld());
        all ? all->Encapsulate(bounds) : void(all = bounds);
        return false;
    });
    return all;
}

}  // namespace Tarmavion

#include "modes/crush/crush_surface_variation.h"

#include <cmath>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/property_block.h"
#include "engine/scene/object.h"

using namespace engine;

namespace Tarmavion {

namespace {

/// x reduced into [0, m), safe from rounding at the top.
float Wrap(float x, float m) {
    return Clamp(x - std::floor(x / m) * m, 0.0f, m);
}

}  // namespace

void CrushSurfaceVariation::Apply(Object& root) {
    static const PropertyId SeedId("_Seed");
    const Vec3 at = root.Position();
    const float base = Wrap(0.731f * at.x + 0.173f * at.y + 1.379f * at.z, 97.0f);
    // Run once per structure as a level is set up, never per frame.
    const std::vector<MeshRenderer*> renderers =
        root.GetAllInChildren<MeshRenderer>(Inactive::Include);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer& renderer = *renderers[i];
        const MaterialPtr material = renderer.GetMaterial();
        if (!material || !material->HasProperty(SeedId)) continue;
        renderer.overrides.SetFloat(SeedId, Wrap(base + 1.618034f * static_cast<float>(i), 997.0f));
    }
}

}  // namespace Tarmavion

/*
 * Turns the scene's lights into a short ranked list for one view, then picks from it for each
 * draw. Gather drops lights that are too weak or out of view and sorts the rest by importance.
 * ChooseFor answers with bits that are indices into that sorted list, and Pack turns such bits
 * into shader vectors. A choice therefore holds only until the next Gather.
 */
#include "engine/render/lamp_set.h"

#include <bit>

#include "engine/render/light.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// The masks in LampChoice have 32 bits, one for each lamp, so a longer list would shift past their
// end.
constexpr size_t MaxLamps = 32;
/// A further directional light is lit as a point this many metres away, and of endless range.
constexpr float FarAway = 10'000.0f;

// Radians from the axis to the edge. The clamp keeps the angle above zero, so that VectorsOf never
// divides by a zero difference of cosines.
float HalfCone(const Light& light) {
    return Clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f * DegToRad;
}

Bounds ReachOf(const Light& light, Vec3 position, Vec3 forward) {
    if (light.kind == LightKind::Directional) return {position, Vec3(2 * FarAway)};
    if (light.kind == LightKind::Point) return {position, Vec3(light.range)};

    // The cone with its rounded end lies within its tip, and its rim's disc at both distances.
    const Vec3 rim = glm::sqrt(glm::max(1.0f - forward * forward, 0.0f)) * light.range *
                     std::sin(HalfCone(light));
    // Facing +z with a range of 10 and a 60 degree cone, the rim is (5, 5, 0). The discs lie at z
    // 10 and 8.66, and with the tip the box spans z 0 to 10.
    Bounds reach{position + forward * light.range, rim};
    reach.Encapsulate({position + forward * light.range * std::cos(HalfCone(light)), rim});
    reach.Encapsulate(position);
    return reach;
}

/// The layout is described at LampLight in assets/shaders/include/lighting.glsl.
std::array<Vec4, 3> VectorsOf(const Light& light, Vec3 fromEye, Vec3 forward) {
    const Vec3 color = Radiance(light);
    if (light.kind == LightKind::Directional) {
        return {Vec4(forward * -FarAway, 0.0f), Vec4(color, 1.0f), Vec4(0.0f)};
    }
    const Vec4 place(fromEye, 1.0f / Square(light.range));
    if (light.kind == LightKind::Point) return {place, Vec4(color, 1.0f), Vec4(0.0f)};

    const float outer = std::cos(HalfCone(light)), inner = std::cos(HalfCone(light) * 0.5f);
    // A direction at cosine c from the axis yields c * scale - outer * scale: 0 at the cone's
    // edge, 1 at half that angle. Point lights get the same sum as a constant 1 from a zero axis.
    const float scale = 1.0f / (inner - outer);
    return {place, Vec4(color, -outer * scale), Vec4(forward * scale, 0.0f)};
}

}  // namespace

Vec3 Radiance(const Light& light) {
    return Vec3(light.color.ToLinear()) * light.intensity;
}

void LampSet::Gather(std::span<Light* const> lights, const Light* sun, const Frustum& view,
                     Vec3 eye, int perPixelLimit) {
    pixelLimit = std::min(perPixelLimit, MaxLampsPerDraw);
    lamps.clear();
    for (const Light* light : lights) {
        // The negated comparisons also drop NaN. A directional light needs a range above zero too,
        // though its reach ignores it.
        if (light == sun || !(light->intensity > 0.01f) || !(light->range > 0.0f)) continue;
        const Vec3 position = light->Owner().Position(), forward = light->Owner().Forward();
        const Bounds reach = ReachOf(*light, position, forward);
        if (!view.Sees(reach)) continue;

        const bool directional = light->kind == LightKind::Directional;
        const float asked = light->renderMode == LightRenderMode::PerPixel ? 4.0f : 1.0f;
        // With intensity 1 and range 10 at 10 metres, an automatic lamp scores 10 / 20 = 0.5 and a
        // per-pixel one 2.
        const float importance =
            asked * light->intensity * light->range / (10.0f + Distance(position, eye));
        lamps.push_back({reach, directional ? Infinity : importance,
                         directional || light->renderMode == LightRenderMode::PerVertex,
                         VectorsOf(*light, position - eye, forward)});
    }
    // The strongest come first, so the cut drops the weakest and ChooseFor can simply take lamps
    // in order. Directional ones, at infinity, lead.
    std::ranges::sort(lamps, std::greater(), &Lamp::importance);
    if (lamps.size() > MaxLamps) lamps.resize(MaxLamps);
}

LampChoice LampSet::ChooseFor(const Bounds& bounds) const {
    LampChoice choice;
    for (size_t i = 0; i < lamps.size(); ++i) {
        const Lamp& lamp = lamps[i];
        if (!lamp.reach.Intersects(bounds)) continue;
        // On a mesh much larger than the lamp's reach, one lit vertex would flood whole faces.
        const bool suitsVertices = Length(bounds.extents) < 2.0f * Length(lamp.reach.extents);
        // A lamp that finds the pixel places taken falls through to the vertex ones.
        if (!lamp.perVertexOnly && std::popcount(choice.perPixel) < pixelLimit) {
            choice.perPixel |= 1u << i;
        } else if (suitsVertices && std::popcount(choice.perVertex) < MaxLampsPerDraw) {
            choice.perVertex |= 1u << i;
        }
    }
    return choice;
}

LampSet::Packed LampSet::Pack(uint32_t chosen) const {
    Packed packed;
    auto end = packed.begin();
    // Clears the lowest set bit each round: 0b1010 copies lamp 1, then lamp 3. More than
    // MaxLampsPerDraw bits would overrun the array.
    for (; chosen != 0; chosen &= chosen - 1) {
        end = std::ranges::copy(lamps[std::countr_zero(chosen)].vectors, end).out;
    }
    return packed;
}

}  // namespace engine

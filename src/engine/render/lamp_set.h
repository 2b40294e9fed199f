#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/render_fwd.h"

namespace engine {

constexpr int MaxLampsPerDraw = 4;

/// The lamps that light one draw: a bit for each lamp of a `LampSet`.
struct LampChoice {
    uint32_t perPixel = 0;
    uint32_t perVertex = 0;

    auto operator<=>(const LampChoice&) const = default;
};

/// The lights other than the sun that matter most to one view.
class LampSet {
public:
    using Packed = std::array<Vec4, 3 * MaxLampsPerDraw>;

    void Gather(std::span<Light* const> lights, const Light* sun, const Frustum& view, Vec3 eye,
                int perPixelLimit);
    LampChoice ChooseFor(const Bounds& bounds) const;
    /// The chosen lamps as the shaders read them, filled up with dark ones.
    Packed Pack(uint32_t chosen) const;

private:
    struct Lamp {
        Bounds reach;
        float importance;
        bool perVertexOnly;
        std::array<Vec4, 3> vectors;
    };

    std::vector<Lamp> lamps;
    int pixelLimit = 0;
};

/// A light's colour times its intensity, in linear units.
Vec3 Radiance(const Light& light);

}  // namespace engine

/*
 * Draws a patch of scratches in code and registers the material that carries it. The scores are
 * drawn first, then each texel takes the strongest one that covers it.
 */
#include "content/appearance_resources.h"

#include <array>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// One scratch across the patch: nearly along it, as a sliding hit leaves them.
struct Score {
    float v, slope, from, to, width, depth;
};

/// A patch of fine scores, strongest through its middle; they are in the alpha.
TexturePtr MakeScratchTexture() {
    std::array<Score, 46> scores;
    // A constant seed gives the same scratches each time. The product wraps at 32 bits, and the
    // top 24 bits become a value from 0 up to, but not including, 1.
    std::uint32_t seed = 0x5C2A7u;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (Score& score : scores) {
        // The initialisers run in this order, so adding or moving a draw changes the pattern. from
        // ends near 0.4 and to starts at 0.6, so the length divided by below is never zero.
        score = {.v = 0.12f + 0.76f * next(),
                 .slope = (next() - 0.5f) * 0.16f,
                 .from = 0.05f + 0.35f * next(),
                 .to = 0.6f + 0.35f * next(),
                 .width = 0.0025f + 0.006f * next(),
                 .depth = 0.45f + 0.55f * next()};
    }
    return Texture::Generate(256, 256, [&](Vec2 uv) {
        float alpha = 0.0f;
        for (const Score& score : scores) {
            if (uv.x < score.from || uv.x > score.to) continue;
            const float along = (uv.x - score.from) / (score.to - score.from);
            const float gap = std::abs(uv.y - (score.v + score.slope * (uv.x - 0.5f)));
            const float line = std::max(0.0f, 1.0f - gap / score.width);
            const float taper = std::sin(along * Pi);
            // The strongest score wins instead of a sum, so crossings never pass an alpha of 1.
            alpha = std::max(alpha, line * score.depth * std::sqrt(taper));
        }
        return Color{1.0f, 1.0f, 1.0f, alpha};
    });
}

MaterialPtr MakeScratchPaint() {
    MaterialPtr paint = Material::Create("ScratchedPaint");
    paint->name = "Vehicle Scratch Paint";
    paint->SetTexture("_ScratchTex", MakeScratchTexture());
    paint->SetTextureTiling("_ScratchTex", Vec2(1.0f));
    return paint;
}

}  // namespace

void AddAppearanceResources() {
    Resources::Add<Material>("VehicleScratchPaint", MakeScratchPaint);
}

}  // namespace Tarmavion::Content

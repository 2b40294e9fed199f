/*
 * Paints the city's textures in code and wraps them in materials. For the ground and the water, a
 * function that maps a texture coordinate to a colour is run over a small square, which then
 * repeats every so many metres. These functions must therefore match at opposite edges, and
 * Patches and the slabs wrap their cells for that reason. Signs work differently: one large
 * texture is cut into equal slots, and Find fills the next slot whenever it meets a new text.
 */
#include "procedural/city/kit/materials.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/text/text_bitmap.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

constexpr int GrainSize = 256;
constexpr int AtlasSize = 1024, LineHeight = 56;
// 56 * 6 = 336 pixels, so three slots fit across the 1024 of the atlas.
constexpr int LineWidth = LineHeight * SignAtlas::Aspect;

/// In 0..1, and the same for the same cell.
float Speck(Vec2 cell) {
    return Random(FloorToInt(cell.x) * 7919 + FloorToInt(cell.y) * 104729).Value();
}

/// Soft patches in -0.5..0.5 that repeat with the texture, so many to a side.
float Patches(Vec2 uv, Vec2 count) {
    const Vec2 at = uv * count, within = glm::fract(at);
    // The modulo makes the last cell blend into the first. With a count of 3, u = 0.9 gives 2.7,
    // which lies between cells 2 and 0. Counts must be whole numbers, or a seam shows.
    const auto corner = [&](float x, float y) { return Speck(glm::mod(at + Vec2(x, y), count)); };
    return SmoothStep(SmoothStep(corner(0, 0), corner(1, 0), within.x),
                      SmoothStep(corner(0, 1), corner(1, 1), within.x), within.y) -
           0.5f;
}

float Grain(Vec2 uv) {
    // One cell per texel, so neighbouring texels are unrelated.
    return Speck(uv * float{GrainSize}) - 0.5f;
}

Color Grey(float shade) {
    return Colors::White.Shaded(shade);
}

Color AsphaltAt(Vec2 uv) {
    return Grey(0.93f + Grain(uv) * 0.07f + Patches(uv, Vec2(3)) * 0.05f +
                Patches(uv, Vec2(17)) * 0.025f);
}

Color SlabsAt(Vec2 uv) {
    Vec2 at = uv * 8.0f;
    // Every row is shifted by half a slab against the one before. Wrapping at 8 gives a slab that
    // is cut by the texture's edge the same shade on both sides, and eight rows add up to four
    // whole slabs, so the joints meet at the top as well.
    at.x = Repeat(at.x + std::floor(at.y) * 0.5f, 8.0f);
    const bool joint = glm::fract(at.x) < 0.04f || glm::fract(at.y) < 0.04f;
    return Grey(joint ? 0.8f : 0.92f + Speck(at) * 0.07f + Grain(uv) * 0.02f);
}

Color TurfAt(Vec2 uv) {
    const float dry = Patches(uv, Vec2(4)) + Patches(uv, Vec2(13)) * 0.5f;
    // Dry patches gain more red than green and no blue, which turns them yellowish.
    return Color{0.9f + dry * 0.13f, 0.93f + dry * 0.06f, 0.9f}.Shaded(1.0f + Grain(uv) * 0.08f);
}

Color GritAt(Vec2 uv) {
    return Grey(0.91f + Grain(uv) * 0.11f + Patches(uv, Vec2(5)) * 0.08f +
                Patches(uv, Vec2(23)) * 0.05f);
}

Color RipplesAt(Vec2 uv) {
    const float wave = Patches(uv, {11, 37}) + Patches(uv, {23, 61}) * 0.6f;
    // Only crests get the extra light: it starts at a wave of 0.35 and is full at about 0.52.
    return Grey(0.82f + wave * 0.08f + SmoothStep(0.0f, 0.14f, (wave - 0.35f) * 6.0f));
}

MaterialPtr Textured(Color (*paint)(Vec2), float metresPerRepeat, float smoothness = 0.1f) {
    MaterialPtr material = Material::Lit(Colors::White, smoothness);
    material->SetTexture("_MainTex", Texture::Generate(GrainSize, GrainSize, paint));
    material->SetTextureTiling("_MainTex", Vec2(1.0f / metresPerRepeat));
    return material;
}

}  // namespace

MaterialPtr GroundLook(Surface surface) {
    switch (surface) {
        case Surface::Asphalt: return Textured(AsphaltAt, 14.0f);
        case Surface::Paving: return Textured(SlabsAt, 7.0f);
        case Surface::Grass: return Textured(TurfAt, 36.0f);
        // Gravel and sand share this texture and differ only by the colour painted on their faces.
        default: return Textured(GritAt, 22.0f);
    }
}

MaterialPtr WaterLook() {
    return Textured(RipplesAt, 60.0f, 0.8f);
}

MaterialPtr MarkingLook() {
    MaterialPtr material = Material::Lit(Grey(0.94f));
    material->SetDepthOffset(1);
    return material;
}

SignAtlas::SignAtlas() : texture(std::make_shared<Texture>(AtlasSize, AtlasSize)) {
    // Clear texels are white too, so filtering at the edge of a letter doesn't mix in a dark rim.
    texture->SetPixels(std::vector(AtlasSize * AtlasSize, Color32(255, 255, 255, 0)));
    texture->mipmaps = true;
}

Rect SignAtlas::Find(const std::string& text) {
    if (const auto found = known.find(text); found != known.end()) return found->second;

    constexpr int columns = AtlasSize / LineWidth;
    // The number of known texts picks the slot, which works because none is ever removed. With 7
    // known, the next goes to left 336, bottom 112.
    const int left = known.size() % columns * LineWidth,
              bottom = known.size() / columns * LineHeight;
    // 18 rows of three make room for 54 texts. This throws before anything is painted or recorded,
    // so earlier texts stay usable.
    if (bottom + LineHeight > AtlasSize) throw std::length_error("The city has too many signs.");

    constexpr int margin = 6;
    const ui::TextStyle style{.font = ui::FontFace::Heavy,
                              .fontSize = LineHeight * 0.8f,
                              .autoSize = true,
                              .align = Vec2(0.5f),
                              .wrap = false};
    // The margin at both ends keeps neighbours in a row from bleeding into each other when the
    // texture is filtered.
    const auto letters = ui::TextBitmap::Render(text, style, LineWidth - 2 * margin, LineHeight);
    for (int y = 0; y < letters.height; ++y) {
        for (int x = 0; x < letters.width; ++x) {
            texture->SetPixel(left + margin + x, bottom + y,
                              Colors::White.WithAlpha(letters.CoverageAt(x, y)));
        }
    }
    const Vec2 corner(left, bottom);
    // The whole slot is returned, margins included, so its shape is always that of `Aspect`,
    // however short the text.
    return known[text] =
               Rect::FromMinMax(corner / float{AtlasSize},
                                (corner + Vec2(LineWidth, LineHeight)) / float{AtlasSize});
}

MaterialPtr SignAtlas::Look() const {
    MaterialPtr material = Material::Unlit(Grey(0.95f), Blending::Alpha);
    material->SetTexture("_MainTex", texture);
    material->SetDepthOffset(1);
    return material;
}

}  // namespace Tarmavion::Content::City

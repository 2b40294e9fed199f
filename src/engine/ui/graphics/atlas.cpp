#include "engine/ui/graphics/atlas.h"

#include "engine/render/texture.h"
#include "engine/ui/graphics/distance_field.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/font.h"

namespace engine::ui {
namespace {

constexpr float TexelsPerEm = 52.0f;

/// Whole texels around `content` and its spread, in the content's own units.
Rect FieldArea(const Rect& content, float texelsPerUnit) {
    const Vec2 texels = glm::ceil(content.Size() * texelsPerUnit) + 2.0f * Atlas::SpreadTexels;
    const Vec2 min = content.Min() - Atlas::SpreadTexels / texelsPerUnit;
    return Rect::FromMinMax(min, min + texels / texelsPerUnit);
}

Rect BoundsOf(const std::vector<Segment>& outline) {
    Vec2 min(Infinity);
    Vec2 max(-Infinity);
    for (const Segment& segment : outline) {
        min = glm::min(min, segment.from);
        max = glm::max(max, segment.from);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace

void AtlasCell::AddTo(ShapeMesh& mesh, Vec2 origin, float scale, const Pen& pen) const {
    if (area.width <= 0.0f || scale <= 0.0f) return;
    const float range = 2.0f * spread * scale;
    mesh.AddRect(Rect::FromMinMax(origin + area.Min() * scale, origin + area.Max() * scale),
                 pen.color, uv, {range, std::max(0.1f, 0.5f - pen.grow / range), pen.softness});
}

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

const TexturePtr& Atlas::GetTexture() {
    if (!texture) {
        texture = std::make_shared<Texture>(Side, Side, TextureFormat::Single);
        texture->name = "UI atlas";
        texture->wrap = TextureWrap::Clamp;
    }
    return texture;
}

AtlasCell Atlas::Glyph(const Font& font, std::uint32_t glyph) {
    if (const auto known = glyphs.find({&font, glyph}); known != glyphs.end()) return known->second;

    AtlasCell cell{.spread = SpreadTexels / TexelsPerEm};
    std::vector<Segment> outline = font.Outline(glyph);
    if (!outline.empty()) {
        cell.area = FieldArea(BoundsOf(outline), TexelsPerEm);
        for (Segment& segment : outline) {
            segment.from = (segment.from - cell.area.Min()) * TexelsPerEm;
            segment.to = (segment.to - cell.area.Min()) * TexelsPerEm;
        }
        const int width = RoundToInt(cell.area.width * TexelsPerEm);
        const int height = RoundToInt(cell.area.height * TexelsPerEm);
        cell.uv = Store(width, height, DistanceField(outline, width, height, SpreadTexels));
    }
    return glyphs[{&font, glyph}] = cell;
}

AtlasCell Atlas::Picture(const SpritePtr& drawnSprite) {
    if (const auto known = pictures.find(drawnSprite); known != pictures.end())
        return known->second;

    const Drawing& drawing = *drawnSprite->drawing;
    const Vec2 grid = drawing.GridSize();
    const float density = drawnSprite->detail / std::max(grid.x, grid.y);
    AtlasCell cell{FieldArea({0, 0, grid.x, grid.y}, density), SpreadTexels / density};

    const int width = RoundToInt(cell.area.width * density);
    const int height = RoundToInt(cell.area.height * density);
    std::vector<std::uint8_t> field;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 point = cell.area.Min() + Vec2(x + 0.5f, y + 0.5f) / density;
            field.push_back(EncodeDistance(drawing.DistanceAt(point), cell.spread));
        }
    }
    cell.uv = Store(width, height, field);
    return pictures[drawnSprite] = cell;
}

Rect Atlas::Store(int width, int height, std::span<const std::uint8_t> field) {
    if (shelfX + width > Side) {
        shelfX = 0;
        shelfY += std::exchange(shelfHeight, 0);
    }
    if (shelfY + height > Side) {
        glyphs.clear();
        pictures.clear();
        shelfX = shelfY = shelfHeight = 0;
        GetTexture()->Fill(Colors::Clear);
        ++generation;
    }
    GetTexture()->SetRegion(shelfX, shelfY, width, height, field);
    const Vec2 min(shelfX, shelfY);
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    return Rect::FromMinMax(min / float{Side}, (min + Vec2(width, height)) / float{Side});
}

}  // namespace engine::ui

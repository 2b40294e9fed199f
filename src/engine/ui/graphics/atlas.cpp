/*
 * Packs distance fields of glyphs and drawings into one texture, row by row on shelves, and
 * remembers where each lies. A lookup that misses paints the field on the spot; a drawing can also
 * be painted some rows at a time, its progress kept apart until it is stored. When no shelf is
 * left, all cells are forgotten and the generation changes, so a cell or mesh kept from before no
 * longer fits the texture. Warm-ups only fill the cache ahead of those lookups.
 */
#include "engine/ui/graphics/atlas.h"

#include <deque>
#include <set>

#include "engine/render/texture.h"
#include "engine/render/warm_up.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/distance_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/font.h"

namespace engine::ui {
namespace {

constexpr float TexelsPerEm = 52.0f;
/// Of a warm-up's step: about a millisecond for the largest drawings.
constexpr int RowsPerStep = 16;

/// Whether the object shows once its tree wakes, which may not have happened yet.
bool WakesShown(const Object& object) {
    for (const Object* above = &object; above; above = above->Parent()) {
        if (!above->ActiveSelf()) return false;
    }
    return true;
}

/// Pictures that may wait: a step of one of them in each frame while no warm-up runs.
struct LaterPictures {
    std::deque<SpritePtr> sprites;
    Subscription frames;

    void Add(SpritePtr sprite) {
        sprites.push_back(std::move(sprite));
        if (!frames) frames = World::Current().On(Phase::Draw).Subscribe([this] { Step(); });
    }

    void Step() {
        if (WarmUp::Running()) return;
        // One that is already in the atlas costs nothing, and the next one gets the step.
        while (!sprites.empty() && !Atlas::Shared().PaintPicture(sprites.front(), RowsPerStep)) {
            sprites.pop_front();
        }
        // An empty subscription is what tells `Add` to subscribe again.
        if (sprites.empty()) frames.Reset();
    }
};

/// Whole texels around `content` and its spread, in the content's own units.
Rect FieldArea(const Rect& content, float texelsPerUnit) {
    // A 24 unit square at 2 texels per unit takes 48 + 16 = 64 texels and reaches from -4 to 28.
    // Rounding up to whole texels adds its surplus at the high end.
    const Vec2 texels = glm::ceil(content.Size() * texelsPerUnit) + 2.0f * Atlas::SpreadTexels;
    const Vec2 min = content.Min() - Atlas::SpreadTexels / texelsPerUnit;
    return Rect::FromMinMax(min, min + texels / texelsPerUnit);
}

Rect BoundsOf(const std::vector<Segment>& outline) {
    Vec2 min(Infinity);
    Vec2 max(-Infinity);
    for (const Segment& segment : outline) {
        // In a closed outline each end is the start of another segment, so the starts alone give
        // the bounds. An empty outline would give an inside-out box; callers check first.
        min = glm::min(min, segment.from);
        max = glm::max(max, segment.from);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace

void AtlasCell::AddTo(ShapeMesh& mesh, Vec2 origin, float scale, const Pen& pen) const {
    if (area.width <= 0.0f || scale <= 0.0f) return;
    // The distance, in mesh units, over which the field runs from 0 to 1. With a spread of 4 and a
    // scale of 2 it is 16, so growing by 4 moves the edge from 0.5 to 0.25. The floor of 0.1 stops
    // the edge short of the field's rim, where the bytes run out.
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
            // From ems to texels, with the area's low corner at 0. The cell itself stays in ems,
            // so one field serves every font size.
            segment.from = (segment.from - cell.area.Min()) * TexelsPerEm;
            segment.to = (segment.to - cell.area.Min()) * TexelsPerEm;
        }
        const int width = RoundToInt(cell.area.width * TexelsPerEm);
        const int height = RoundToInt(cell.area.height * TexelsPerEm);
        cell.uv = Store(width, height, DistanceField(outline, width, height, SpreadTexels));
    }
    // Entered only after `Store`, which may empty the map; an earlier entry would be lost with the
    // rest. A glyph without an outline is kept too, with an empty area.
    return glyphs[{&font, glyph}] = cell;
}

AtlasCell Atlas::Picture(const SpritePtr& drawnSprite) {
    if (const auto known = pictures.find(drawnSprite); known != pictures.end())
        return known->second;
    // No limit on the rows, so this also finishes a picture that a warm-up has begun.
    PaintPicture(drawnSprite, std::numeric_limits<int>::max());
    return pictures.at(drawnSprite);
}

bool Atlas::PaintPicture(const SpritePtr& drawnSprite, int rows) {
    if (pictures.contains(drawnSprite)) return false;
    auto unfinished = paintings.find(drawnSprite);
    if (unfinished == paintings.end()) {
        unfinished = paintings.emplace(drawnSprite, StartPainting(*drawnSprite)).first;
    }
    Painting& painting = unfinished->second;
    PaintRows(*drawnSprite, painting, rows);
    // Still short of its last row. The painting stays in `paintings`, which a restart of the atlas
    // leaves alone, as it has no place in the texture yet.
    if (std::ssize(painting.field) < painting.width * painting.height) return true;

    painting.cell.uv = Store(painting.width, painting.height, painting.field);
    pictures[drawnSprite] = painting.cell;
    paintings.erase(unfinished);
    return false;
}

Atlas::Painting Atlas::StartPainting(const Sprite& drawnSprite) {
    const Vec2 grid = drawnSprite.drawing->GridSize();
    // Texels per grid unit along the longer side: a detail of 48 on a 24 square grid gives 2, and
    // a field of 64 by 64 texels with its margins.
    const float density = drawnSprite.detail / std::max(grid.x, grid.y);
    Painting painting{{FieldArea({0, 0, grid.x, grid.y}, density), SpreadTexels / density},
                      density};
    painting.width = RoundToInt(painting.cell.area.width * density);
    painting.height = RoundToInt(painting.cell.area.height * density);
    painting.field.reserve(size_t(painting.width) * painting.height);
    return painting;
}

void Atlas::PaintRows(const Sprite& drawnSprite, Painting& painting, int rows) {
    const Drawing& drawing = *drawnSprite.drawing;
    const AtlasCell& cell = painting.cell;
    // Only whole rows are added, so the size of the field tells where to go on: 1024 bytes at a
    // width of 64 means row 16 is next.
    const int first = static_cast<int>(painting.field.size()) / std::max(painting.width, 1);
    // Limits the rows before adding, as `first` plus the largest int would overflow.
    const int end = first + std::min(rows, painting.height - first);
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < painting.width; ++x) {
            const Vec2 point = cell.area.Min() + Vec2(x + 0.5f, y + 0.5f) / painting.density;
            painting.field.push_back(EncodeDistance(drawing.DistanceAt(point), cell.spread));
        }
    }
}

Rect Atlas::Store(int width, int height, std::span<const std::uint8_t> field) {
    // A field 64 wide at 2000 would end at 2064, past 2048, so it opens a new shelf above the
    // tallest field of this one.
    if (shelfX + width > Side) {
        shelfX = 0;
        shelfY += std::exchange(shelfHeight, 0);
    }
    // The cells have to go together with the texels they point to. The new generation makes each
    // `Graphic` rebuild its mesh and look its cells up again.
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

void WarmUpPictures(const Object& tree) {
    std::set<SpritePtr> queued;
    std::vector<SpritePtr> hidden;
    for (const Image* image : tree.GetAllInChildren<Image>(Inactive::Include)) {
        const SpritePtr& sprite = image->sprite;
        if (!sprite || !sprite->drawing) continue;
        if (!WakesShown(image->Owner())) {
            hidden.push_back(sprite);
        } else if (queued.insert(sprite).second) {
            WarmUp::Queue([sprite] { return Atlas::Shared().PaintPicture(sprite, RowsPerStep); });
        }
    }
    // Waits for the whole tree to be seen, so that a sprite used by both a shown and a hidden
    // image goes to the warm-up alone.
    for (SpritePtr& sprite : hidden) {
        if (queued.insert(sprite).second) PerRun<LaterPictures>().Add(std::move(sprite));
    }
}

}  // namespace engine::ui

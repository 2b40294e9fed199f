/*
 * Paints a city layout into a square texture by filling outlines one over another, with no depth,
 * so whatever is drawn later hides what lies beneath. DrawMap sets that order: outer water, the
 * white of the roads, then blocks, lots and places. For each outline, Fill scales a copy to pixels
 * and goes row by row: Cover finds where sample lines cross it, Span adds up the covered lengths,
 * and Blend turns them into colour. The buffers are shared between rows, so Fill clears its
 * columns before sampling each one.
 */
#include "procedural/city/map_picture.h"

#include "engine/render/texture.h"
#include "procedural/city/land/ground.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr int MapSize = 2048;  ///< pixels a side: sharp on a large screen three times closer
constexpr int SubRows = 4;     ///< samples down each row of pixels, for smooth edges

/// Paints outlines one over another, each pixel taking a colour by the share of it inside.
class MapCanvas {
public:
    explicit MapCanvas(Rect area) : area(area) {}

    void Fill(Outline outline, Color color) {
        // With an area from -500 to 500, a point at x = 0 lands on pixel 1024. Points beyond the
        // area give pixels out of range, which the clamps below and in Span cut off.
        for (Vec2& point : outline) point = (point - area.Min()) / area.Size() * float{MapSize};
        const Rect bounds = BoundsOf(outline);
        const int firstRow = Clamp(FloorToInt(bounds.y), 0, MapSize);
        const int endRow = Clamp(CeilToInt(bounds.Max().y), 0, MapSize);
        // Must take in each entry that Span can touch, since only these are cleared. An outline
        // from x = 10.3 to 12.6 gives 10 and 14, and the clearing below also covers entry 14
        // itself.
        columns = {Clamp(FloorToInt(bounds.x), 0, MapSize),
                   Clamp(CeilToInt(bounds.Max().x) + 1, 0, MapSize)};
        const Color32 ink(color);
        for (int row = firstRow; row < endRow; ++row) {
            std::fill(share.begin() + columns.first, share.begin() + columns.second + 1, 0.0f);
            std::fill(inner.begin() + columns.first, inner.begin() + columns.second + 1, 0.0f);
            for (int sample = 0; sample < SubRows; ++sample)
                Cover(outline, row + (sample + 0.5f) / SubRows);
            Blend(row, ink);
        }
    }

    TexturePtr ToTexture() const {
        const auto texture = std::make_shared<Texture>(MapSize, MapSize);
        texture->SetPixels(pixels);
        texture->wrap = TextureWrap::Clamp;
        texture->mipmaps = true;
        return texture;
    }

private:
    static constexpr float Weight = 1.0f / SubRows;

    /// Adds what one line across the row has inside the outline.
    void Cover(const Outline& outline, float y) {
        crossings.clear();
        Vec2 a = outline.back();
        for (Vec2 b : outline) {
            // Counting an end that lies exactly on the line as below it makes a shared corner
            // count consistently and leaves out level edges, so the crossings come in pairs and
            // InverseLerp has no zero height to divide by.
            if ((a.y > y) != (b.y > y))
                crossings.push_back(Lerp(a.x, b.x, InverseLerp(a.y, b.y, y)));
            a = b;
        }
        std::ranges::sort(crossings);
        // Pairs follow the even-odd rule: where an outline overlaps itself twice, nothing is
        // painted.
        for (size_t i = 1; i < crossings.size(); i += 2) Span(crossings[i - 1], crossings[i]);
    }

    /// A run from x0 to x1: part pixels at its ends, and a step up and down around the whole ones
    /// between, summed along the row when blending.
    void Span(float x0, float x1) {
        x0 = Clamp(x0, 0.0f, float{MapSize});
        x1 = Clamp(x1, 0.0f, float{MapSize});
        if (x1 <= x0) return;
        const int first = FloorToInt(x0), last = FloorToInt(x1);
        if (first == last) {
            share[first] += (x1 - x0) * Weight;
            return;
        }
        // From 2.25 to 5.5, one sample of weight 0.25 adds 0.1875 to share[2] and 0.125 to
        // share[5]. The step up at inner[3] and down at inner[5] gives columns 3 and 4 the full
        // 0.25.
        share[first] += (first + 1 - x0) * Weight;
        inner[first + 1] += Weight;
        inner[last] -= Weight;
        share[last] += (x1 - last) * Weight;
    }

    void Blend(int row, Color32 ink) {
        Color32* line = pixels.data() + static_cast<size_t>(row) * MapSize;
        float whole = 0.0f;
        for (int column = columns.first; column < columns.second; ++column) {
            whole += inner[column];
            const float covered = whole + share[column];
            if (covered <= 0.002f) continue;
            // The tolerance absorbs rounding in the summed shares, so that the inside of a shape
            // gets its exact colour.
            if (covered >= 0.998f) {
                line[column] = ink;
                continue;
            }
            Color32& pixel = line[column];
            const auto mix = [covered](uint8_t from, uint8_t to) {
                return static_cast<uint8_t>(from + (to - from) * covered + 0.5f);
            };
            pixel = Color32(mix(pixel.r, ink.r), mix(pixel.g, ink.g), mix(pixel.b, ink.b), 255);
        }
    }

    Rect area;
    std::vector<Color32> pixels = std::vector(MapSize * MapSize, Color32(ForestFloor));
    // One entry more than there are columns: a run clamped to x = 2048 still writes to entry 2048,
    // which Blend does not read.
    std::vector<float> share = std::vector<float>(MapSize + 1);
    std::vector<float> inner = std::vector<float>(MapSize + 1);
    std::vector<float> crossings;
    std::pair<int, int> columns{0, 0};  ///< the outline's columns, the last one excluded
};

void DrawOutskirts(MapCanvas& canvas, const Plan& plan) {
    // Centred so that its upper edge lies at shore + 35, whatever the plan's size; the part below
    // the map is clipped.
    canvas.Fill(Rectangle(Vec2(plan.size), {0, plan.shore + 35.0f - plan.size / 2}), Water);
    Outline river = Shifted(plan.river, -40.0f);
    const Path bank = Shifted(plan.river, 40.0f);
    // The second bank is added backwards, so the outline runs up one side and down the other. In
    // the same direction, it would cross itself.
    river.insert(river.end(), bank.rbegin(), bank.rend());
    canvas.Fill(river, Water);
}

void DrawPlace(MapCanvas& canvas, const Place& place) {
    const Outline round = Ellipse(place.plot.size / 2.0f, 32, place.plot.center);
    // A place without a feature is treated as a hill, and so is not drawn.
    switch (place.feature.value_or(Feature::Hill)) {
        case Feature::Hill:
        case Feature::Gantry:
        case Feature::Billboard: return;
        case Feature::Monument:
        case Feature::Gardens:
        case Feature::Lighthouse: return canvas.Fill(round, Sand);
        case Feature::Walk: return canvas.Fill(place.plot.Corners(), Sand);
        case Feature::DriftPad: return canvas.Fill(round, Iron);
        case Feature::Cathedral:
        case Feature::Market: return canvas.Fill(place.plot.Corners(), Copper);
        case Feature::Garage:
        case Feature::PetrolStation:
        case Feature::Ramp: return canvas.Fill(place.plot.Corners(), Orange);
        case Feature::BuildingSite:
        case Feature::Quarry: return canvas.Fill(place.plot.Corners(), Gravel);
        default: return canvas.Fill(place.plot.Corners(), Steel);
    }
}

}  // namespace

Rect MapArea(const Plan& plan) {
    return Rect::FromMinMax(Vec2(-plan.size / 2), Vec2(plan.size / 2));
}

TexturePtr DrawMap(const Layout& layout) {
    MapCanvas canvas(MapArea(layout.plan));
    DrawOutskirts(canvas, layout.plan);
    // This kerb encloses the whole road network. The blocks cover the white up to their own kerbs,
    // and what stays white is the roads.
    canvas.Fill(layout.outskirts.kerb, White);
    for (const Block& block : layout.blocks) {
        const Color ground = block.use == LandUse::River ? Water : CoverOf(block.use).color;
        canvas.Fill(block.kerb, ground);
        for (const Lot& lot : block.lots) {
            // Old town lots have no gap between them; at 0.94, one 13.5 m wide is drawn 12.69 m
            // wide, which keeps neighbours apart.
            const float share = block.use == LandUse::Suburb ? 0.5f : 0.94f;
            const Color roof = block.use == LandUse::OldTown || block.use == LandUse::Suburb
                                   ? Tiles[2]
                                   : Claddings[2];
            canvas.Fill(Plot{lot.plot.center, lot.plot.size * share, lot.plot.heading}.Corners(),
                        roof);
        }
    }
    for (const Place& place : layout.plan.places) DrawPlace(canvas, place);
    return canvas.ToTexture();
}

}  // namespace Tarmavion::Content::City

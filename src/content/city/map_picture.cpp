/*
 * Paints a top-down picture of the city by filling outlines in flat colours, one over another.
 * DrawMap lays a canvas over the plan's square and fills the sea and the river first, then the
 * land inside the ring road, the blocks with their lots, and last the special places. What is
 * painted later hides what lies under it, so the order of the fills decides what shows.
 */
#include "content/city/map_picture.h"

#include "content/city/land/ground.h"
#include "engine/render/texture.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr int MapSize = 1024;  ///< pixels a side

class MapCanvas {
public:
    explicit MapCanvas(Rect area) : area(area) {}

    /// Fills between each pair of places at which a row of pixels crosses the outline.
    void Fill(Outline outline, Color color) {
        // Takes city coordinates to pixels: with an area from -1024 to 1024, a point at 0 lands at
        // (0 + 1024) / 2048 * 1024 = 512. The outline comes by value, so the caller's stays as it
        // was.
        for (Vec2& point : outline) point = (point - area.Min()) / area.Size() * float{MapSize};
        const Rect bounds = BoundsOf(outline);
        const auto pixel = [](float at) { return Clamp(RoundToInt(at), 0, MapSize); };
        std::vector<int> crossings;
        // Rounding picks the rows whose centres lie inside: an outline from 2.6 to 5.4 gives rows
        // 3 and 4, with centres at 3.5 and 4.5.
        for (int row = pixel(bounds.y); row < pixel(bounds.Max().y); ++row) {
            const float y = row + 0.5f;
            crossings.clear();
            Vec2 a = outline.back();
            for (Vec2 b : outline) {
                // An end exactly on y counts as below it, so an outline passing through a corner
                // is counted once there, and level edges drop out before InverseLerp has to divide
                // by their zero height.
                if ((a.y > y) != (b.y > y))
                    crossings.push_back(pixel(Lerp(a.x, b.x, InverseLerp(a.y, b.y, y))));
                a = b;
            }
            std::ranges::sort(crossings);
            const auto first = pixels.begin() + row * MapSize;
            for (size_t i = 1; i < crossings.size(); i += 2) {
                std::fill(first + crossings[i - 1], first + crossings[i], Color32(color));
            }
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
    Rect area;
    std::vector<Color32> pixels = std::vector(MapSize * MapSize, Color32(ForestFloor));
};

void DrawOutskirts(MapCanvas& canvas, const Plan& plan) {
    // The centre plus half the size puts the sea's upper edge at shore + 35.
    canvas.Fill(Rectangle(Vec2(plan.size), {0, plan.shore + 35.0f - plan.size / 2}), Water);
    // One bank forwards and the other backwards make a closed band; with both in the same
    // direction the outline would cross itself.
    Outline river = Shifted(plan.river, -40.0f);
    const Path bank = Shifted(plan.river, 40.0f);
    river.insert(river.end(), bank.rbegin(), bank.rend());
    canvas.Fill(river, Water);
}

void DrawPlace(MapCanvas& canvas, const Place& place) {
    const Outline round = Ellipse(place.plot.size / 2.0f, 32, place.plot.center);
    // A place without a feature counts as a hill and leaves no mark.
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
    // White stays in sight wherever no block covers it, which draws the streets between them.
    canvas.Fill(layout.outskirts.kerb, White);
    for (const Block& block : layout.blocks) {
        const Color ground = block.use == LandUse::River ? Water : CoverOf(block.use).color;
        canvas.Fill(block.kerb, ground);
        for (const Lot& lot : block.lots) {
            // A suburban lot of 20 by 30 gets a roof of 10 by 15, and one elsewhere 18.8 by 28.2.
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

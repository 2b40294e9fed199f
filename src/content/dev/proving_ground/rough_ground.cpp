/*
 * Builds the loose and uneven ground: sand, gravel, a spike strip, three ramps and a field of
 * hills. Flat patches go through Site::Lay, which makes both the picture and the collider. Ramps
 * and hills make their own colliders and use the site only for drawing, so there the two shapes
 * must be derived from the same points.
 */
#include "content/dev/proving_ground/site.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/object.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr Ground GravelGround{"Gravel", Color::Hex(0xA39A8A), SandGround.height};
// Higher than the asphalt at 0, so the strip shows above the lane that it crosses.
constexpr Ground SpikeGround{"Spikes", Paints::Charcoal, 0.02f};
// Lies 0.07 below the grass level, so the flat rim of the hills is hidden under grass and the
// surface emerges only where they begin to rise.
constexpr Ground TerrainGround{"Terrain", GrassGround.color, -0.1f};

void BuildSpikeStrip(Site& site) {
    constexpr float width = 8.0f;
    site.Lay("Spike Lane", AsphaltGround, {SpikeStrip.x - width / 2, SlopeYard.Max().y, width, 60});
    site.Lay("Spike Strip", SpikeGround, {SpikeStrip.x - width / 2, SpikeStrip.z - 1, width, 2});
    site.Gantry("SPIKES", SpikeStrip + Axis::Back * 12.0f, width, Paints::Red);

    // The cones are only drawn. What a wheel touches is the box of the strip laid above, with its
    // "Spikes" material.
    MeshBuilder spikes;
    spikes.Paint(Paints::White);
    // Starts half a step inside the edge: 20 rows from -3.8 to 3.8, with three cones in each.
    for (float x = 0.2f - width / 2; x < width / 2; x += 0.4f) {
        for (const float z : {-0.6f, 0.0f, 0.6f}) {
            const Vec3 foot = SpikeStrip + Vec3(x, 0.0f, z);
            spikes.Cone(foot, foot + Axis::Up * 0.16f, 0.05f, 0.0f, 4, false);
        }
    }
    site.Place(*spikes.Build());
}

/// Up, along and down again.
void BuildSlope(Site& site, Vec3 foot, int percent) {
    constexpr float width = 9.0f, run = 20.0f, plateau = 16.0f;
    // Percent is rise over run, so 30 gives 6 m over 20 m.
    const float rise = run * percent / 100.0f;
    const std::array<Vec2, 4> profile{
        {{0, 0}, {run, rise}, {run + plateau, rise}, {2 * run + plateau, 0}}};

    MeshBuilder deck, flanks;
    // Corners 0 to 3 are the left side and 4 to 7 the right, so i + 4 is the point straight across
    // from i. The quads below depend on this order.
    std::vector<Vec3> corners;
    for (const float side : {-0.5f, 0.5f}) {
        for (const Vec2& point : profile)
            corners.push_back(foot + Vec3(side * width, point.y, point.x));
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        deck.Paint(Paints::Concrete)
            .Quad(corners[i], corners[i + 1], corners[i + 5], corners[i + 4]);
    }
    flanks.Paint(Paints::Yellow)
        .Quad(corners[3], corners[2], corners[1], corners[0])
        .Quad(corners[4], corners[5], corners[6], corners[7]);
    site.Cover(deck, AsphaltGround);
    site.Place(*flanks.Build());
    site.Signpost(fmt::format("{}%", percent), foot + Vec3(-width / 2 - 1.6f, 0, 0), 2.4f,
                  Paints::Yellow);

    // The solid is convex, so its eight corners describe it without a list of faces. They are
    // moved away here, which is why the drawing comes first.
    site.scenery.AddChild("Slope")
        .Add<MeshCollider>(std::make_shared<CollisionMesh>(std::move(corners)), true)
        .SetMaterial(AsphaltGround.Material());
}

/// Rolling hills, level at the rim. The first layer is grass; the second, sand, fills the hollows.
std::shared_ptr<TerrainData> MakeHills() {
    constexpr int points = 49;
    auto hills = std::make_shared<TerrainData>();
    hills->size = {Terrain.width, 11.0f, Terrain.height};
    hills->heightRows = hills->heightColumns = points;
    hills->alphamapWidth = hills->alphamapHeight = points;
    hills->layerCount = 2;
    for (int row = 0; row < points; ++row) {
        for (int column = 0; column < points; ++column) {
            // From 0 to 1 across the field; 49 points make 48 cells of about 3.3 m.
            const Vec2 at = Vec2(column, row) / (points - 1.0f);
            const float toRim = std::min({at.x, at.y, 1.0f - at.x, 1.0f - at.y});
            const float swell = Noise(at.x * 3.6f + 4.3f, at.y * 3.6f + 1.7f);
            // The first bounds are reversed, so sand grows as the swell sinks: 0.40 gives 0.5. The
            // second factor keeps sand off the rim: at 0.09 it is 0.5 too, and the point gets 0.25
            // sand and 0.75 grass.
            const float sand = InverseLerp(0.44f, 0.36f, swell) * InverseLerp(0.06f, 0.12f, toRim);
            // The hills reach their full height a quarter of the way in, 40 m from the rim. Points
            // are stored row by row, which BuildTerrain relies on when it indexes them.
            hills->heights.push_back(swell * SmoothStep(0.0f, 1.0f, toRim * 4.0f));
            hills->weights.insert(hills->weights.end(), {1.0f - sand, sand});
        }
    }
    return hills;
}

void BuildTerrain(Site& site) {
    const std::shared_ptr<TerrainData> hills = MakeHills();
    const Vec3 origin{Terrain.x, TerrainGround.height, Terrain.y};
    site.scenery.AddChild("Terrain", origin)
        .Add<TerrainCollider>(hills)
        .SetMaterial(TerrainGround.Material());
    site.Signpost("HILLS", {Terrain.x - 6.0f, 0.0f, 24.0f}, 3.4f, Paints::Green);

    MeshBuilder surface;
    const int points = hills->heightRows;
    for (int row = 0; row < points; ++row) {
        for (int column = 0; column < points; ++column) {
            const Vec3 at(column / (points - 1.0f), hills->heights[row * points + column],
                          row / (points - 1.0f));
            surface.Paint(Lerp(GrassGround.color, SandGround.color, hills->Weight(row, column, 1)));
            // The normal is a placeholder, replaced by SmoothNormals once the faces are known.
            const uint32_t corner = surface.AddVertex(origin + at * hills->size, Axis::Up);
            // A face joins this vertex to three earlier ones, so the first row and column only
            // supply corners.
            if (row > 0 && column > 0) {
                surface.AddFace(corner - points - 1, corner - 1, corner, corner - points);
            }
        }
    }
    site.Cover(surface.SmoothNormals(), TerrainGround);
}

}  // namespace

void BuildRoughGround(Site& site) {
    site.Lay("Slope Yard", AsphaltGround, SlopeYard);
    site.Lay("Sand", SandGround, Sand);
    site.Signpost("SAND", {Sand.x - 2.5f, 0.0f, Sand.y}, 3.4f, Paints::Yellow);
    site.Lay("Gravel", GravelGround, Gravel);
    site.Signpost("GRAVEL", {Gravel.x - 3.0f, 0.0f, Gravel.y}, 4.4f, Paints::Yellow);
    BuildSpikeStrip(site);
    Vec3 foot = Slopes;
    for (const int percent : {10, 20, 30}) {
        BuildSlope(site, foot, percent);
        // Ramps are 9 m wide, which leaves 8 m between them for the next one's signpost.
        foot.x += 17.0f;
    }
    BuildTerrain(site);
}

}  // namespace Tarmavion::Content::ProvingGround

/*
 * Turns the city plan into a scene in one coroutine, which yields a progress value between steps
 * so that its caller can spread the work over frames. The plan becomes a layout first, and the
 * ground looks are painted before the scenery that takes them. Blocks, streets, outskirts and
 * features then go into that one scenery as models, and finishing it has to follow the last of
 * them. The map component and the daylight come at the end, straight under the root.
 */
#include "procedural/city/city.h"

#include "engine/core/sheet.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "procedural/city/buildings.h"
#include "procedural/city/features/features.h"
#include "procedural/city/land/ground.h"
#include "procedural/city/land/outskirts.h"
#include "procedural/city/land/river.h"
#include "procedural/city/land/streets.h"
#include "procedural/city/map_picture.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {
namespace {

using namespace engine;
using namespace City;

constexpr float SpawnHeight = 0.3f;  ///< metres above the road

/// Each thing draws from numbers of its own, so that a change to the plan leaves the rest alone.
Random RandomAt(const Plan& plan, Vec2 point) {
    // The point is rounded to whole metres, so points that round alike share a sequence. The LL
    // factors keep the products in 64 bits, as a 32-bit one would overflow from y = 139 on. For
    // (10, 20) the seed grows by 79190 + 309717260.
    return Random(plan.seed + RoundToInt(point.x) * 7919LL + RoundToInt(point.y) * 15485863LL);
}

void AddBlock(Scenery& scenery, const Block& block, const Layout& layout) {
    // Needs at least one point in the inner outline. The same generator serves the land and then
    // the lots in order, so one more draw shifts what follows in this block but in no other.
    Random random = RandomAt(layout.plan, block.inner.front());
    Model land;
    BuildRoadside(land, block);
    if (block.use == LandUse::River) {
        BuildRiver(land, block, layout.plan, random);
    } else {
        BuildGround(land, block);
        BuildFarGround(land, block);
        Plant(land, block, layout, random);
    }
    scenery.Add(land);
    for (const Lot& lot : block.lots) {
        Model building;
        BuildOnLot(building, lot, block.use, layout.plan, random);
        scenery.Add(building, lot.plot.PoseAt(block.Level()));
    }
}

void AddStreets(Scenery& scenery, const Layout& layout) {
    for (const Stretch& stretch : layout.stretches) {
        // The sum of the first two points tells apart stretches that leave the same junction; a
        // path needs both.
        Random random = RandomAt(layout.plan, stretch.path[0] + stretch.path[1]);
        Model model;
        BuildStreet(model, stretch, layout, random);
        scenery.Add(model);
    }
}

void AddOutskirts(Scenery& scenery, const Layout& layout) {
    Random random(layout.plan.seed);
    Model roadside;
    BuildRoadside(roadside, layout.outskirts);
    scenery.Add(roadside);
    BuildOutskirts(scenery, layout, random);
}

Pose PoseOf(const Plot& plot, const Layout& layout) {
    return plot.PoseAt(layout.GroundHeight(plot.center));
}

void AddFeatures(Scenery& scenery, const Layout& layout) {
    for (const Place& place : layout.plan.places) {
        // A place without a feature gets no model but still appears on the map, since AddMap goes
        // through all places.
        if (!place.feature) continue;
        Random random = RandomAt(layout.plan, place.plot.center);
        Model model;
        BuildFeature({model, place, random});
        scenery.Add(model, PoseOf(place.plot, layout));
    }
}

void AddMap(Object& root, const Layout& layout) {
    const Plan& plan = layout.plan;
    auto& map = root.Add<CityMap>();
    for (const Place& place : plan.places) {
        map.places.push_back({place.id, PoseOf(place.plot, layout), place.plot.size});
    }
    for (const District& district : plan.districts) {
        map.districts.push_back({district.id, district.area});
    }
    for (const Road& road : plan.roads) {
        CityRoad& named = map.roads.emplace_back();
        named.id = road.id;
        named.width = 2 * road.kind.HalfWidth();
        for (int lane = 0; lane < road.kind.lanes; ++lane)
            named.lanes.push_back(road.kind.LaneMiddle(lane));
        for (Vec2 point : road.path) named.points.push_back(AtHeight(point, 0));
    }
    for (const Plot& point : plan.spawnPoints) {
        const Pose pose = point.PoseAt(SpawnHeight);
        map.spawnPoints.push_back(root.AddChild("Spawn Point", pose.position, pose.rotation));
    }
    map.picture = DrawMap(layout);
    map.pictureArea = MapArea(plan);
}

void AddDaylight(Object& root) {
    auto& sun = root.AddChild("Sun", {}, Euler(52, -52, 0)).Add<Light>();
    sun.kind = LightKind::Directional;
    sun.color = Color::Hex(0xFFF3DE);
    sun.intensity = 1.05f;
    auto& sky = root.AddChild("Sky").Add<Environment>();
    sky.fogDistance = 1200.0f;
    // Towers shade whole streets, which must not turn gloomy.
    sky.ambientSky = {0.73f, 0.77f, 0.85f};
    sky.ambientGround = {0.70f, 0.66f, 0.62f};
}

}  // namespace

SceneBuild BuildCity(Object& root) {
    // Plan, layout, looks and scenery live in the coroutine frame, so references to them hold
    // across the yields; `root` belongs to the caller and must outlive the build.
    const auto plan = Sheet::Load(CityPlanSheet).As<Plan>();
    const Layout layout(plan);
    co_yield 0.05f;

    GroundLooks looks;
    // The nested build is driven one step at a time and its progress is mapped to a share of the
    // whole: half done gives 0.075.
    for (SceneBuild paint = PaintGroundLooks(looks); paint.Advance();) {
        co_yield Lerp(0.05f, 0.1f, paint.Progress());
    }
    Scenery scenery(root, looks);
    for (size_t i = 0; i < layout.blocks.size(); ++i) {
        // The factor 1.0f forces a float division, where whole numbers would give 0 on each pass.
        // With 200 blocks, index 100 yields 0.25.
        co_yield Lerp(0.1f, 0.4f, 1.0f * i / layout.blocks.size());
        AddBlock(scenery, layout.blocks[i], layout);
    }
    co_yield 0.4f;
    AddStreets(scenery, layout);
    co_yield 0.5f;
    AddOutskirts(scenery, layout);
    co_yield 0.55f;
    AddFeatures(scenery, layout);
    co_yield 0.6f;
    for (SceneBuild finish = scenery.Finish(); finish.Advance();) {
        co_yield Lerp(0.6f, 0.95f, finish.Progress());
    }
    // The map picture is baked in a frame of its own.
    co_yield 0.95f;
    AddMap(root, layout);
    AddDaylight(root);
}

}  // namespace Tarmavion::Content

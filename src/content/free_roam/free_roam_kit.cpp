/*
 * Sets up free roam under one root object: the HUD, a parent for world props, and a
 * FreeRoamDirector that is given the challenges, landmarks and supply drop. The city map decides
 * where things go: landmarks stand at named places, and crate spots are picked from the roads. The
 * HUD and props are made first because the director's setup refers to both.
 */
#include "content/free_roam/free_roam_kit.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/free_roam/free_roam_challenges.h"
#include "content/free_roam/free_roam_hud_template.h"
#include "content/free_roam/free_roam_kinds.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "shell/city_map.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamAirdrop;
using FreeRoam::FreeRoamDirector;
using FreeRoam::FreeRoamLandmark;

namespace {

/// The sights worth a detour, each a place of the city plan of the same id.
constexpr const char* LandmarkIds[] = {"drag_arena",   "forest_fork", "pit",      "monument",
                                       "east_highway", "park",        "cathedral"};

void AddLandmarks(FreeRoamDirector& director, Object& root, const CityMap& map) {
    for (const char* id : LandmarkIds) {
        const CityPlace* place = map.FindPlace(id);
        // An id that the plan does not have is passed over, so a smaller map simply gets fewer
        // landmarks.
        if (!place) continue;
        Object& object = root.AddChild(std::string("Landmark ") + id, place->pose.position);
        auto& landmark = object.Add<FreeRoamLandmark>();
        landmark.id = id;
        // The id also makes the text key, as in freeroam.landmark.pit, so a new landmark needs a
        // title under that key.
        landmark.titleKey = std::string("freeroam.landmark.") + id;
        director.landmarks.emplace_back(landmark);
    }
}

/// Crates land on the streets, one spot for each square of this side at most.
constexpr float DropGrid = 200.0f;
constexpr float RoadStep = 20.0f;

/// The street point nearest the middle of each grid square that a road crosses.
std::vector<Vec3> DropSpots(const CityMap& map) {
    std::map<std::pair<int, int>, std::pair<float, Vec3>> best;
    const auto consider = [&](Vec3 point) {
        // Floor, not a plain cast, keeps the squares even around zero: x = -30 gives column -1,
        // where a cast would give 0 and merge the squares on both sides.
        const int column = static_cast<int>(std::floor(point.x / DropGrid));
        const int row = static_cast<int>(std::floor(point.z / DropGrid));
        const Vec2 middle{(column + 0.5f) * DropGrid, (row + 0.5f) * DropGrid};
        const float off = DistanceSquared(Vec2{point.x, point.z}, middle);
        // Stores the point if the square is new and otherwise leaves the old one for the next line
        // to compare. In square (0, 0), whose middle is (100, 100), a point at (130, 40) scores
        // 4500 and gives way to one at (90, 60) with 1700. A tie keeps the earlier point.
        auto [place, fresh] = best.try_emplace({column, row}, off, point);
        if (!fresh && off < place->second.first) place->second = {off, point};
    };
    for (const CityRoad& road : map.roads) {
        // Starting at 1 skips a road of fewer than two points.
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vec3 from = road.points[i - 1], to = road.points[i];
            // A 50-long stretch gives 2 steps, sampled at 0 and 25. One shorter than RoadStep
            // still gets a single step, so its start is considered and the division below is never
            // by zero. The end point is left to the next stretch, which begins there.
            const int steps = std::max(1, static_cast<int>(Distance(from, to) / RoadStep));
            for (int k = 0; k < steps; ++k)
                consider(from + (to - from) * (static_cast<float>(k) / steps));
        }
    }
    std::vector<Vec3> spots;
    // The map is sorted by column and then row, so the same city gives the same spots in the same
    // order. Squares without a sampled point have no entry.
    for (const auto& [cell, choice] : best) spots.push_back(choice.second);
    return spots;
}

/// A wooden crate in orange straps, its parachute and a glowing column over where it lands.
void AddAirdrop(FreeRoamDirector& director, Object& root, const CityMap& map) {
    const Color orange = Color::Hex(0xF08A24);
    Object& drop = root.AddChild("Supply Drop");
    Object& crate = drop.AddChild("Crate");
    MeshBuilder box;
    box.Paint(Color::Hex(0x9C6B3C)).Box({0, 0.6f, 0}, {1.4f, 1.2f, 1.4f});
    // The straps stand 2 cm proud of the crate's faces, 1.44 against 1.4, so the two surfaces do
    // not flicker through each other.
    box.Paint(orange)
        .Box({0, 0.6f, 0}, {1.44f, 0.16f, 1.44f})
        .Box({0, 0.6f, 0}, {0.16f, 1.24f, 1.44f});
    AddMesh(crate, box.Build(), Material::Lit(Colors::White));

    // The parachute is a child of the crate and moves with it; the beacon below hangs on the drop
    // itself, so moving the crate leaves it in place.
    Object& chute = crate.AddChild("Parachute");
    MeshBuilder canopy;
    canopy.Paint(orange).Ellipsoid({0, 6.5f, 0}, {3.2f, 1.2f, 3.2f});
    canopy.Paint(Color::Hex(0xE8E4DA));
    // Four thin cords, one for each corner, running from the crate's top at 1.2 out to the canopy
    // at 6.0.
    for (const Vec2& corner : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}})
        canopy.Cylinder({corner.x * 0.6f, 1.2f, corner.y * 0.6f},
                        {corner.x * 2.4f, 6.0f, corner.y * 2.4f}, 0.03f, 4, false);
    AddMesh(chute, canopy.Build(), Material::Lit(Colors::White));

    Object& beacon = drop.AddChild("Beacon");
    MeshBuilder column;
    column.Paint(orange).Cylinder({0, 0, 0}, {0, 60.0f, 0}, 0.5f, 8, false);
    AddMesh(beacon, column.Build(), Material::Glowing(Colors::White, orange * 0.9f));

    auto& airdrop = drop.AddWith<FreeRoamAirdrop>([&](FreeRoamAirdrop& made) {
        made.crate = crate;
        made.parachute = chute;
        made.beacon = beacon;
        made.spots = DropSpots(map);
    });
    // Both the component and its object start switched off, so no crate or beacon shows when the
    // scene opens.
    airdrop.SetEnabled(false);
    drop.SetActive(false);
    director.airdrop = airdrop;
}

}  // namespace

void AddFreeRoamKit(Object& top, const CityMap& map) {
    Object& root = top.AddChild("Free Roam");
    FreeRoam::FreeRoamHud& hud = BuildFreeRoamHud(root.AddChild("Free Roam HUD"));
    Object& props = root.AddChild("World Props");
    root.AddWith<FreeRoamDirector>([&](FreeRoamDirector& director) {
        // Searches everything under top, inactive objects included, so the access controller has
        // to be in the scene before this kit is added.
        director.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        director.hud = hud;
        director.worldProps = props;
        director.countdownSeconds = 3;
        director.challengesEnabled = true;
        director.kindIcons = FreeRoamKindIcons();
        director.kindColors = FreeRoamKindColors();
        AddFreeRoamChallenges(director, root, props);
        AddLandmarks(director, root, map);
        AddAirdrop(director, root, map);
    });
}

}  // namespace Tarmavion::Content

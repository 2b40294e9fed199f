/*
 * Builds free roam under one root object, with its HUD, street props, challenges, landmarks,
 * supply drop and maps all tied to one director. The city map feeds the placing: places of known
 * ids give the landmarks, and the road lines give both the points towards which far landmarks are
 * drawn and the spots where crates land. Landmark places and crate spots are worked out once,
 * while the kit is being added.
 */
#include "content/scenes/free_roam_kit.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/screens/free_roam_hud_template.h"
#include "content/screens/free_roam_kinds.h"
#include "content/screens/free_roam_maps.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/crush/kit/crush_course_kit.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/kit/free_roam_challenges.h"
#include "modes/free_roam/kit/street_props.h"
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

/// The nearest point of any road's centre line.
Vec3 NearestRoadPoint(const CityMap& map, Vec3 point) {
    // With no road segment in the map the point itself comes back, so its distance from the street
    // counts as 0.
    Vec3 best = point;
    float bestDistance = Infinity;
    const Vec2 flat{point.x, point.z};
    for (const CityRoad& road : map.roads) {
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vec2 a{road.points[i - 1].x, road.points[i - 1].z};
            const Vec2 b{road.points[i].x, road.points[i].z};
            // Projects the point onto the segment and clamps it to the ends. For a = (0, 0), b =
            // (10, 0) and the point (4, 3) the share is 40 / 100 = 0.4, which gives (4, 0). The
            // floor under the divisor keeps two equal points from dividing by zero.
            const float share = Clamp01(Dot(flat - a, b - a) / std::max(Dot(b - a, b - a), 1e-6f));
            const Vec2 near = Lerp(a, b, share);
            const float distance = Distance(flat, near);
            if (distance < bestDistance) {
                bestDistance = distance;
                // The search is flat, so the height stays that of the given point and not the
                // road's.
                best = {near.x, point.y, near.y};
            }
        }
    }
    return best;
}

/// A sight's circle reaches over the street beside it, so that the car that drives up finds it.
constexpr float LandmarkReach = 12.0f;

void AddLandmarks(FreeRoamDirector& director, Object& root, const CityMap& map) {
    for (const char* id : LandmarkIds) {
        const CityPlace* place = map.FindPlace(id);
        if (!place) continue;
        Vec3 at = place->pose.position;
        const Vec3 street = NearestRoadPoint(map, at);
        const float away = Distance(Vec2{at.x, at.z}, Vec2{street.x, street.z});
        // Pulls a far sight towards the street: at 30 away the share is 12 / 30 = 0.4, which
        // leaves it 12 from the centre line. A nearer one stays where it is, and so a distance of
        // 0 is never a divisor.
        if (away > LandmarkReach) at = Lerp(street, at, LandmarkReach / away);
        Object& object = root.AddChild(std::string("Landmark ") + id, at);
        auto& landmark = object.Add<FreeRoamLandmark>();
        landmark.id = id;
        // The key is the id after a fixed prefix, as in freeroam.landmark.pit.
        landmark.titleKey = std::string("freeroam.landmark.") + id;
        director.landmarks.emplace_back(landmark);
    }
}

/// Crates land in the streets' lanes, one spot in each square of a 6 x 6 grid over the city.
constexpr int DropGrid = 6;
constexpr float RoadStep = 20.0f;
/// Gantries span the highway and the gates; a crate would catch on them.
constexpr const char* Gantries[] = {"east_highway", "highway_south", "west_gate", "harbour_gate"};
constexpr float GantryClearance = 25.0f;

// Measures on the flat, so height doesn't matter, and passes over gantries that the city lacks.
bool UnderGantry(const CityMap& map, Vec3 point) {
    for (const char* id : Gantries) {
        const CityPlace* gantry = map.FindPlace(id);
        if (gantry && Distance(Vec2{gantry->pose.position.x, gantry->pose.position.z},
                               Vec2{point.x, point.z}) < GantryClearance)
            return true;
    }
    return false;
}

/// The lane point nearest the middle of each grid square that a road crosses.
std::vector<Vec3> DropSpots(const CityMap& map) {
    const Rect area = map.pictureArea;
    const Vec2 cell = area.Size() / static_cast<float>(DropGrid);
    std::map<std::pair<int, int>, std::pair<float, Vec3>> best;
    const auto consider = [&](Vec3 point) {
        if (UnderGantry(map, point)) return;
        const Vec2 flat{point.x, point.z};
        // In an area 600 wide a square is 100 wide, so a point 250 from the left edge falls in
        // column 2, whose middle is also at 250. A point on the far edge would give 6; the clamp
        // puts it in column 5, and points beyond the area go to the border squares too.
        const int column =
            Clamp(static_cast<int>(std::floor((flat.x - area.x) / cell.x)), 0, DropGrid - 1);
        const int row =
            Clamp(static_cast<int>(std::floor((flat.y - area.y) / cell.y)), 0, DropGrid - 1);
        const Vec2 middle = area.Min() + cell * Vec2{column + 0.5f, row + 0.5f};
        const float off = DistanceSquared(flat, middle);
        // The first point in a square takes it, and a later one replaces it only when strictly
        // nearer the middle, so a tie keeps the earlier point. Squared distances are enough for
        // this comparison.
        auto [place, fresh] = best.try_emplace({column, row}, off, point);
        if (!fresh && off < place->second.first) place->second = {off, point};
    };
    for (const CityRoad& road : map.roads) {
        // The lane is an offset to the right of the direction in which the road's points run. A
        // road without lanes uses its centre line.
        const float lane = road.lanes.empty() ? 0.0f : road.lanes.front();
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vec3 from = road.points[i - 1], to = road.points[i];
            const Vec3 along = Normalized(to - from);
            // A quarter turn on the flat: along (0, 0, 1) gives right (1, 0, 0).
            const Vec3 right{along.z, 0.0f, -along.x};
            // A segment of 70 gives 3 steps, with points at 0, 23.3 and 46.7. Its end is left to
            // the next segment, which starts there, so the last point of a road isn't tried. A
            // segment shorter than 20 still offers its start.
            const int steps = std::max(1, static_cast<int>(Distance(from, to) / RoadStep));
            for (int k = 0; k < steps; ++k)
                consider(from + (to - from) * (static_cast<float>(k) / steps) + right * lane);
        }
    }
    std::vector<Vec3> spots;
    // The map is sorted by column and then by row, which fixes the order of the spots. A square
    // where no point was accepted adds none, so there are at most 36.
    for (const auto& [square, choice] : best) spots.push_back(choice.second);
    return spots;
}

/// A wooden crate in orange straps, its parachute and a glowing column over where it lands.
void AddAirdrop(FreeRoamDirector& director, Object& root, const CityMap& map) {
    const Color orange = Color::Hex(0xF08A24);
    Object& drop = root.AddChild("Supply Drop");
    Object& crate = drop.AddChild("Crate");
    MeshBuilder box;
    box.Paint(Color::Hex(0x9C6B3C)).Box({0, 0.6f, 0}, {1.4f, 1.2f, 1.4f});
    box.Paint(orange)
        .Box({0, 0.6f, 0}, {1.44f, 0.16f, 1.44f})
        .Box({0, 0.6f, 0}, {0.16f, 1.24f, 1.44f});
    AddMesh(crate, box.Build(), Material::Lit(Colors::White));

    Object& chute = crate.AddChild("Parachute");
    MeshBuilder canopy;
    canopy.Paint(orange).Ellipsoid({0, 6.5f, 0}, {3.2f, 1.2f, 3.2f});
    canopy.Paint(Color::Hex(0xE8E4DA));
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
    // The drop starts both disabled and inactive, though its parts and spots are already filled
    // in.
    airdrop.SetEnabled(false);
    drop.SetActive(false);
    director.airdrop = airdrop;
}

}  // namespace

void AddFreeRoamKit(Object& top, const CityMap& map) {
    Object& root = top.AddChild("Free Roam");
    FreeRoam::FreeRoamHud& hud = BuildFreeRoamHud(root.AddChild("Free Roam HUD"));
    root.AddWith<FreeRoamDirector>([&](FreeRoamDirector& director) {
        // Looked up once, here, even if inactive, so the controller has to be under the top object
        // before this kit is added.
        director.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        director.hud = hud;
        director.countdownSeconds = 3;
        director.challengesEnabled = true;
        director.kindIcons = FreeRoamKindIcons();
        director.kindColors = FreeRoamKindColors();
        Object& props = AddStreetProps(root, map);
        director.worldProps = props;
        // The same dust and chips as the destruction courses, thrown wherever a prop is hit.
        director.smashEffect = CrushKit::AddDestructionBurst(root);
        AddFreeRoamChallenges(director, root, props);
        AddLandmarks(director, root, map);
        AddAirdrop(director, root, map);
        director.navigation = AddFreeRoamMaps(root, map);
    });
}

}  // namespace Tarmavion::Content

#include "content/scenes/city_traffic.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/car_builder.h"
#include "engine/core/sheet.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/scene/object.h"
#include "procedural/city/plan/outline.h"
#include "shell/city_map.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/ai/traffic.h"
#include "vehicle_sim/fittings/lod.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace City;

namespace {

constexpr float WaypointSpacing = 12.0f;  ///< metres along the lane
constexpr float WaypointRadius = 7.0f;    ///< metres; the driver aims at the one after
constexpr float CornerReach = 12.0f;      ///< metres before a junction where a turn begins
constexpr float LaneWidth = 3.6f;         ///< metres of the strip the drivers steer by
/// The strip lies under the road, where nothing but the drivers' planners finds it.
constexpr float LaneDepth = 0.5f;
constexpr float LaneStep = 2.0f;      ///< metres between the strip's cross-sections
constexpr float Cornering = 2.5f;     ///< m/s² of sideways pull a driver allows
constexpr float Slowing = 2.5f;       ///< m/s² with which a driver slows for a bend ahead
constexpr float SlowestBend = 18.0f;  ///< km/h
/// A driver's planner is moved a metre north of the front axle before it is asked the way, so a
/// car steers as if it stood there: the lane it steers by lies as far north of the lane itself.
constexpr Vec2 PlannerShift{0.0f, 1.0f};
/// Of the player's spawn points, so that nobody starts in a car that another stands in.
constexpr float SpawnClearance = 40.0f;

Path CentreLine(const CityRoad& road) {
    Path path;
    for (const Vec3& point : road.points) path.push_back(OnGround(point));
    return path;
}

/// How far along the path its point nearest to `point` lies.
float DistanceAlong(const Path& path, Vec2 point) {
    float best = Infinity, along = 0.0f, walked = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1], b = path[i];
        const float length = Distance(a, b);
        const float share = Clamp01(Dot(point - a, b - a) / std::max(length * length, 1e-6f));
        const float off = Distance(point, Lerp(a, b, share));
        if (off < best) best = off, along = walked + share * length;
        walked += length;
    }
    return along;
}

std::optional<Vec2> Junction(const Path& a, const Path& b) {
    // Roads that run on from one another in line meet at their ends, which never cross.
    for (const Vec2& end : {a.front(), a.back()}) {
        for (const Vec2& other : {b.front(), b.back()}) {
            if (Distance(end, other) < 1.0f) return end;
        }
    }
    for (size_t i = 1; i < a.size(); ++i) {
        if (const auto crossing = Crossing(a[i - 1], a[i], b)) return crossing;
    }
    return std::nullopt;
}

/// The piece of a road from one junction to the next, in the way the traffic goes.
Path Between(const Path& road, Vec2 from, Vec2 to) {
    const float start = DistanceAlong(road, from), end = DistanceAlong(road, to);
    Path piece = Cut(road, std::min(start, end), std::max(start, end));
    if (start > end) std::ranges::reverse(piece);
    return piece;
}

/// The middle of the loop's inner lanes on the right, its junctions rounded into turns.
Outline LaneLoop(const CityMap& map, const Sheet& route) {
    std::vector<const CityRoad*> roads;
    for (const std::string& id : route.Require<std::vector<std::string>>("roads")) {
        const CityRoad* road = map.FindRoad(id);
        if (!road || road->lanes.empty()) route["roads"].Fail("names no road with lanes: " + id);
        roads.push_back(road);
    }
    const size_t count = roads.size();
    std::vector<Vec2> junctions;
    for (size_t i = 0; i < count; ++i) {
        const auto junction = Junction(CentreLine(*roads[i]), CentreLine(*roads[(i + 1) % count]));
        if (!junction) route["roads"].Fail("has roads that do not meet: " + roads[i]->id);
        junctions.push_back(*junction);
    }

    Outline centre;
    std::vector<float> offsets;
    for (size_t i = 0; i < count; ++i) {
        const Path piece =
            Between(CentreLine(*roads[i]), junctions[(i + count - 1) % count], junctions[i]);
        for (size_t k = 0; k + 1 < piece.size(); ++k) {
            if (!centre.empty() && Distance(centre.back(), piece[k]) < 0.5f) continue;
            centre.push_back(piece[k]);
            offsets.push_back(roads[i]->lanes.front());
        }
    }
    // With the traffic on the right, a loop that turns right keeps its inner lanes inside.
    if (AreaOf(centre) < 0.0f) route["roads"].Fail("must run clockwise");
    return RoundedOutline(Inset(centre, offsets), CornerReach, 10.0f);
}

/// As fast as the bend allows, and slow enough ahead of one to brake for it in time.
std::vector<float> BendSpeeds(const std::vector<Station>& stations, float cruise) {
    const size_t count = stations.size();
    std::vector<float> speeds(count);
    for (size_t i = 0; i < count; ++i) {
        const float turn =
            std::abs(DeltaAngle(stations[i].Heading(), stations[(i + 1) % count].Heading()));
        const float curvature = turn * DegToRad / WaypointSpacing;
        const float kmh = 3.6f * std::sqrt(Cornering / std::max(curvature, 1e-6f));
        speeds[i] = Clamp(kmh, SlowestBend, cruise);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = count; i-- > 0;) {
            const float after = speeds[(i + 1) % count] / 3.6f;
            const float reachable = std::sqrt(after * after + 2.0f * Slowing * WaypointSpacing);
            speeds[i] = std::min(speeds[i], reachable * 3.6f);
        }
    }
    return speeds;
}

/// A strip along the lane, for the drivers' planners to find their way over.
void AddLaneStrip(Object& lanes, const std::string& id, const Outline& lane) {
    const std::vector<Station> stations = StationsAlong(Opened(lane), LaneStep);
    std::vector<Vec3> corners;
    std::vector<uint32_t> indices;
    for (const Station& station : stations) {
        corners.push_back(AtHeight(station.Beside(-LaneWidth / 2), -LaneDepth));
        corners.push_back(AtHeight(station.Beside(LaneWidth / 2), -LaneDepth));
    }
    const auto size = static_cast<uint32_t>(stations.size());
    for (uint32_t i = 0; i < size; ++i) {
        const uint32_t left = 2 * i, right = left + 1;
        const uint32_t nextLeft = 2 * ((i + 1) % size), nextRight = nextLeft + 1;
        indices.insert(indices.end(), {left, nextLeft, nextRight, left, nextRight, right});
    }
    Object& strip = lanes.AddChild("Lane " + id);
    strip.SetLayer(Layers::IgnoreRaycast);
    strip.Add<MeshCollider>(std::make_shared<CollisionMesh>(std::move(corners), indices))
        .SetExcludedLayers(Layers::All);
}

Traxvel_AIWaypointsContainer& AddWaypoints(Object& traffic, const std::string& id,
                                           const std::vector<Station>& stations, float cruise) {
    Object& route = traffic.AddChild("Route " + id);
    const std::vector<float> speeds = BendSpeeds(stations, cruise);
    for (size_t i = 0; i < stations.size(); ++i) {
        auto& waypoint =
            route.AddChild("Waypoint", AtHeight(stations[i].point, 0.0f)).Add<Traxvel_Waypoint>();
        waypoint.radius = WaypointRadius;
        waypoint.targetSpeed = speeds[i];
    }
    return route.Add<Traxvel_AIWaypointsContainer>();
}

bool NearSpawn(const CityMap& map, Vec2 point) {
    return std::ranges::any_of(map.spawnPoints, [&](const Ref<Object>& spawn) {
        return spawn &&
               Distance(OnGround(spawn->Position()), point - PlannerShift) < SpawnClearance;
    });
}

Object& AddCar(Object& traffic, const Sheet& sheet, const Station& start, float cruise) {
    Object& root = traffic.AddChild("Traffic Car");
    CarModel model = BuildCar(root, sheet.Require<std::string>("sheet"));
    Repaint(model, sheet.Require<Color>("paint"));
    root.Add<Traxvel_LOD>();
    auto& driver = root.Add<Traxvel_AICarController>();
    driver.limitSpeed = true;
    driver.maximumSpeed = cruise / 0.9f;
    driver.rayOrigin = {0.0f, 0.6f, model.bounds.Max().z};
    root.Add<TrafficGap>().nose = model.bounds.Max().z;
    root.SetLocalPose({AtHeight(start.point, 0.0f), Euler(0.0f, start.Heading(), 0.0f)});
    return root;
}

void AddRoute(Object& traffic, Object& lanes, TrafficWarden& warden, const CityMap& map,
              const Sheet& route) {
    const std::string id = route.Require<std::string>("id");
    const float cruise = route.Require<float>("cruise");
    Outline lane = LaneLoop(map, route);
    for (Vec2& point : lane) point += PlannerShift;
    AddLaneStrip(lanes, id, lane);
    const std::vector<Station> stations = StationsAlong(Opened(lane), WaypointSpacing);
    Traxvel_AIWaypointsContainer& waypoints = AddWaypoints(traffic, id, stations, cruise);

    const std::vector<Sheet> cars = route["cars"].Items();
    for (size_t k = 0; k < cars.size(); ++k) {
        // Spread evenly round the loop, on a straight stretch and away from the player.
        auto at = static_cast<int>(stations.size() * k / cars.size());
        const auto straight = [&](int i) {
            const Station &here = stations[i % stations.size()],
                          &next = stations[(i + 1) % stations.size()];
            return std::abs(DeltaAngle(here.Heading(), next.Heading())) < 2.0f;
        };
        for (int tries = 0; tries < 40 && (!straight(at) || NearSpawn(map, stations[at].point));
             ++tries)
            at = (at + 1) % static_cast<int>(stations.size());
        Station start = stations[at];
        start.point -= PlannerShift;
        Object& car = AddCar(traffic, cars[k], start, cruise);
        auto& driver = *car.Get<Traxvel_AICarController>();
        driver.waypointsContainer = waypoints;
        driver.currentWaypointIndex = (at + 1) % static_cast<int>(stations.size());
        warden.cars.emplace_back(car);
    }
}

}  // namespace

void AddCityTraffic(Object& top, const CityMap& map) {
    const Sheet sheet = Sheet::Load(CityTrafficSheet);
    Object& traffic = top.AddChild("Traffic");
    Object& lanes = traffic.AddChild("Traffic Lanes");
    auto& surface = lanes.Add<NavigationSurface>();
    surface.settings.agentRadius = 0.5f;
    surface.settings.cellSize = 0.5f;
    auto& warden = traffic.Add<TrafficWarden>();
    for (const Sheet& route : sheet["routes"].Items()) AddRoute(traffic, lanes, warden, map, route);
}

}  // namespace Tarmavion::Content

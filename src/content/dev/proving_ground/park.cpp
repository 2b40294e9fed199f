/*
 * Lays two closed roads on a rectangle of grass and fills them with computer-driven vehicles. A
 * few control points become a list of poses, and that one list feeds the asphalt, the kerbs, the
 * collider, the waypoints and the vehicle's starting pose, so they all move together when a
 * control point is changed. Drawn surfaces go into the site's shared batches, while colliders and
 * waypoints become objects under the park. The police car follows no road and gets a chase mode
 * instead of waypoints.
 */
#include "content/cars/car_builder.h"
#include "content/cars/fittings.h"
#include "content/dev/proving_ground/site.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/fittings/lod.h"
#include "vehicle_sim/helpers/camber_controller.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr float roadWidth = 16.0f;
constexpr int samplesPerSpan = 12, samplesPerWaypoint = 4;

/// A closed road: the poses along its middle.
using Loop = std::vector<Pose>;

/// A cubic B-spline, which keeps inside its control points and never bends suddenly.
Loop SmoothLoop(const std::vector<Vec2>& controls) {
    // Four neighbouring controls are blended by repeated Lerp, 12 poses to a span, so 13 controls
    // give 156. A span starts near its second control, not its first: the first point is (c0 + 4
    // c1 + c2) / 6, which for the circuit is (400, 115) from the park's corner.
    Loop loop;
    for (size_t span = 0; span < controls.size(); ++span) {
        const auto control = [&](size_t offset) {
            const Vec2 point = Park.Min() + controls[(span + offset) % controls.size()];
            return Vec3(point.x, 0.0f, point.y);
        };
        for (int sample = 0; sample < samplesPerSpan; ++sample) {
            const float t = static_cast<float>(sample) / samplesPerSpan;
            const Vec3 a = Lerp(control(0), control(1), (t + 2.0f) / 3.0f);
            const Vec3 b = Lerp(control(1), control(2), (t + 1.0f) / 3.0f);
            const Vec3 c = Lerp(control(2), control(3), t / 3.0f);
            const Vec3 behind = Lerp(a, b, (t + 1.0f) / 2.0f), ahead = Lerp(b, c, t / 2.0f);
            // The last Lerp moves along the line from `behind` to `ahead`, so their difference is
            // also the direction of travel.
            loop.push_back({Lerp(behind, ahead, t), LookRotation(ahead - behind)});
        }
    }
    return loop;
}

/// Adds the piece of a band, between two offsets to the right, that begins at sample `i`.
void AddBand(MeshBuilder& mesh, const Loop& loop, size_t i, float from, float to) {
    // The modulo joins the last sample to the first. `from` must be less than `to`, or the corners
    // run the other way round and the face turns over.
    const Pose &here = loop[i], &next = loop[(i + 1) % loop.size()];
    mesh.Quad(here.TransformPoint(Axis::Right * from), next.TransformPoint(Axis::Right * from),
              next.TransformPoint(Axis::Right * to), here.TransformPoint(Axis::Right * to));
}

float TurnAt(const Loop& loop, size_t i, size_t samples) {
    return Angle(loop[i].rotation, loop[(i + samples) % loop.size()].rotation);
}

void Pave(Site& site, Object& road, const Loop& loop) {
    constexpr float edge = roadWidth / 2.0f;
    MeshBuilder asphalt, paint;
    asphalt.Paint(AsphaltGround.color);
    for (size_t i = 0; i < loop.size(); ++i) {
        AddBand(asphalt, loop, i, -edge, edge);
        // At a kerb the strip grows inwards, from -8 to -6.9 on the left. Odd samples are red, and
        // as both loops have an even number of samples the stripes still alternate where the loop
        // closes.
        const bool kerb = TurnAt(loop, i, 1) > 3.0f;
        const float width = kerb ? 1.1f : 0.25f;
        paint.Paint(kerb && i % 2 ? Paints::Red : Paints::White);
        AddBand(paint, loop, i, -edge, width - edge);
        AddBand(paint, loop, i, edge - width, edge);
    }
    site.Cover(asphalt, AsphaltGround);
    site.Mark(paint);

    const MeshPtr mesh = asphalt.Build();
    std::vector<Vec3> corners;
    // The corners already hold full positions, so the road object must keep no offset of its own,
    // or the collider would part from the drawn surface.
    for (const Vertex& vertex : mesh->Vertices()) corners.push_back(vertex.position);
    road.Add<MeshCollider>(std::make_shared<CollisionMesh>(std::move(corners), mesh->Indices()))
        .SetMaterial(AsphaltGround.Material());
}

/// Paves a loop and sets waypoints along it, the slower the tighter the bend ahead.
Traxvel_AIWaypointsContainer& AddRoute(Site& site, Object& park, std::string name,
                                       const Loop& loop) {
    Object& road = park.AddChild(std::move(name));
    Pave(site, road, loop);
    // Starts one step ahead of sample 0, where the vehicle is placed, and runs up to the size
    // itself, which wraps to 0. The starting point is thus the last waypoint, not the first.
    for (size_t i = samplesPerWaypoint; i <= loop.size(); i += samplesPerWaypoint) {
        const size_t at = i % loop.size();
        auto& waypoint = road.AddChild("Waypoint", loop[at].position).Add<Traxvel_Waypoint>();
        waypoint.radius = 14.0f;
        // Compares the heading here with the one 8 samples on: a turn of 25 is half of 50 and
        // gives 70, halfway between 95 and 45.
        waypoint.targetSpeed = Lerp(95.0f, 45.0f, TurnAt(loop, at, 2 * samplesPerWaypoint) / 50.0f);
    }
    return road.Add<Traxvel_AIWaypointsContainer>();
}

void AddBrakeZone(Site& site, Vec3 position) {
    constexpr float radius = 30.0f;
    Object& zones = site.top.AddChild("Brake Zones");
    Object& zone = zones.AddChild("Brake Zone", position);
    zone.Add<SphereCollider>(radius).SetTrigger(true);
    auto& limit = zone.Add<Traxvel_AIBrakeZone>();
    limit.targetSpeed = 35.0f;
    limit.distance = radius;
    zones.Add<Traxvel_AIBrakeZonesContainer>().brakeZones = {zone};
}

Traxvel_AICarController& AddDriver(Object& vehicle, float topSpeed) {
    vehicle.Add<Traxvel_LOD>();
    auto& driver = vehicle.Add<Traxvel_AICarController>();
    driver.limitSpeed = true;
    driver.maximumSpeed = topSpeed;
    driver.raycastLength = 6.0f;
    driver.rayOrigin.y = 0.6f;
    return driver;
}

void BuildPoliceCar(Object& root) {
    CarModel model = BuildCar(root, "cars/saloon.json");
    Repaint(model, Color::Hex(0xE8E9EB));
    FitSirenBar(root, model.roofTop + Axis::Down * 0.01f);
    root.Add<CamberController>().maxCamberAngle = 3.0f;
}

}  // namespace

void BuildPark(Site& site) {
    Object& park = site.top.AddChild("Park");
    park.Add<NavigationSurface>().settings.cellSize = 1.0f;
    Site::Support(park.AddChild("Park Grass"), GrassGround, Park);

    // Controls are measured from the park's corner. The curve stays within them, so with 8 m of
    // road on either side the circuit reaches at most 333 of the park's 340 m in depth.
    const Loop circuit = SmoothLoop({{400, 30},
                                     {400, 110},
                                     {400, 220},
                                     {395, 320},
                                     {300, 325},
                                     {265, 235},
                                     {205, 240},
                                     {170, 325},
                                     {95, 300},
                                     {120, 200},
                                     {215, 140},
                                     {215, 35},
                                     {305, 15}});
    Object& racer = site.AddVehicle("AI Car", circuit.front(),
                                    [](Object& root) { BuildCar(root, "cars/estate.json"); });
    AddDriver(racer, 100.0f).waypointsContainer = AddRoute(site, park, "Circuit", circuit);
    // Span 7 begins near the ninth control, {95, 300}, so this index has to be looked at again if
    // controls are added or removed before it.
    AddBrakeZone(site, circuit[7 * samplesPerSpan].position);

    const Loop haulRoad =
        SmoothLoop({{165, 15}, {170, 100}, {80, 160}, {15, 120}, {15, 15}, {90, 10}});
    Object& truck = site.AddVehicle("Truck", haulRoad.front(),
                                    [](Object& root) { BuildCar(root, TruckSheet); });
    AddDriver(truck, 35.0f).waypointsContainer = AddRoute(site, park, "Haul Road", haulRoad);
    Couple(site.AddVehicle("Truck Trailer", {},
                           [](Object& root) { BuildTrailer(root, TruckTrailerSheet); }),
           truck);

    // It waits in the infield, and gives chase to a player who comes onto the circuit.
    const Pose post{{Park.x + 310.0f, 0.0f, Park.y + 130.0f}, Euler(0.0f, 150.0f, 0.0f)};
    auto& officer = AddDriver(site.AddVehicle("Police Car", post, BuildPoliceCar), 90.0f);
    officer.navigationMode = Traxvel_AICarController::NavigationMode::ChaseTarget;
    officer.detectorRadius = 100;

    // Runs from the apron's edge at z = 250 to 296. The middle of the circuit passes at about 301
    // here, so its near edge is at about 293 and the two surfaces overlap by some 3 m.
    const Rect link{Park.x + 305.0f, Apron.Max().y, 14.0f, 46.0f};
    site.Lay("Park Road", AsphaltGround, link);
    site.Gantry("CIRCUIT", {link.Center().x, 0.0f, link.y + 4.0f}, link.width, Paints::Charcoal);
}

}  // namespace Tarmavion::Content::ProvingGround

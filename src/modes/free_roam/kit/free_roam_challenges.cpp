#include "modes/free_roam/kit/free_roam_challenges.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "modes/free_roam/rules/free_roam_kinds.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::ChallengeKind;
using FreeRoam::FreeRoamChallenge;
using FreeRoam::FreeRoamDirector;
using FreeRoam::FreeRoamSmashable;

namespace {

/// How a challenge runs through the streets: its centre line from the start, and the metres to
/// the right of it that the car keeps to.
struct Route {
    const char* id;
    ChallengeKind kind;
    std::vector<Vec2> path;  ///< x and z, along the streets of the plan
    float lane;
    std::vector<float> cameras;  ///< metres along the path; gates share the path out evenly
    std::vector<int> thresholds;
};

constexpr int TrialGates = 12;
/// Metres, before the quality level scales them. The ring on the ground and the building site's
/// cones and crates are lost in the paving further off; the shaft of light is seen from afar.
constexpr float BeaconDrawDistance = 700.0f, RingDrawDistance = 150.0f, TargetDrawDistance = 200.0f;
/// The beacon's light rises this far over its ring, in metres, and is gone at the top.
constexpr float ShaftHeight = 14.0f;
/// How much of its colour the light adds at its foot, 0 to 1.
constexpr float ShaftFootGlow = 0.3f;

// Radars run the long straights at about 130 km/h; the trials wind through the forest and
// the downtown grid for a little over a kilometre.
const Route Routes[] = {
    {"radar_boulevard",
     ChallengeKind::Radar,
     {{-150, 0}, {505, 0}},
     6.0f,
     {190, 390, 500, 610},
     {300, 420, 520}},
    {"radar_west",
     ChallengeKind::Radar,
     {{-620, -460}, {-620, 60}, {-650, 340}},
     4.0f,
     {120, 270, 420, 600},
     {300, 420, 520}},
    {"trial_forest",
     ChallengeKind::Trial,
     {{40, 500},
      {-40, 500},
      {-90, 560},
      {-190, 540},
      {-175, 470},
      {-228, 411},
      {-260, 440},
      {-340, 420},
      {-430, 480},
      {-380, 550},
      {-380, 620},
      {-100, 620}},
     1.8f,
     {},
     {78, 66, 56}},
    {"trial_city",
     ChallengeKind::Trial,
     {{-95, -400},
      {-95, -220},
      {10, -220},
      {10, -110},
      {-95, -110},
      {-95, 110},
      {10, 110},
      {10, 220},
      {-185, 220}},
     1.8f,
     {},
     {80, 68, 58}},
};

/// A point of a path and the way it runs there.
struct Station {
    Vec2 point;
    Vec2 forward;
};

Station StationAt(const std::vector<Vec2>& path, float metres) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = Distance(path[i - 1], path[i]);
        const Vec2 forward = (path[i] - path[i - 1]) / length;
        if (metres <= length || i + 1 == path.size())
            return {path[i - 1] + forward * std::min(metres, length), forward};
        metres -= length;
    }
    return {path.front(), {0, 1}};
}

float PathLength(const std::vector<Vec2>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

Vec3 InLane(const Station& station, float lane, float height) {
    const Vec2 right{station.forward.y, -station.forward.x};
    const Vec2 point = station.point + right * lane;
    // The town's streets lie flat at 0; only south of the shore does the land fall away.
    return {point.x, height, point.y};
}

Quat Facing(Vec2 forward) {
    return LookRotation(Vec3{forward.x, 0.0f, forward.y});
}

/// The meshes of one kind's markers, made once and shared by every challenge of it.
struct MarkerLooks {
    MaterialPtr glow;
    MaterialPtr veil;
    MaterialPtr
        light;        ///< adds its colour to what lies behind, so the shaft glows and hides nothing
    MeshPtr arch;     ///< two posts and a bar across a road, 16 m wide and 8 m high
    MeshPtr curtain;  ///< a see-through sheet between the posts
    MeshPtr ring;     ///< the start circle on the ground
    MeshPtr shaft;    ///< a shaft of light over it, seen from afar, that fades as it rises
};

/// A wall of light round the ring, open at both ends. Its light falls off with the square of the
/// height, so it reads as a glow rising off the ground and never as a box with a lid.
MeshPtr MakeShaft(float radius) {
    constexpr int Bands = 6;
    MeshBuilder shaft;
    for (int band = 0; band < Bands; ++band) {
        const float from = ShaftHeight * static_cast<float>(band) / Bands;
        const float to = ShaftHeight * static_cast<float>(band + 1) / Bands;
        shaft.Cylinder({0.0f, from, 0.0f}, {0.0f, to, 0.0f}, radius, 32, false);
    }
    shaft.Edit([](Vertex& vertex) {
        const float fall = 1.0f - std::clamp(vertex.position.y / ShaftHeight, 0.0f, 1.0f);
        vertex.color = Color{1.0f, 1.0f, 1.0f, ShaftFootGlow * fall * fall};
    });
    return shaft.Build();
}

MarkerLooks MakeLooks(Color color, float beaconRadius) {
    MarkerLooks looks;
    looks.glow = Material::Glowing(color, color * 1.6f);
    Color veil = color;
    veil.a = 0.3f;
    looks.veil = Material::Unlit(veil, Blending::Alpha);
    looks.light = Material::Unlit(color, Blending::Additive);
    looks.light->SetDoubleSided(true);
    MeshBuilder arch;
    for (const float side : {-8.0f, 8.0f}) {
        arch.Cylinder({side, 0.0f, 0.0f}, {side, 7.5f, 0.0f}, 0.4f, 10);
        arch.Sphere({side, 7.5f, 0.0f}, 0.7f, 10);
    }
    arch.Box({0.0f, 7.0f, 0.0f}, {16.0f, 1.2f, 0.3f});
    looks.arch = arch.Build();
    MeshBuilder curtain;
    curtain.Box({0.0f, 3.2f, 0.0f}, {16.0f, 6.4f, 0.02f});
    looks.curtain = curtain.Build();
    MeshBuilder ring;
    ring.Torus({0.0f, 0.08f, 0.0f}, beaconRadius, 0.16f, 40, 6);
    looks.ring = ring.Build();
    looks.shaft = MakeShaft(beaconRadius);
    return looks;
}

void AddBeacon(FreeRoamChallenge& challenge, Object& root, const MarkerLooks& looks) {
    Object& beacon = root.AddChild("Beacon", challenge.start->Position());
    // Past this the screen-edge marker and the maps point the way; the glow would be a speck.
    AddMesh(beacon.AddChild("Ring"), looks.ring, looks.glow).maxDrawDistance = RingDrawDistance;
    AddMesh(beacon.AddChild("Shaft"), looks.shaft, looks.light).maxDrawDistance =
        BeaconDrawDistance;
    challenge.beacon = beacon;
}

FreeRoamChallenge& AddChallenge(Object& parent, const Route& route, const MarkerLooks& looks) {
    Object& root = parent.AddChild(std::string("Challenge ") + route.id);
    auto& challenge = root.AddWith<FreeRoamChallenge>([&](FreeRoamChallenge& made) {
        made.id = route.id;
        made.kind = route.kind;
        made.titleKey = std::string("freeroam.title.") + route.id;
        made.starThresholds = route.thresholds;
        const Station start = StationAt(route.path, 0.0f);
        made.start = root.AddChild("Start", InLane(start, route.lane, 0.3f), Facing(start.forward));
        std::vector<float> stops = route.cameras;
        if (stops.empty()) {
            const float length = PathLength(route.path);
            for (int gate = 1; gate <= TrialGates; ++gate)
                stops.push_back(length * static_cast<float>(gate) / TrialGates);
        }
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const Station station = StationAt(route.path, stops[i]);
            Object& point =
                root.AddChild("Checkpoint " + std::to_string(i + 1),
                              InLane(station, route.lane, 1.0f), Facing(station.forward));
            made.checkpoints.emplace_back(point);
            Object& marker = point.AddChild("Marker", {0.0f, -1.0f, 0.0f});
            AddMesh(marker, looks.arch, looks.glow);
            AddMesh(marker.AddChild("Curtain"), looks.curtain, looks.veil);
            made.checkpointMarkers.emplace_back(marker);
        }
        made.checkpointRadius = route.kind == ChallengeKind::Radar ? 11.0f : 9.0f;
    });
    AddBeacon(challenge, root, looks);
    return challenge;
}

/// What the building site's crew left on the streets round it: on the lane lines by the kerbs,
/// clear of the middle of each lane and of the cars parked along the kerb, so that the car
/// swerves for each.
struct Target {
    Vec2 at;
    FreeRoamSmashable::Kind kind;
    int shape;  ///< 0 a cone, 1 a barrel, 2 a crate
    int stack;  ///< targets of one stack share it; -1 for none
};

const Target SiteTargets[] = {
    {{255, 106.6f}, FreeRoamSmashable::Kind::Prop, 0, -1},
    {{280, 113.4f}, FreeRoamSmashable::Kind::Prop, 1, -1},
    {{305, 106.6f}, FreeRoamSmashable::Kind::Prop, 0, -1},
    {{330, 113.4f}, FreeRoamSmashable::Kind::Prop, 1, -1},
    {{346.6f, 140}, FreeRoamSmashable::Kind::Prop, 0, -1},
    {{353.4f, 165}, FreeRoamSmashable::Kind::Prop, 1, -1},
    {{346.6f, 190}, FreeRoamSmashable::Kind::Prop, 0, -1},
    {{353.4f, 212}, FreeRoamSmashable::Kind::Prop, 1, -1},
    {{300, 226.45f}, FreeRoamSmashable::Kind::Prop, 2, 0},
    {{300, 226.45f}, FreeRoamSmashable::Kind::Prop, 2, 0},
    {{300, 226.45f}, FreeRoamSmashable::Kind::Prop, 2, 0},
    {{255, 233.4f}, FreeRoamSmashable::Kind::Prop, 1, -1},
};

struct PropLooks {
    MeshPtr cone, barrel, crate;
    MaterialPtr paint;
};

PropLooks MakePropLooks() {
    const Color orange = Color::Hex(0xF26B1D), white = Color::Hex(0xF2F2EE);
    MeshBuilder cone;
    cone.Paint(Color::Hex(0x2A2A2A)).Box({0, 0.03f, 0}, {0.56f, 0.06f, 0.56f});
    cone.Paint(orange).Cone({0, 0.06f, 0}, {0, 0.8f, 0}, 0.24f, 0.04f, 14);
    cone.Paint(white).Cone({0, 0.38f, 0}, {0, 0.52f, 0}, 0.16f, 0.125f, 14);
    MeshBuilder barrel;
    barrel.Paint(Color::Hex(0xD8481F)).Cylinder({0, 0, 0}, {0, 1.0f, 0}, 0.32f, 14);
    barrel.Paint(white).Cylinder({0, 0.3f, 0}, {0, 0.42f, 0}, 0.325f, 14, false);
    barrel.Paint(white).Cylinder({0, 0.68f, 0}, {0, 0.8f, 0}, 0.325f, 14, false);
    MeshBuilder crate;
    crate.Paint(Color::Hex(0xA77B4A)).Box({0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
    crate.Paint(Color::Hex(0x7A5531))
        .Box({0, 0.45f, 0}, {0.94f, 0.12f, 0.94f})
        .Box({0, 0.45f, 0}, {0.12f, 0.94f, 0.94f});
    return {cone.Build(), barrel.Build(), crate.Build(), Material::Lit(Colors::White, 0.3f)};
}

FreeRoamSmashable& AddTarget(Object& parent, const Target& target, int level,
                             const PropLooks& looks) {
    struct Shape {
        MeshPtr mesh;
        Vec3 size;
        float mass;
    };
    const Shape shapes[] = {{looks.cone, {0.5f, 0.8f, 0.5f}, 4.0f},
                            {looks.barrel, {0.64f, 1.0f, 0.64f}, 30.0f},
                            {looks.crate, {0.9f, 0.9f, 0.9f}, 25.0f}};
    const Shape& shape = shapes[target.shape];
    Object& object = parent.AddChild("Target", {target.at.x, 0.9f * level, target.at.y});
    AddMesh(object, shape.mesh, looks.paint).maxDrawDistance = TargetDrawDistance;
    object.Add<RigidBody>(shape.mass);
    object.Add<BoxCollider>(shape.size, Vec3(0.0f, shape.size.y / 2.0f, 0.0f));
    return object.AddWith<FreeRoamSmashable>(
        [&](FreeRoamSmashable& prop) { prop.kind = target.kind; });
}

void AddDestructionSite(Object& parent, const MarkerLooks& looks, FreeRoamDirector& director,
                        Object& worldProps) {
    Object& root = parent.AddChild("Challenge destruction_site");
    auto& challenge = root.AddWith<FreeRoamChallenge>([&](FreeRoamChallenge& made) {
        made.id = "destruction_site";
        made.kind = ChallengeKind::Destruction;
        made.titleKey = "freeroam.title.destruction_site";
        made.timeLimit = 60;
        made.starThresholds = {4, 8, 12};
        made.start = root.AddChild("Start", {222.0f, 0.3f, 108.2f}, Facing({1, 0}));
        const PropLooks props = MakePropLooks();
        Object& site = worldProps.AddChild("Building Site Targets");
        Object* stackMarker = nullptr;
        int level = 0;
        for (const Target& target : SiteTargets) {
            level = target.stack >= 0 && stackMarker ? level + 1 : 0;
            FreeRoamSmashable& prop = AddTarget(site, target, level, props);
            made.targets.emplace_back(prop);
            if (target.stack >= 0 && stackMarker) {
                made.targetMarkers.emplace_back(*stackMarker);
                continue;
            }
            Object& marker = root.AddChild("Target Marker", {target.at.x, 0.0f, target.at.y});
            AddMesh(marker, looks.ring, looks.glow);
            marker.SetLocalScale(Vec3(0.22f));
            made.targetMarkers.emplace_back(marker);
            stackMarker = target.stack >= 0 ? &marker : nullptr;
        }
        // A stack falls as one: the bottom crate takes the ones above with it.
        const std::size_t bottom = 8;
        made.targets[bottom]->knockWith = {made.targets[bottom + 1], made.targets[bottom + 2]};
    });
    AddBeacon(challenge, root, looks);
    director.challenges.emplace_back(challenge);
}

}  // namespace

void AddFreeRoamChallenges(FreeRoamDirector& director, Object& root, Object& worldProps) {
    Object& parent = root.AddChild("Challenges");
    std::map<ChallengeKind, MarkerLooks> looks;
    for (const ChallengeKind kind : FreeRoam::ChallengeKinds) {
        const Color color = director.KindColor(FreeRoam::KindIndex(FreeRoam::KindOf(kind)));
        looks.emplace(kind, MakeLooks(color, 7.0f));
    }
    for (const Route& route : Routes) {
        FreeRoamChallenge& challenge = AddChallenge(parent, route, looks.at(route.kind));
        director.challenges.emplace_back(challenge);
    }
    AddDestructionSite(parent, looks.at(ChallengeKind::Destruction), director, worldProps);
}

}  // namespace Tarmavion::Content

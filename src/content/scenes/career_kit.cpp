#include "content/scenes/career_kit.h"

#include "career/director/career_director.h"
#include "career/hud/career_look.h"
#include "career/places/career_job_point.h"
#include "career/places/career_location.h"
#include "career/places/career_sprint_gate.h"
#include "content/screens/driving_hud.h"
#include "engine/animation/camera_brain.h"
#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/per_run.h"
#include "localization/ui_localization.h"
#include "procedural/characters/person.h"
#include "shell/city_map.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Career;
using QRX::Localization::Phrase;
using QRX::Localization::QrxUiLocalization;

namespace {

/// The car parks where parts wait, passengers stand and cars are parked.
constexpr std::array<const char*, 7> Lots = {"lot_downtown", "lot_works",    "lot_east",
                                             "lot_south",    "lot_old_town", "lot_west",
                                             "lot_seafront"};

std::string PhraseText(std::string_view key) {
    for (const Phrase& phrase : QrxUiLocalization::Phrases()) {
        if (phrase.key == key) return phrase.russian;
    }
    return std::string(key);
}

/// A point of a place, in the axes of its plot (+z its front).
Pose AtPlace(const CityPlace& place, Vec3 local, float turn = 0.0f) {
    return {place.pose.TransformPoint(local), place.pose.rotation * AngleAxis(turn, Axis::Up)};
}

Object& AddPoint(Object& parent, std::string name, const Pose& pose) {
    Object& point = parent.AddChild(std::move(name));
    point.SetWorldPose(pose);
    return point;
}

CareerLocation& AddLocation(Object& parent, std::string id, std::string_view nameKey,
                            const Pose& pose) {
    Object& object = AddPoint(parent, id, pose);
    auto& location = object.Add<CareerLocation>();
    location.id = std::move(id);
    location.displayName = PhraseText(nameKey);
    return location;
}

/// Misha, in his work clothes, at the garage door.
Object& AddMisha(Object& actors, const Pose& pose) {
    Object& misha = AddPoint(actors, "Misha", pose);
    Outfit outfit;
    outfit.top = Top::WorkVest;
    outfit.hair = Hair::Cap;
    outfit.beard = true;
    outfit.topColor = Color::Hex(0xF08A24);
    outfit.trousersColor = Color::Hex(0x2E3A4C);
    AddPerson(misha, outfit);
    misha.Add<CareerNpcColor>().targetRenderer = misha.GetInChildren<Renderer>(Inactive::Include);
    return misha;
}

void AddGarage(CareerDirector& director, Object& root, const CityMap& map) {
    const CityPlace* garage = map.FindPlace("garage");
    if (!garage) return;
    // The plot's front is its apron, which opens onto the boulevard.
    director.playerStart = AddPoint(root, "Player Start", AtPlace(*garage, {-3.5f, 0, 5.0f}));
    director.vehicleStart = AddPoint(root, "LoanCarSpawn", AtPlace(*garage, {6.0f, 0, 7.0f}));

    CareerLocation& home =
        AddLocation(root, "garage", "career.garage_location", AtPlace(*garage, {-4.5f, 0, 3.5f}));
    home.vehicleCheckpoint =
        AddPoint(home.Owner(), "Checkpoint", AtPlace(*garage, {6.0f, 0, 7.0f}));
    Object& actors = root.AddChild("Story Actors");
    home.conversationActor = AddMisha(actors, AtPlace(*garage, {-6.0f, 0, 1.5f}, 20.0f));
    director.storyActors = actors;
    director.locations.emplace_back(home);
}

constexpr Color Orange = Color::Hex(0xF08A24);
constexpr Color Ink = Color::Hex(0x1E2430);
constexpr Color Paper = Color::Hex(0xF2EEE4);

MeshBuilder PalletShape() {
    MeshBuilder shape;
    shape.Paint(Color::Hex(0xB08554)).Box({0, 0.07f, 0}, {1.2f, 0.14f, 1.0f});
    shape.Paint(Color::Hex(0xC9A06A)).Box({-0.28f, 0.44f, 0}, {0.55f, 0.6f, 0.9f});
    shape.Paint(Color::Hex(0xBF945C)).Box({0.3f, 0.39f, 0.1f}, {0.5f, 0.5f, 0.6f});
    shape.Paint(Orange).Box({0.3f, 0.66f, 0.1f}, {0.52f, 0.04f, 0.62f});
    return shape;
}

MeshBuilder BeaconShape() {
    MeshBuilder shape;
    shape.Paint(Orange)
        .Cone({0, 0, 0}, {0, 0.9f, 0}, 0.0f, 0.45f, 4)
        .Cone({0, 1.8f, 0}, {0, 0.9f, 0}, 0.0f, 0.45f, 4);
    return shape;
}

MeshBuilder BoardShape() {
    MeshBuilder shape;
    shape.Paint(Ink)
        .Box({-1.3f, 1.1f, 0}, {0.14f, 2.2f, 0.14f})
        .Box({1.3f, 1.1f, 0}, {0.14f, 2.2f, 0.14f});
    shape.Paint(Orange)
        .Box({0, 1.55f, 0}, {2.9f, 1.3f, 0.12f})
        .Box({0, 2.3f, -0.1f}, {3.1f, 0.1f, 0.55f});
    for (int i = 0; i < 3; ++i) {
        shape.Paint(Paper).Box({-0.85f + i * 0.85f, 1.5f, 0.07f}, {0.62f, 0.82f, 0.02f});
    }
    return shape;
}

MeshBuilder GateShape() {
    MeshBuilder shape;
    constexpr float half = CareerSprintGate::HalfWidth, top = CareerSprintGate::Height;
    for (float side : {-1.0f, 1.0f}) {
        shape.Paint(Ink).Cylinder({side * half, 0, 0}, {side * half, top - 0.4f, 0}, 0.22f);
    }
    for (int i = 0; i < 12; ++i) {
        const float x = -half + (i + 0.5f) * (2.0f * half / 12.0f);
        shape.Paint(i % 2 ? Colors::White : Ink)
            .Box({x, top - 0.2f, 0}, {2.0f * half / 12.0f, 0.8f, 0.3f});
    }
    return shape;
}

MeshBuilder CacheShape() {
    MeshBuilder shape;
    shape.Paint(Color::Hex(0x9C6B3C)).Box({0, 0.3f, 0}, {0.9f, 0.6f, 0.6f});
    shape.Paint(Orange).Box({0, 0.62f, 0}, {0.95f, 0.05f, 0.65f});
    shape.Paint(Color::Hex(0x30343C)).Cylinder({0.2f, 0.68f, 0}, {0.2f, 0.82f, 0}, 0.16f);
    return shape;
}

/// The career's props, made once a run and shared by every visit to the city.
struct CareerProps {
    MaterialPtr plain = Material::Lit(Colors::White);
    MaterialPtr beaconGlow = Material::Glowing(Colors::White, Orange * 0.8f);
    MaterialPtr archGlow = Material::Glowing(Colors::White, Orange * 0.25f);
    MeshPtr pallet = PalletShape().Build();
    MeshPtr beacon = BeaconShape().Build();
    MeshPtr board = BoardShape().Build();
    MeshPtr gate = GateShape().Build();
    MeshPtr cache = CacheShape().Build();
};

const CareerProps& Props() {
    return PerRun<CareerProps>();
}

void AddDestinations(CareerDirector& director, Object& root, const CityMap& map) {
    for (const char* lot : Lots) {
        const CityPlace* place = map.FindPlace(lot);
        if (!place) continue;
        // The parts wait on a pallet at the side of the car park's free middle, and the car
        // stops in the middle, both in the front half. The marker over either then stands in
        // view from the street that the car park opens onto, and no other street lies nearer
        // to it, so a driver who heads for the marker is not drawn to the houses or the parked
        // cars along the car park's other sides.
        CareerLocation& stop =
            AddLocation(root, std::string("supply.") + (lot + 4), "career.parts_supplier",
                        AtPlace(*place, {-7.5f, 0, 11.0f}, 90.0f));
        stop.supplyDestination = true;
        stop.arrivalRadius = 14.0f;
        stop.vehicleCheckpoint =
            AddPoint(stop.Owner(), "Checkpoint", AtPlace(*place, {0, 0, 8.0f}));
        AddMesh(stop.Owner(), Props().pallet, Props().plain);
        director.locations.emplace_back(stop);
    }
}

/// A notice board on two posts, under a little roof, with the job sheets pinned to it, and a
/// floating mark over it while it has work, seen from down the street.
void AddBoard(CareerDirector& director, Object& root, const CityMap& map, const char* placeId,
              const char* nameKey) {
    const CityPlace* place = map.FindPlace(placeId);
    if (!place) return;
    Object& object = AddPoint(root, std::string("Board ") + nameKey, place->pose);
    AddMesh(object, Props().board, Props().plain);
    auto& board = object.Add<CareerJobPoint>();
    board.nameKey = nameKey;
    board.offers = CityJobOffer::Taxi | CityJobOffer::Delivery | CityJobOffer::Parking |
                   CityJobOffer::Sprint | CityJobOffer::Cache;
    Object& beacon = object.AddChild("Marker", {0, 3.2f, 0});
    AddMesh(beacon, Props().beacon, Props().beaconGlow);
    board.marker = beacon;
    director.jobPoints.emplace_back(board);
}

/// An arch over the road in chequers, 17.4 m wide and 5.8 m high in the middle.
void AddGate(CareerDirector& director, Object& root, const CityPlace& place, int number) {
    Object& object = AddPoint(root, "Sprint Gate " + std::to_string(number), place.pose);
    AddMesh(object, Props().gate, Props().archGlow);
    director.sprintGates.emplace_back(object.Add<CareerSprintGate>());
}

void AddSprint(CareerDirector& director, Object& root, const CityMap& map) {
    int number = 0;
    for (const char* id : {"sprint_start", "sprint_2", "sprint_3", "sprint_4", "sprint_finish"}) {
        if (const CityPlace* place = map.FindPlace(id)) AddGate(director, root, *place, ++number);
    }
}

/// A crate of spare parts, left where only someone on foot would look.
void AddCache(CareerDirector& director, Object& root, const CityMap& map, const char* placeId,
              const char* id) {
    const CityPlace* place = map.FindPlace(placeId);
    if (!place) return;
    CareerLocation& cache = AddLocation(root, id, "city.activity.cache", place->pose);
    cache.interactionRadius = 2.5f;
    AddMesh(cache.Owner(), Props().cache, Props().plain);
    director.locations.emplace_back(cache);
}

void AddConversationCamera(CareerDirector& director, Object& root) {
    auto& shot = root.AddChild("Conversation Camera").Add<VirtualCamera>();
    shot.priority = 30;
    shot.lens.fieldOfView = 38.0f;
    shot.SetEnabled(false);
    director.conversationCamera = shot;
}

}  // namespace

void AddCareerKit(Object& top, const CityMap& map, const DrivingKit& driving) {
    Object& root = top.AddChild("Career");
    auto& director = root.AddWith<CareerDirector>([&](CareerDirector& career) {
        career.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        career.worldCamera = driving.brain.Owner().Get<Camera>();
        AddGarage(career, root, map);
        AddDestinations(career, root, map);
        AddConversationCamera(career, root);
        AddBoard(career, root, map, "board_garage", "garage");
        AddBoard(career, root, map, "board_north", "north");
        AddBoard(career, root, map, "board_south", "south");
        AddSprint(career, root, map);
        AddCache(career, root, map, "cache_south", "parts.south");
        AddCache(career, root, map, "cache_market", "parts.market");
        AddCache(career, root, map, "cache_river", "parts.river");
        const auto jobs = AddHudSwitch(driving.hud.switches, "Driving Jobs", Icon::Quests);
        jobs.OnClick("OpenCareer", career, &CareerDirector::OpenCareer);
        career.drivingJobsButton = jobs.Object();
    });
    (void)director;
}

}  // namespace Tarmavion::Content

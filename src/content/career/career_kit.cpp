/*
 * Builds the career's part of the scene: a director under a "Career" object, with the places,
 * actors and camera it refers to. AddCareerKit finds the vehicle access and the world camera, then
 * runs the builders, which create objects under the career root and write references to them into
 * the director. The city map supplies the places, and one that it lacks is left out. Last comes
 * the HUD button that opens the career.
 */
#include "content/career/career_kit.h"

#include "career/director/career_director.h"
#include "career/places/career_job_point.h"
#include "career/places/career_location.h"
#include "career/places/career_sprint_gate.h"
#include "content/characters/person.h"
#include "content/screens/driving_hud.h"
#include "engine/animation/camera_brain.h"
#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "localization/ui_localization.h"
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

// Gives the phrase's Russian text, from the first match in a linear search. A key the table lacks
// comes back unchanged, with no warning.
std::string PhraseText(std::string_view key) {
    for (const Phrase& phrase : QrxUiLocalization::Phrases()) {
        if (phrase.key == key) return phrase.russian;
    }
    return std::string(key);
}

/// A point of a place, in the axes of its plot (+z its front).
Pose AtPlace(const CityPlace& place, Vec3 local, float turn = 0.0f) {
    // The turn is applied in the plot's own axes, so 0 faces the way the plot does.
    return {place.pose.TransformPoint(local), place.pose.rotation * AngleAxis(turn, Axis::Up)};
}

Object& AddPoint(Object& parent, std::string name, const Pose& pose) {
    Object& point = parent.AddChild(std::move(name));
    // Set in world space once the point has its parent, so the parent's own pose does not shift
    // it.
    point.SetWorldPose(pose);
    return point;
}

CareerLocation& AddLocation(Object& parent, std::string id, std::string_view nameKey,
                            const Pose& pose) {
    // The id is copied here for the object's name and moved only afterwards; the other order would
    // pass on a moved-from string.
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
    return misha;
}

void AddGarage(CareerDirector& director, Object& root, const CityMap& map) {
    const CityPlace* garage = map.FindPlace("garage");
    // Without a garage the director gets no start poses, story actors or home location.
    if (!garage) return;
    // The plot's front is its apron, which opens onto the boulevard.
    director.playerStart = AddPoint(root, "Player Start", AtPlace(*garage, {-3.5f, 0, 5.0f}));
    director.vehicleStart = AddPoint(root, "LoanCarSpawn", AtPlace(*garage, {6.0f, 0, 7.0f}));

    CareerLocation& home =
        AddLocation(root, "garage", "career.garage_location", AtPlace(*garage, {-4.5f, 0, 3.5f}));
    // The same spot as LoanCarSpawn; move both together to keep the loan car on its checkpoint.
    home.vehicleCheckpoint =
        AddPoint(home.Owner(), "Checkpoint", AtPlace(*garage, {6.0f, 0, 7.0f}));
    Object& actors = root.AddChild("Story Actors");
    home.conversationActor = AddMisha(actors, AtPlace(*garage, {-6.0f, 0, 1.5f}, 20.0f));
    director.storyActors = actors;
    director.locations.emplace_back(home);
}

void AddDestinations(CareerDirector& director, Object& root, const CityMap& map) {
    for (const char* lot : Lots) {
        const CityPlace* place = map.FindPlace(lot);
        if (!place) continue;
        // lot + 4 skips the "lot_" prefix: lot_old_town becomes supply.old_town. Each name in Lots
        // needs that prefix, and renaming a lot changes its location id.
        CareerLocation& stop = AddLocation(root, std::string("supply.") + (lot + 4),
                                           "career.parts_supplier", AtPlace(*place, {0, 0, 0}));
        stop.supplyDestination = true;
        stop.arrivalRadius = 14.0f;
        stop.vehicleCheckpoint = AddPoint(stop.Owner(), "Checkpoint", AtPlace(*place, {0, 0, 0}));
        director.locations.emplace_back(stop);
    }
}

void AddConversationCamera(CareerDirector& director, Object& root) {
    auto& shot = root.AddChild("Conversation Camera").Add<VirtualCamera>();
    shot.priority = 30;
    shot.lens.fieldOfView = 38.0f;
    // Left disabled here, so that the shot is not live from the start; the director holds the
    // reference to it.
    shot.SetEnabled(false);
    director.conversationCamera = shot;
}

}  // namespace

void AddCareerKit(Object& top, const CityMap& map, const DrivingKit& driving) {
    Object& root = top.AddChild("Career");
    auto& director = root.AddWith<CareerDirector>([&](CareerDirector& career) {
        // Searches inactive objects too, so a controller that is switched off is still found. It
        // must already be under top when the kit is added.
        career.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        career.worldCamera = driving.brain.Owner().Get<Camera>();
        AddGarage(career, root, map);
        AddDestinations(career, root, map);
        AddConversationCamera(career, root);
        const auto jobs = AddHudSwitch(driving.hud.switches, "Driving Jobs", Icon::Quests);
        jobs.OnClick("OpenCareer", career, &CareerDirector::OpenCareer);
        career.drivingJobsButton = jobs.Object();
    });
    (void)director;
}

}  // namespace Tarmavion::Content

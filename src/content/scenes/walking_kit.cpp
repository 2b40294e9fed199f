/*
 * Provides the templates for walking, and puts the drone and the vehicle access controller into a
 * driving scene. The two entry points are separate: one registers the templates under a resource
 * path, the other adds objects to the scene at hand. The drone is held together by its manager,
 * which gets the controller, the virtual camera and the HUD; craft and HUD both start inactive.
 */
#include "content/scenes/walking_kit.h"

#include "content/screens/on_foot_hud.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "procedural/characters/drone_model.h"
#include "procedural/characters/person.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/character.h"
#include "vehicle_views/on_foot/character_input.h"
#include "vehicle_views/on_foot/close_view_hider.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Norvexa::Drone;

namespace {

// One far limit for the walker's and the drone's view, so switching between them does not change
// how far one sees.
constexpr float FarClip = 1200.0f;  // metres

void BuildWalker(Object& root) {
    root.Add<CharacterCapsule>().stepOffset = 0.25f;
    root.Add<OnFootCharacterInput>();
    root.Add<OnFootCharacter>().cameraTarget = root.AddChild("Camera Target", Axis::Up * 1.45f);
    AddPerson(root.AddChild("Body"));
}

void BuildWalkerCamera(Object& root) {
    auto& shot = root.Add<VirtualCamera>();
    shot.lens = {.fieldOfView = 50.0f, .nearClip = 0.15f, .farClip = FarClip};
    shot.rig.shoulderOffset = {0.35f, 0.0f, 0.0f};
    root.Add<CloseViewHider>();
}

void BuildDroneShadow(Object& root) {
    AddDroneModel(root);
    auto& logic = root.Add<Model::DroneLogic>();
    // The model must be there already, since its parts are collected once, here; hidden parts are
    // included.
    for (Renderer* part : root.GetAllInChildren<Renderer>(Inactive::Include))
        logic._renderers.emplace_back(part);
}

void AddDrone(Object& top) {
    Object& host = top.AddChild("Drone Manager");
    auto& manager = host.Add<DroneManager>();
    Object& craft = host.AddChild("Craft");
    // Switched off before its components go on, so it is set up without being live in the scene.
    craft.SetActive(false);
    auto& body = craft.Add<RigidBody>();
    body.SetUseGravity(false);
    body.SetInterpolated(true);
    // With gravity off as well, physics neither pulls the craft down nor spins it when it hits
    // something.
    body.SetConstraints(BodyConstraints::FreezeRotation());
    // Unseen walls that keep cars and walkers out of the water must not stop it over the river.
    craft.Add<SphereCollider>(0.4f).SetExcludedLayers(Layers::Mask(Layers::IgnoreRaycast));
    craft.Add<Model::DroneModel>()._droneTemplate = MakeTemplate("Drone Shadow", BuildDroneShadow);

    manager.drone = craft.Add<DroneController>();
    manager.drone->cameraRig = craft.AddChild("Camera Rig");
    manager.virtualCamera = manager.drone->cameraRig->Add<VirtualCamera>();
    manager.virtualCamera->priority = 40;
    manager.virtualCamera->lens = {.nearClip = 0.15f, .farClip = FarClip};
    manager.canvas = host.AddChild("Drone HUD");
    manager.canvas->SetActive(false);
    // Comes last, as it is handed the manager with its drone and camera already set.
    BuildDroneHud(*manager.canvas, manager);
}

}  // namespace

void AddWalkingResources() {
    Resources::Add<VehicleAccessSettings>(VehicleAccessSettings::ResourcePath, [] {
        auto settings = std::make_shared<VehicleAccessSettings>();
        settings->characterTemplate = MakeTemplate("Walker", BuildWalker);
        // Just the body: no capsule, no input and no character logic, unlike the local walker.
        settings->remoteCharacterTemplate =
            MakeTemplate("Remote Walker", [](Object& root) { AddPerson(root); });
        settings->cameraTemplate = MakeTemplate("Walker Camera", BuildWalkerCamera);
        settings->hudTemplate = MakeTemplate("On-Foot HUD", BuildOnFootHud);
        return settings;
    });
}

void AddWalkingKit(Object& top, const DrivingKit& driving) {
    AddDrone(top);
    top.AddChild("Vehicle Access").Add<VehicleAccessController>().vehicleControlRoots = {
        driving.hud.root};
}

}  // namespace Tarmavion::Content

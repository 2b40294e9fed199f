/*
 * Assembles parking training on top of a city scene. Control runs from the kit through the
 * courses, the pin over the bay and the training screen to the mode component, which is handed
 * references to them. The part of that wiring that takes a plain TrainingMode is split off, so it
 * can serve another kind of training too. Both outline materials are function statics, so a second
 * call gets the same handles, and the waiting one goes to the courses as well as to the mode.
 */
#include "content/scenes/parking_training_kit.h"

#include "content/scenes/driving_kit.h"
#include "content/screens/parking_levels_screen.h"
#include "content/screens/parking_training_screen.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "modes/training/kit/parking_course_builder.h"
#include "modes/training/parking_target_marker.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/parking_training_mode.h"
#include "modes/training/parking_training_radar.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_views/cameras/driving_camera.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Color Waiting = Color::Bytes(246, 185, 75);
constexpr Color Parked = Color::Bytes(102, 204, 122);

/// A pin over the bay, drawn flat toward whichever camera looks at it.
Object& AddBayMarker(Object& root) {
    Object& marker = root.AddChild("Bay Marker");
    MeshBuilder pin;
    // The triangle's base at 0.22 lies above the disc's lowest point, 0.55 - 0.42 = 0.13, so the
    // two shapes overlap and read as one pin with its tip at -0.45.
    pin.Paint(Colors::White).Disc({0, 0.55f, 0}, -Axis::Forward, 0.42f, 20);
    pin.Triangle({-0.3f, 0.22f, 0}, {0.3f, 0.22f, 0}, {0, -0.45f, 0});
    pin.AddBackFaces();
    auto& renderer = AddMesh(marker, pin.Build(), Material::Glowing(Colors::White, Waiting * 0.9f));
    renderer.shadowCasting = ShadowCasting::Off;
    marker.Add<ParkingTargetMarker>();
    marker.Add<QRX::Multiplayer::QrxCameraFacingBillboard>().billboardEnabled = true;
    // It starts hidden; the mode gets handles to its marker and billboard below.
    marker.SetActive(false);
    return marker;
}

}  // namespace

void FillTrainingMode(TrainingMode& mode, Object& top, const DrivingKit& kit,
                      ParkingTrainingHud& hud) {
    mode.trainingCar = TarmavionVehicleRoster::TryGet(0);
    mode.drivingCamera = kit.camera;
    mode.controls = kit.hud.controls.Object().GetOrAdd<ui::CanvasGroup>();
    // Looked up once, here, so the controller, which AddWalkingKit adds, must be under the top
    // before this runs.
    mode.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
    // The other modes' buttons and the city's own pause give way to the training's.
    mode.hiddenControls = {kit.hud.switches.Object()};
    // Appended after the assignment above, which would otherwise drop it; a scene with no such
    // object hides just the switches.
    if (Object* pause = top.Find("Pause Screen")) mode.hiddenControls.emplace_back(*pause);
    mode.hud = hud;
}

const MaterialPtr& WaitingOutline() {
    static const MaterialPtr material = Material::Glowing(Waiting, Waiting * 0.5f);
    return material;
}

ParkingTrainingMode& AddParkingTrainingMode(Object& top, const DrivingKit& kit,
                                            std::vector<ParkingTrainingCourse> courses,
                                            std::shared_ptr<const ParkingMissionCatalog> catalog) {
    static const MaterialPtr parked = Material::Glowing(Parked, Parked * 0.5f);
    Object& root = top.AddChild("Parking Training");
    Object& marker = AddBayMarker(root);
    const ParkingTrainingScreen screen = AddParkingTrainingScreen(top);
    // The callback moves the courses and the catalog out of the parameters, so it is good for one
    // run, and it reads the marker and the screen made above.
    return root.AddWith<ParkingTrainingMode>([&](ParkingTrainingMode& mode) {
        FillTrainingMode(mode, top, kit, screen.hud);
        mode.courses = std::move(courses);
        mode.catalog = std::move(catalog);
        mode.radar = screen.radar;
        mode.waitingOutline = WaitingOutline();
        mode.parkedOutline = parked;
        mode.bayMarker = marker.Get<ParkingTargetMarker>();
        mode.bayBillboard = marker.Get<QRX::Multiplayer::QrxCameraFacingBillboard>();
    });
}

void AddParkingTrainingKit(Object& top, const CityMap& map, const DrivingKit& kit) {
    std::vector<ParkingTrainingCourse> courses =
        BuildParkingCourses(top.AddChild("Parking Courses"), map, WaitingOutline());
    AddParkingTrainingMode(top, kit, std::move(courses), ParkingCatalog());
}

}  // namespace Tarmavion::Content

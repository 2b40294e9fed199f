/*
 * Builds the workshop scene: a floor with light and sky, one car, a camera, and the benches in two
 * columns on a canvas. A Workshop value carries the car and the columns from bench to bench. It is
 * a local of BuildWorkshop and is gone once the scene is built, so click handlers must hold scene
 * objects or copies, never the Workshop itself.
 */
#include "content/dev/workshop/workshop.h"

#include "content/cars/car_builder.h"
#include "content/cars/paint_fittings.h"
#include "content/cars/roster.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "player_data/car_id.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Saves what the benches do under an id of its own, apart from every car of the roster.
constexpr const char* WorkshopCarId = "workshop_car";

void AddStage(Object& top) {
    Object& floor = top.AddChild("Floor");
    // The box is 1 thick and centred 0.5 down, which puts its top at y = 0, level with the visible
    // plane.
    floor.Add<BoxCollider>(Vec3(60.0f, 1.0f, 60.0f), Axis::Down * 0.5f);
    AddMesh(floor, MeshBuilder().Plane({}, Vec2(60.0f)).Build(),
            Material::Lit(Color::Hex(0x3A3D42), 0.35f))
        .shadowCasting = ShadowCasting::Off;
    top.AddChild("Sun", {}, Euler(50.0f, 140.0f, 0.0f)).Add<Light>().kind = LightKind::Directional;
    top.AddChild("Sky").Add<Environment>().maxShadowDistance = 20.0f;
}

CarModel AddCar(Object& top) {
    Object& root = top.AddChild("Workshop Car");
    // The id goes on before the car is built and painted, so it is already there for the parts
    // that those calls add.
    root.Add<CarID>().carID = WorkshopCarId;
    // Takes the first sheet of the roster, which must not be empty. Only the sheet is shared; the
    // id stays the workshop's own.
    CarModel model = BuildCar(root, RosterSheets().front());
    model.car->canControl = model.car->RunEngineAtAwake = false;
    FitPaint(model);
    return model;
}

void AddCamera(Object& top, const CarModel& car) {
    // Between the two columns of benches.
    const Vec3 at = Axis::Up * car.bounds.Size().y * 0.45f;
    const Vec3 from = Vec3(-4.6f, 2.1f, 5.2f);
    // For a car 1.4 high the target is at 0.63, so the camera looks along (4.6, -1.47, -5.2), down
    // on the front left corner.
    Object& eye = top.AddChild("Camera", from, LookRotation(at - from));
    eye.SetTag("MainCamera");
    eye.Add<Camera>().fieldOfView = 42.0f;
}

}  // namespace

void BuildWorkshop(Object& top) {
    AddStage(top);
    const Node screen = MakeCanvas(top.AddChild("Canvas"));
    const auto area = screen.SafeArea();
    // The screen stands in for benches until the scrolling list is made below, which has to happen
    // before the first bench adds its panel.
    Workshop workshop{
        .top = top,
        .car = AddCar(top),
        .screen = screen,
        .benches = screen,
        .sideBenches = area.Column("Side Benches", {.spacing = 20}).AlongLeft(600, {32, 32})};
    AddCamera(top, workshop.car);
    // The benches outgrow a short screen: they scroll.
    workshop.benches = area.List("Benches", ui::Orientation::Vertical, {.spacing = 20})
                           .AlongRight(620, {32, 32})
                           .Items();
    AddPaintBench(workshop);
    AddWheelBench(workshop);
    AddPickerBench(workshop);
    AddBodyKitBench(workshop);
    AddPerformanceBench(workshop);
    AddOnlineBench(workshop);
    AddCustomizationBench(workshop);
    AddPreferencesBench(workshop);  // after the kit that it keeps
}

}  // namespace Tarmavion::Content

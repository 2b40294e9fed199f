/*
 * Builds scenes for looking at the cars: a set of six views for each car, and a line-up. For the
 * views, a shut and an open copy of the car are parked far apart, and each camera draws into its
 * own cell of the screen. AddCarViewScenes registers the builders by name, and both kinds of scene
 * share the same stage and parking helpers.
 */
#include "content/dev/car_views.h"

#include <filesystem>

#include "content/cars/car_builder.h"
#include "content/cars/cockpit_fittings.h"
#include "content/cars/roster.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/scenes.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Holds every door, hood and trunk of a car open.
class DoorProp final : public Component {
public:
    std::vector<CarModel::Door> doors;

private:
    // Sets the panels again each frame, late, so that a pose given to them earlier in the frame
    // does not last.
    void OnLateFrame() override {
        for (const CarModel::Door& door : doors)
            door.panel->SetLocalRotation(Euler(door.openEuler));
    }
};

void AddStage(Object& top) {
    Object& ground = top.AddChild("Ground");
    // The box is 1 thick and centred 0.5 down, which puts its top at height 0, level with the
    // drawn plane.
    ground.Add<BoxCollider>(Vec3(400.0f, 1.0f, 400.0f), Axis::Down * 0.5f);
    AddMesh(ground, MeshBuilder().Plane({}, Vec2(2000.0f)).Build(),
            Material::Lit(Color::Hex(0x6A6C70)))
        .shadowCasting = ShadowCasting::Off;
    top.AddChild("Sun", {}, Euler(48.0f, 125.0f, 0.0f)).Add<Light>().kind = LightKind::Directional;
    top.AddChild("Sky").Add<Environment>().maxShadowDistance = 30.0f;
}

CarModel Park(Object& top, std::string_view sheet, Vec3 position) {
    CarModel model = BuildCar(top.AddChild("Car"), sheet);
    model.car->Owner().SetLocalPosition(position);
    model.car->canControl = model.car->RunEngineAtAwake = false;
    return model;
}

Camera& AddCamera(Object& top, Vec3 from, Vec3 at, float fieldOfView) {
    Camera& camera = top.AddChild("Camera", from, LookRotation(at - from)).Add<Camera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

void BuildViews(Object& top, const std::string& sheet) {
    // The shut car's outside cameras stand on this side of it and look away from here, so the open
    // copy stays out of their pictures.
    constexpr Vec3 aside{-40.0f, 0.0f, 0.0f};
    AddStage(top);
    const CarModel shut = Park(top, sheet, {}), open = Park(top, sheet, aside);
    open.car->Owner().Add<DoorProp>().doors = open.doors;
    open.car->lowBeamHeadLightsOn = true;
    for (const CarModel& model : {shut, open}) {
        FitLighting(model);
        FitInstruments(model);
        FitDriver(model);
    }

    // A tall car counts as longer than it is, so that the cameras stand further back: 5 long and 2
    // high gives 6, while 4.5 long and 1.4 high stays 4.5.
    const float size = std::max(shut.bounds.Size().z, shut.bounds.Size().y * 3.0f);
    const Vec3 middle = Axis::Up * shut.bounds.Size().y * 0.45f, eyes = shut.cabin.driverEyes;
    int cell = 0;
    const auto view = [&](Vec3 from, Vec3 at, float fieldOfView) -> Camera& {
        Camera& camera = AddCamera(top, from, at, fieldOfView);
        // Two columns and three rows, starting from cell 0 at (0, 2/3): cell 3 gets x = 1/2 and y
        // = (2 - 1) / 3 = 1/3.
        camera.viewport = {cell % 2 / 2.0f, (2 - cell / 2) / 3.0f, 1 / 2.0f, 1 / 3.0f};
        // The count goes up here, after the viewport has read it.
        camera.depth = cell++;
        return camera;
    };
    view(Vec3(-0.95f, 0.33f, 1.25f) * size, middle, 23.0f).Owner().SetTag("MainCamera");
    view(Vec3(-0.9f, 0.42f, -1.25f) * size, middle, 24.0f);
    view(Vec3(-3.0f, 0.22f, 0.0f) * size, middle, 12.5f);
    // The cabin is close to the driver's eyes, so the near plane moves in to 0.05 to keep it from
    // being cut away.
    view(eyes, eyes + Vec3(0.1f, -0.18f, 1.0f), 60.0f).nearClip = 0.05f;
    view(aside + Vec3(-1.2f, 0.55f, 0.9f) * size, aside + middle * 1.3f, 25.0f);
    view(aside + Vec3(-1.1f, 0.5f, -0.9f) * size, aside + middle * 1.3f, 25.0f);
}

/// In rows of three, with the truck and the trailers behind them.
void BuildLineUp(Object& top) {
    AddStage(top);
    const std::vector<std::string> sheets = RosterSheets();
    const size_t rows = (sheets.size() + 2) / 3;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Fills column by column: with 8 cars in 3 rows, car 0 goes to row 1 of the left column,
        // car 2 to row 0 of it and car 7 to row 2 of the right one. With no sheets the loop does
        // not run, so rows = 0 does no harm to the division.
        const float row = (i + 1) % rows, column = i / rows - 1.0f;
        // The columns spread further with each row back, 3.3, 3.9, then 4.5 apart, so the cars
        // behind are less hidden by those in front.
        Park(top, sheets[i], {column * (3.3f + 0.6f * row), 0.0f, -7.4f * row});
    }

    const float backRow = -7.4f * rows - 3.0f;
    Object& truck = Park(top, TruckSheet, {5.0f, 0.0f, backRow}).car->Owner();
    truck.SetLocalRotation(Euler(0.0f, -90.0f, 0.0f));
    Object &hauled = top.AddChild("Trailer"), &parked = top.AddChild("Trailer");
    BuildTrailer(hauled, TruckTrailerSheet);
    // The truck is already in place and turned when the trailer is coupled to it.
    Couple(hauled, truck);
    BuildTrailer(parked, CarTrailerSheet);
    parked.SetLocalPosition({12.0f, 0.0f, -4.0f});

    Object& eye = AddCamera(top, {-7.6f, 4.0f, 10.5f}, {0.0f, 0.8f, -1.9f}, 27.0f).Owner();
    eye.SetTag("MainCamera");
}

}  // namespace

void AddCarViewScenes() {
    Scenes::AddSimple("CarLineUp", BuildLineUp);
    std::vector<std::string> sheets = RosterSheets();
    sheets.emplace_back(TruckSheet);
    for (const std::string& sheet : sheets) {
        // The sheet is captured by copy because the builder outlives this loop.
        Scenes::AddSimple("CarViews/" + std::filesystem::path(sheet).stem().string(),
                          [sheet](Object& top) { BuildViews(top, sheet); });
    }
}

}  // namespace Tarmavion::Content

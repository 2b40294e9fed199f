/*
 * Fills the garage as a showroom: the room, a stand with small models, a drive session, three
 * camera controllers on one eye, and a button for each car that the garage catalogue does not
 * list. The view buttons hand the eye from one controller to another, so that one runs at a time.
 * A car button tells the session to choose and spawn, and gives the picker the same number, so the
 * roster index ties together the session, the picker and the name plates. The session has to exist
 * before the car buttons, as their handlers keep a reference to it.
 */
#include "content/cars/car_portrait.h"
#include "content/scenes/garage_room.h"
#include "content/scenes/main_menu.h"
#include "content/screens/widgets.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "shell/garage/vehicle_catalog.h"
#include "shell/menus/side_menu.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_navigator.h"
#include "shell/showroom/camera_switch.h"
#include "shell/showroom/showroom_camera.h"
#include "shell/vehicles/drive_session_controller.h"
#include "shell/vehicles/menu_car_freezer.h"
#include "shell/vehicles/save_for_level.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_views/cameras/drag_cameras.h"
#include "vehicle_views/hud/car_canvas_manager.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Shared by the garage camera and both orbit controllers, so the eye starts out at the distance
// they are set to.
constexpr float Distance = 7.0f;  // metres
constexpr float Margin = 40.0f;

/// Hands the camera to one of its controllers and stops the others.
void Steer(Object& eye, Component& chosen) {
    // All three stop before the chosen one starts; the other way round, the chosen one would be
    // switched off again.
    eye.Get<Traxvel_ShowroomCamera>()->SetEnabled(false);
    eye.Get<Traxvel_CameraCarSelection>()->SetEnabled(false);
    eye.Get<CameraSwitch>()->SetEnabled(false);
    chosen.SetEnabled(true);
}

void AddCameras(Object& top, Node screen) {
    Object& target = top.AddChild("Camera Target", Axis::Up * 0.7f);
    Object& eye = AddGarageCamera(top, target, Distance);
    auto& slow = eye.Add<Traxvel_ShowroomCamera>();
    auto& quick = eye.Add<Traxvel_CameraCarSelection>();
    auto& flight = eye.Add<CameraSwitch>();
    slow.target = quick.target = flight.orbitTarget = target;
    slow.distance = quick.distance = Distance;
    // Taken from the eye as AddGarageCamera placed it, so the orbit begins at the present heading.
    slow.orbitX = eye.EulerAngles().y;
    slow.orbitY = 9.0f;
    quick.xSpeed = quick.ySpeed = 30.0f;
    quick.yMinLimit = 2.0f;
    quick.yMaxLimit = 35.0f;
    flight.orbitSpeed = 15.0f;
    Steer(eye, slow);

    screen.TouchArea("Slow Drag").Add<Traxvel_UI_MobileDrag>();
    // Hidden until the quick orbit is chosen, so that its drags do not reach `quick` while another
    // controller steers.
    const auto quickDrag = screen.TouchArea("Quick Drag").Hidden();
    quickDrag.Add<ui::PointerEvents>().drag.Connect(
        [&quick](ui::PointerEvent& event) { quick.OnDrag(event); });

    const auto views = screen.Column("Views").At(Anchor::Right, {-Margin, 0});
    const auto view = [&](const char* name, Icon icon, Component& controller) {
        // On the press, since the switch takes the clicks of its buttons for itself.
        const auto button = views.IconButton(name, icon, Tone::Glass, 84);
        // `quickDrag` is a local handle and is copied; the others are references to scene objects,
        // which outlive this function.
        button.Add<ui::PointerEvents>().down.Connect([&eye, &controller, &quick, quickDrag](auto&) {
            Steer(eye, controller);
            quickDrag.Object().SetActive(&controller == &quick);
        });
        return button;
    };
    view("Slow Orbit", Icon::Refresh, slow);
    view("Quick Orbit", Icon::Bolt, quick);
    const auto viewpoint = [&](const char* name, Icon icon, Vec3 place, bool orbits) {
        // The view looks from `place` at the target: with `top` at the origin, Front looks from
        // (0, 1, 6) to (0, 0.7, 0), about 3 degrees down.
        flight.positions.push_back({view(name, icon, flight), place,
                                    EulerAngles(LookRotation(target.Position() - place)), orbits});
    };
    viewpoint("Front", Icon::Headlight, {0.0f, 1.0f, 6.0f}, false);
    viewpoint("Side", Icon::Car, {6.5f, 1.0f, 0.0f}, false);
    viewpoint("Above", Icon::Eye, {4.0f, 3.8f, 4.0f}, true);
}

/// A scale model of one car, on a turning stand by the wall.
void AddScaleModel(Object& top) {
    Object& stand = top.AddChild("Stand", {-7.0f, 0.0f, -3.5f});
    AddMesh(stand, MeshBuilder().Cylinder({}, Axis::Up * 0.9f, 0.8f, 32).Build(),
            Material::Lit(TuningUiTheme::Control, 0.6f));
    stand.Add<GarageRotator>();
    auto& display = stand.Add<SaveForLevel>();
    for (int i = 0; i < std::min(TarmavionVehicleRoster::Count(), SaveForLevel::CarCount); ++i) {
        const TemplatePtr car = TarmavionVehicleRoster::TryGet(i);
        if (!car) continue;
        Object& model = stand.Adopt(CopyEmptyCar(car->Prototype()));
        model.SetLocalPosition(Axis::Up * 0.9f);
        model.SetLocalScale(Vec3(0.3f));
        // The slot is the roster number, not a running count: if car 1 is missing, car 2 still
        // goes into slot 2 and slot 1 is left as it was.
        display.cars[i].object = model;
    }
}

/// These ways of choosing do not ask who owns a car, so they offer only the free ones.
void AddFreeCars(Node screen, TarmavionDriveSessionController& session) {
    auto& picker = screen.Add<CarSelectionMenu>();
    auto& names = screen.Add<UICarCanvasManager_ByActiveCar>();
    names.canvasParent = screen.Group("Car Name").AlongTop(84, {200, Margin});
    const auto row = screen.Row("Cars").At(Anchor::Bottom, {0, Margin});
    for (int index = 0; index < TarmavionVehicleRoster::Count(); ++index) {
        const TemplatePtr car = TarmavionVehicleRoster::TryGet(index);
        // A car with a catalogue entry is left out, as is an empty roster slot; the numbers of the
        // rest do not close up.
        if (!car || Garage::GarageVehicleCatalog::Instance().Find(index)) continue;
        // Spawn is given no number, so the choice is registered ahead of it. `index` is copied,
        // since the loop goes on changing it.
        row.Button("Car " + std::to_string(index), car->Name())
            .Size(360, 92)
            .OnClick("SelectVehicle", [&session, index] { session.SelectVehicle(index); })
            .OnClick("Spawn", session, &TarmavionDriveSessionController::Spawn)
            .OnClick("SelectCar", [&picker, index] { picker.SelectCar(index); });
        // The builder keeps its own copy of the name, since the template outlasts this turn of the
        // loop and its `car`.
        names.carUIs.push_back(
            {index, MakeTemplate("Name Plate", [name = car->Name()](Object& root) {
                 Widget(ui::Box::Of(root))
                     .Fill()
                     .Label("Text", name, TextRole::Title)
                     .Align(Anchor::Center);
             })});
    }
}

}  // namespace

void BuildShowroom(Object& top) {
    Object& lamps = AddGarageRoom(top);
    AddScaleModel(top);
    Object& host = top.AddChild("Session");
    auto& session = host.Add<TarmavionDriveSessionController>();
    host.Add<MainMenuVehicleBootstrap>().driveSession = session;
    host.Add<MenuCarFreezer>();

    const auto screen = MakeCanvas(top.AddChild("Screen")).SafeArea();
    AddCameras(top, screen);
    AddFreeCars(screen, session);
    auto& side = screen.Add<SideMenu>();
    side.lightBlock = lamps;
    screen.IconButton("Lights", Icon::Display, Tone::Glass, 84)
        .At(Anchor::TopRight, {-Margin, -Margin})
        .OnClick("ToggleLightBlock", side, &SideMenu::ToggleLightBlock);
    auto& loader = screen.Add<SceneLoader>();
    screen.IconButton("Menu", Icon::Home, Tone::Glass, 84)
        .At(Anchor::TopLeft, {Margin, -Margin})
        .OnClick("LoadScene", [&loader] { loader.LoadScene(SceneNames::MainMenu); });
}

}  // namespace Tarmavion::Content

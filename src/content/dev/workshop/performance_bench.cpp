#include "content/dev/workshop/workshop.h"
#include "content/screens/performance_screen.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/customization/kit/traxvel_changable_wheels.h"
#include "tuning/editor/vehicle_performance_panel.h"
#include "tuning/workbench/apply_torque_curve.h"
#include "tuning/workbench/controller_tuning.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Beside the stand, where the roster's first car is put for the engine page to work on.
constexpr Vec3 RosterCarSpot{3.6f, 0.0f, -1.0f};
/// In front of that car, a loose wheel that Space swaps for another model.
constexpr Vec3 WheelStandSpot{-1.2f, 0.35f, 2.4f};

/// The catalogue's first wheel on a stand, under the name the wheel fitter looks for, and the
/// second one for the fitter to put in its place.
void AddWheelStand(Object& top, ControllerTuning& fitter) {
    const Traxvel_ChangableWheels* catalogue = Traxvel_ChangableWheels::Instance();
    const TemplatePtr* shown = catalogue ? catalogue->Find(0) : nullptr;
    const TemplatePtr* next = catalogue ? catalogue->Find(1) : nullptr;
    if (!shown || !next) return;
    Object& stand = top.AddChild("Wheel Stand", WheelStandSpot, Euler(0.0f, 90.0f, 0.0f));
    (*shown)->Instantiate(&stand).SetName("Wheel_UL");
    fitter.Wheels.push_back(*next);
}

/// The engine and gearbox editor with both of its pages, over the view until it is closed.
Object& AddEditorDrawer(Node canvas) {
    const auto drawer = canvas.SafeArea("Performance Drawer").Hidden();
    drawer.Backdrop("Backdrop");
    const auto header = drawer.Row("Header", {.spacing = 24}).AlongTop(84, 40);
    const auto close = header.IconButton("Back", Icon::ArrowLeft, Tone::Glass, 84);
    header.Label("Title", "", TextRole::Title).Phrase("performance.title").Grow();
    const auto body = drawer.Group("Body").Fill({40, 40, 40, 148});
    auto& panel = AddPerformanceEditor(drawer, body);
    close.OnClick("Close", panel, &VehiclePerformancePanel::Close);
    return drawer.Object();
}

}  // namespace

void AddPerformanceBench(Workshop& workshop) {
    // The stand's car is in no roster, so a seven-point curve set by hand stays on it.
    workshop.car.car->Owner().Add<ApplyTorqueCurve>();

    auto& placer = workshop.top.AddChild("Roster Car Spot", RosterCarSpot).Add<ControllerTuning>();
    if (TemplatePtr first = TarmavionVehicleRoster::TryGet(0)) placer.Cars.push_back(first);
    AddWheelStand(workshop.top, placer);

    Object& drawer = AddEditorDrawer(workshop.screen);
    const auto panel = workshop.benches.Panel("Performance Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "", TextRole::Heading).Phrase("performance.title");
    panel
        .Paragraph("About",
                   "Every engine figure by hand, on the roster's first car beside the "
                   "stand; the shop leaves only the gearbox to the player. Space swaps the "
                   "loose wheel by the stand for another model.")
        .FontSize(22)
        .Colored(TuningUiTheme::Muted);
    panel.Button("Open Editor", "Open the editor", Tone::Primary).OnClick("Open", [&drawer] {
        drawer.SetActive(true);
    });
}

}  // namespace Tarmavion::Content

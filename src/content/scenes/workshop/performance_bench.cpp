#include "content/scenes/workshop/workshop.h"
#include "content/screens/performance_screen.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/editor/vehicle_performance_panel.h"
#include "tuning/workbench/apply_torque_curve.h"
#include "tuning/workbench/controller_tuning.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Beside the stand, where the roster's first car is put for the engine page to work on.
constexpr Vec3 RosterCarSpot{3.6f, 0.0f, -1.0f};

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

    Object& drawer = AddEditorDrawer(workshop.screen);
    const auto panel = workshop.benches.Panel("Performance Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "", TextRole::Heading).Phrase("performance.title");
    panel
        .Paragraph("About",
                   "Every engine figure by hand, on the roster's first car beside the "
                   "stand; the shop leaves only the gearbox to the player.")
        .FontSize(22)
        .Colored(TuningUiTheme::Muted);
    panel.Button("Open Editor", "Open the editor", Tone::Primary).OnClick("Open", [&drawer] {
        drawer.SetActive(true);
    });
}

}  // namespace Tarmavion::Content

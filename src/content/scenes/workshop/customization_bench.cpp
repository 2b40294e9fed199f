/*
 * Sets up the customization bench of the workshop: it fits the stand's car with a kit of paint,
 * upgrade and wheel parts, points a manager at that kit, and lays out the buttons and a suspension
 * drawer. The kit buttons each carry a component that holds their setting and handles the click;
 * they are given no car, and the manager's target is the one place where the bench passes on the
 * kit's applier. The stats buttons differ: they keep a reference to the car and act on it
 * directly. The car must therefore live as long as the panel.
 */
#include "content/scenes/workshop/workshop.h"
#include "content/screens/suspension_screen.h"
#include "engine/render/mesh_renderer.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/traxvel_customization_manager.h"
#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/suspension/source_suspension_panel_bridge.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// The stand's car gets a kit: every body surface in the car's paint, three grades and wheels.
Traxvel_CustomizationApplier& FitKit(const CarModel& model) {
    Object& car = model.car->Owner();
    Object& kit = car.AddChild("Customization Kit");
    auto& paints = kit.AddChild("Paint").Add<Traxvel_VehicleUpgrade_PaintManager>();
    // Hidden meshes are included, so a part that is shown later has its paint entry too.
    for (MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        for (int slot = 0; slot < std::ssize(renderer->materials); ++slot) {
            // Slots with another material are passed over and the names count the matches: if the
            // first mesh has the paint in slots 0 and 2, Paint_1 gets slot 0 and Paint_2 gets slot
            // 2.
            if (renderer->materials[slot] != model.paint) continue;
            auto& paint = kit.AddChild("Paint_" + std::to_string(paints.paints.size() + 1))
                              .Add<Traxvel_VehicleUpgrade_Paint>();
            paint.bodyRenderer = *renderer;
            paint.index = slot;
            paints.paints.emplace_back(paint);
        }
    }
    Object& grades = kit.AddChild("Upgrades");
    grades.AddChild("Engine").Add<Traxvel_VehicleUpgrade_Engine>();
    grades.AddChild("Brake").Add<Traxvel_VehicleUpgrade_Brake>();
    grades.AddChild("Handling").Add<Traxvel_VehicleUpgrade_Handling>();
    grades.Add<Traxvel_VehicleUpgrade_UpgradeManager>();
    kit.AddChild("Wheels").Add<Traxvel_VehicleUpgrade_WheelManager>();
    // Goes on the car itself, once the kit's managers stand below it.
    auto& applier = car.Add<Traxvel_CustomizationApplier>();
    applier.saveFileName = "workshop_car";
    return applier;
}

/// The suspension card over the view, with every slider live: the stand's car is in no roster,
/// so its springs are its own.
Object& AddSuspensionDrawer(Node canvas) {
    const auto drawer = canvas.SafeArea("Suspension Drawer").Hidden();
    drawer.Backdrop("Backdrop").Colored(Colors::Black.WithAlpha(0.35f));
    const auto header = drawer.Row("Header", {.spacing = 24}).AlongTop(84, 40);
    const auto close = header.IconButton("Back", Icon::ArrowLeft, Tone::Glass, 84);
    header.Label("Title", "", TextRole::Title).Phrase("upgrades.suspension").Grow();
    // The 148 clears the header: a margin of 40, a height of 84 and a gap of 24.
    AddSuspensionCard(drawer.Group("Body").Fill({40, 40, 40, 148})).At(Anchor::TopRight);
    // The handler keeps a reference that it checks, so a click after the drawer's object has gone
    // does nothing.
    close.OnClick("Close", [drawer = Ref(drawer.Object())] {
        if (drawer) drawer->SetActive(false);
    });
    return drawer.Object();
}

void AddKitButtons(Node panel) {
    const auto colours = panel.Row("Kit Colours", {.spacing = 10, .expand = true}).Height(56);
    using Picked = Traxvel_UI_Color::PickedColor;
    for (Picked picked :
         {Picked::Orange, Picked::Red, Picked::Blue, Picked::Black, Picked::White, Picked::Pink}) {
        const Color shown = Traxvel_UI_Color::ColorOf(picked);
        // The name carries the enum's number, so changing the order of the swatches does not
        // rename the buttons.
        const auto swatch = colours.Button("Kit Colour " + std::to_string(int(picked)), "");
        auto& button = swatch.Add<Traxvel_UI_Color>();
        button._pickedColor = picked;
        swatch.OnClick("OnClick", button, &Traxvel_UI_Color::OnClick);
        // The alpha is forced to 1, so the swatch is opaque whatever alpha the kit's colour has.
        swatch.Shape("Colour", shown.WithAlpha(1.0f), 10).Fill({8});
    }
    const auto grades = panel.Row("Kit Grades", {.spacing = 10, .expand = true}).Height(56);
    using Class = Traxvel_UI_Upgrade::UpgradeClass;
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces then convert to that type. The engine button belongs to the class called Speed.
    for (const auto& [name, upgrade] : {std::pair{"Engine +1", Class::Speed},
                                        {"Grip +1", Class::Handling},
                                        {"Brakes +1", Class::Brake}}) {
        const auto button = grades.Button(name, name);
        auto& grade = button.Add<Traxvel_UI_Upgrade>();
        grade.upgradeClass = upgrade;
        button.OnClick("OnClick", grade, &Traxvel_UI_Upgrade::OnClick);
    }
    const auto wheels = panel.Row("Kit Wheels", {.spacing = 10, .expand = true}).Height(56);
    for (int index = 0; index < 4; ++index) {
        // Shown from one, stored from zero: "Rims 4" carries wheel index 3.
        const std::string name = "Rims " + std::to_string(index + 1);
        const auto button = wheels.Button(name, name);
        auto& wheel = button.Add<Traxvel_UI_Wheel>();
        wheel.wheelIndex = index;
        button.OnClick("OnClick", wheel, &Traxvel_UI_Wheel::OnClick);
    }
}

void AddStatsButtons(Node panel, Traxvel_CarControllerV3& car) {
    const auto row = panel.Row("Stats", {.spacing = 10, .expand = true}).Height(56);
    using C = Traxvel_Customization;
    row.Button("Save Stats", "Save stats").OnClick("SaveStats", [&car] { C::SaveStats(&car); });
    row.Button("Load Stats", "Load stats").OnClick("LoadStats", [&car] { C::LoadStats(&car); });
    const auto previews = panel.Row("Previews", {.spacing = 10, .expand = true}).Height(56);
    // The toggle's new state is passed on, so the same handler serves for both on and off.
    previews.Toggle("Smoke Preview", "Tyre smoke")->changed.Connect([&car](bool on) {
        C::AssignSmokeParticle(&car, on);
    });
    previews.Toggle("Flame Preview", "Exhaust flame")->changed.Connect([&car](bool on) {
        C::AssignExhaustFlame(&car, on);
    });
}

}  // namespace

void AddCustomizationBench(Workshop& workshop) {
    Traxvel_CarControllerV3& car = *workshop.car.car;
    Traxvel_CustomizationApplier& kit = FitKit(workshop.car);
    auto& desk = workshop.top.AddChild("Customization Manager").Add<Traxvel_CustomizationManager>();
    desk.SetTarget(&kit);

    // Made under the screen and not in the bench panel, so it is not confined to the panel's
    // column.
    Object& drawer = AddSuspensionDrawer(workshop.screen);
    const auto panel = workshop.benches.Panel("Customization Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Customization kit", TextRole::Heading);
    panel
        .Paragraph("About",
                   "The kit's own buttons, the stand car's kept stats and previews, and the "
                   "suspension card with its stiffness slider.")
        .FontSize(22)
        .Colored(TuningUiTheme::Muted);
    AddKitButtons(panel);
    AddStatsButtons(panel, car);
    panel.Button("Open Suspension", "Suspension with stiffness", Tone::Primary)
        .OnClick("Open", [&drawer] { drawer.SetActive(true); });
}

}  // namespace Tarmavion::Content

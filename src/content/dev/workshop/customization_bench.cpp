/*
 * Gives the stand's car a customization kit and adds a panel of controls to work it. The kit is a
 * tree of child objects with managers for paint, grades, wheels, spoilers and sirens, and the
 * applier on the car stands for it as a whole. A Traxvel_CustomizationManager, the desk, is aimed
 * at that applier, and the colour mixer paints through it. Stats, previews, ride height and
 * showroom mode bypass the desk and call Traxvel_Customization with the car's controller.
 * AddCustomizationBench builds in that order: kit, desk, drawer, panel.
 */
#include "appearance/paint/car_paint_manager.h"
#include "content/dev/workshop/workshop.h"
#include "content/screens/suspension_screen.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/graphic.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/traxvel_customization_manager.h"
#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/suspension/source_suspension_panel_bridge.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Keeps the desk on the stand's kit. The desk follows the player's car, and in the workshop that
/// is the roster car beside the stand, which the engine page works on and which has no kit.
class StandKitAim final : public Component {
public:
    Ref<Traxvel_CustomizationManager> desk;
    Ref<Traxvel_CustomizationApplier> kit;

private:
    // After every wake, so that this handler runs after the desk's own.
    void OnStart() override {
        Aim();
        // The handler captures this, so the subscription is kept as a member and ends with the
        // component.
        changes = Traxvel_SceneManager::OnVehicleChanged.Subscribe([this] { Aim(); });
    }
    // Does nothing once the desk or the kit is gone, as both are Refs. It may run any number of
    // times, since it sets the same target again.
    void Aim() {
        if (desk && kit) desk->SetTarget(kit.Get());
    }
    Subscription changes;
};

/// A low lip and a tall wing for the trunk, each in the body's paint on its first slot.
void FitSpoilers(Object& kit, const CarModel& model, const MaterialPtr& body) {
    auto& manager = kit.AddChild("Spoilers").Add<Traxvel_VehicleUpgrade_SpoilerManager>();
    const float width = model.bounds.extents.x * 1.7f;
    const MaterialPtr struts = Material::Lit(Color::Hex(0x17181A), 0.4f);
    // Adds one spoiler and lists it with the manager. Material slot 0 is the body paint and slot 1
    // the dark struts; the spoiler's index of 0 names the slot that takes the paint.
    const auto add = [&](const char* name, MeshBuilder mesh) {
        Object& part = kit.AddChild(name, model.trunkTop);
        auto& spoiler = part.Add<Traxvel_VehicleUpgrade_Spoiler>();
        spoiler.bodyRenderer = AddMesh(part, mesh.Build(), {body, struts});
        spoiler.index = 0;
        // The place in this list is the number that the spoiler buttons use: the lip is added
        // first and is 0, the wing is 1.
        manager.spoilers.emplace_back(spoiler);
    };
    add("Lip Spoiler",
        std::move(MeshBuilder().RoundedBox({0, 0.03f, -0.05f}, {width, 0.05f, 0.16f}, 0.02f)));
    MeshBuilder wing;
    // Shapes after Slot(1) use the second material, so the blade takes the body's paint and the
    // struts stay dark. The struts reach up to 0.16 and the blade's underside is at 0.15, so they
    // join without a gap.
    wing.RoundedBox({0, 0.17f, -0.08f}, {width, 0.04f, 0.26f}, 0.015f).Slot(1);
    for (const float side : {-0.35f, 0.35f})
        wing.Box({side * width, 0.08f, -0.06f}, {0.04f, 0.16f, 0.12f});
    add("Wing", std::move(wing));
}

/// Emergency lights that need no roof: strobes behind the grille and a bar on the dashboard.
void FitSirens(Object& kit, const CarModel& model) {
    auto& manager = kit.AddChild("Sirens").Add<Traxvel_VehicleUpgrade_SirenManager>();
    const MaterialPtr red = Material::Glowing(Color::Hex(0xD52B1E), {2.4f, 0.3f, 0.2f});
    const MaterialPtr blue = Material::Glowing(Color::Hex(0x1C3F94), {0.3f, 0.6f, 2.6f});
    // Makes a pair of lights from one mesh: the box at -spread is red in slot 0, the one at
    // +spread is blue in slot 1.
    const auto add = [&](const char* name, Vec3 at, float spread, Vec3 size) {
        Object& part = kit.AddChild(name, at);
        MeshBuilder lights;
        lights.Box({-spread, 0, 0}, size).Slot(1).Box({spread, 0, 0}, size);
        AddMesh(part, lights.Build(), {red, blue});
        manager.sirens.emplace_back(part.Add<Traxvel_VehicleUpgrade_Siren>());
    };
    if (model.frontPlate) {
        const Vec3 grille = model.frontPlate->LocalPosition() + Vec3(0, 0.16f, -0.02f);
        add("Grille Strobes", grille, model.bounds.extents.x * 0.45f, {0.12f, 0.04f, 0.03f});
    }
    // With a spread of 0.18 and boxes 0.34 wide, the two halves run from 0.01 to 0.35 on either
    // side, which leaves a gap of 0.02 in the middle.
    add("Dash Bar", model.hoodTop + Vec3(0, 0.12f, -0.25f), 0.18f, {0.34f, 0.05f, 0.08f});
}

/// The stand's car gets a kit: every body surface in the car's paint, three grades, wheels,
/// spoilers and sirens.
Traxvel_CustomizationApplier& FitKit(const CarModel& model) {
    Object& car = model.car->Owner();
    // The body's paint as the paint manager holds it, which stands in for the sheet's.
    const CarPaintManager* manager = car.Get<CarPaintManager>();
    // Falls back to the model's paint when the car has no paint manager or the manager holds no
    // material.
    const MaterialPtr body = manager && manager->carMaterial ? manager->carMaterial : model.paint;
    Object& kit = car.AddChild("Customization Kit");
    auto& paints = kit.AddChild("Paint").Add<Traxvel_VehicleUpgrade_PaintManager>();
    // Inactive parts are searched too, so that a panel hidden now still takes paint once it is
    // shown. This must come before FitSpoilers: its parts also wear the body material and would
    // otherwise be listed here as well as with the spoiler manager.
    for (MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        for (int slot = 0; slot < std::ssize(renderer->materials); ++slot) {
            // Looks for the very same material, not for one of equal colour. A renderer with the
            // body's paint on slots 0 and 2 gives two entries, one for each slot.
            if (renderer->materials[slot] != body) continue;
            // Numbered from 1 by the size of the list, so the entry must join the list before the
            // next name is made.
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
    // The manager goes on the parent of the three grades, after they are in place.
    grades.Add<Traxvel_VehicleUpgrade_UpgradeManager>();
    kit.AddChild("Wheels").Add<Traxvel_VehicleUpgrade_WheelManager>();
    FitSpoilers(kit, model, body);
    FitSirens(kit, model);
    // The applier sits on the car itself, not on the kit, and is added last, when the whole kit
    // already hangs below the car.
    auto& applier = car.Add<Traxvel_CustomizationApplier>();
    // A save name of its own, so that trying things out here stays apart from cars saved under
    // other names.
    applier.saveFileName = "workshop_car";
    return applier;
}

/// The suspension card over the view, with every slider live: the stand's car is in no roster,
/// so its springs are its own.
Object& AddSuspensionDrawer(Node canvas) {
    // Starts hidden. The bench's "Suspension with stiffness" button shows it, and the back arrow
    // in its header hides it again, so it is built once and reused.
    const auto drawer = canvas.SafeArea("Suspension Drawer").Hidden();
    drawer.Backdrop("Backdrop").Colored(Colors::Black.WithAlpha(0.35f));
    const auto header = drawer.Row("Header", {.spacing = 24}).AlongTop(84, 40);
    const auto close = header.IconButton("Back", Icon::ArrowLeft, Tone::Glass, 84);
    header.Label("Title", "", TextRole::Title).Phrase("upgrades.suspension").Grow();
    // The inset of 148 clears the header: 40 of margin, 84 of height and a gap of 24.
    AddSuspensionCard(drawer.Group("Body").Fill({40, 40, 40, 148})).At(Anchor::TopRight);
    close.OnClick("Close", [drawer = Ref(drawer.Object())] {
        if (drawer) drawer->SetActive(false);
    });
    return drawer.Object();
}

// Five rows of buttons, for colours, spoilers, sirens, grades and rims. A button carries a small
// component that holds its choice, and its click calls a method of that component. None is told
// which kit to change, which is why the desk has to stay aimed at the stand's.
void AddKitButtons(Node panel) {
    const auto colours = panel.Row("Kit Colours", {.spacing = 10, .expand = true}).Height(56);
    using Picked = Traxvel_UI_Color::PickedColor;
    for (Picked picked :
         {Picked::Orange, Picked::Red, Picked::Blue, Picked::Black, Picked::White, Picked::Pink}) {
        const Color shown = Traxvel_UI_Color::ColorOf(picked);
        const auto swatch = colours.Button("Kit Colour " + std::to_string(int(picked)), "");
        auto& button = swatch.Add<Traxvel_UI_Color>();
        button._pickedColor = picked;
        swatch.OnClick("OnClick", button, &Traxvel_UI_Color::OnClick);
        // Forced to full opacity, so that the swatch shows plainly whatever alpha the picked
        // colour has.
        swatch.Shape("Colour", shown.WithAlpha(1.0f), 10).Fill({8});
    }
    const auto spoilers = panel.Row("Kit Spoilers", {.spacing = 10, .expand = true}).Height(56);
    // The index is the place in the spoiler manager's list, as FitSpoilers filled it, and -1
    // stands for none. Keep the two in step when a spoiler is added.
    for (const auto& [name, index] :
         {std::pair{"No spoiler", -1}, {"Lip spoiler", 0}, {"Wing", 1}}) {
        const auto button = spoilers.Button(name, name);
        auto& spoiler = button.Add<Traxvel_UI_Spoiler>();
        spoiler.index = index;
        button.OnClick("Upgrade", spoiler, &Traxvel_UI_Spoiler::Upgrade);
    }
    const auto sirens = panel.Row("Kit Sirens", {.spacing = 10, .expand = true}).Height(56);
    for (const auto& [name, index] : {std::pair{"No siren", -1}, {"Grille", 0}, {"Dash bar", 1}}) {
        const auto button = sirens.Button(name, name);
        auto& siren = button.Add<Traxvel_UI_Siren>();
        siren.index = index;
        button.OnClick("Upgrade", siren, &Traxvel_UI_Siren::Upgrade);
    }
    const auto grades = panel.Row("Kit Grades", {.spacing = 10, .expand = true}).Height(56);
    using Class = Traxvel_UI_Upgrade::UpgradeClass;
    // The captions differ from the classes they raise: "Engine +1" works on Speed and "Grip +1" on
    // Handling.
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
        // Captions count from 1 and the wheel index from 0, so "Rims 1" picks wheel 0.
        const std::string name = "Rims " + std::to_string(index + 1);
        const auto button = wheels.Button(name, name);
        auto& wheel = button.Add<Traxvel_UI_Wheel>();
        wheel.wheelIndex = index;
        button.OnClick("OnClick", wheel, &Traxvel_UI_Wheel::OnClick);
    }
}

/// Three sliders mix a colour that the desk paints with, as any of the colour buttons does.
void AddColourMixer(Node panel, Traxvel_CustomizationManager& desk) {
    const auto row = panel.Row("Kit Mixer", {.spacing = 10}).Height(56);
    auto& mixer = row.Object().Add<Traxvel_ColorPickerBySliders>();
    // Builds one slider from 0 to 1 that starts at 0.5, so the three together begin at a middle
    // grey.
    const auto channel = [&](const char* name, Color tint) {
        const Ref<ui::Slider> slider = row.Slider(name, 0.0f, 1.0f, 0.5f).Grow();
        // The tint is decoration: a slider without a fill, or with a fill that has no Graphic, is
        // returned untinted.
        if (auto* fill = slider->fill ? slider->fill->Owner().Get<ui::Graphic>() : nullptr)
            fill->color = tint;
        return slider;
    };
    mixer.redSlider = channel("Red", Color::Hex(0xD52B1E));
    mixer.greenSlider = channel("Green", Color::Hex(0x3FA34D));
    mixer.blueSlider = channel("Blue", Color::Hex(0x1C3F94));
    row.Button("Paint Mix", "Use mix")
        .Width(120)
        .OnClick("Paint", [desk = Ref(desk), mixer = Ref(mixer)] {
            // The mixed colour is read at the click, so the sliders can be moved freely before
            // anything is painted. Both Refs are tested first, in case the desk or the mixer has
            // gone.
            if (desk && mixer) desk->Paint(mixer->color);
        });
}

/// Showroom mode, a ride height for all four springs, and the kept stats back to the roster's.
void AddHandlingControls(Node panel, Traxvel_CarControllerV3& car) {
    using C = Traxvel_Customization;
    const auto height = panel.Row("Ride Height", {.spacing = 12}).Height(56);
    height.Label("Caption", "Ride height", TextRole::Body).Width(160);
    // The handlers here and in AddStatsButtons hold the car by reference without a test, so the
    // car must outlive this panel.
    height.Slider("Height", 0.0f, 1.0f, 0.5f).Grow()->changed.Connect([&car](float value) {
        C::AssignAllSuspensionsTargetPos(&car, value);
    });
    const auto row = panel.Row("Showroom", {.spacing = 10, .expand = true}).Height(56);
    row.Toggle("Showroom Mode", "Showroom")->changed.Connect([&car](bool on) {
        C::SetCustomizationMode(&car, on);
    });
    row.Button("Reset Stats", "Roster stats").OnClick("ResetStats", [&car] {
        // The stats come from the prototype of the roster's first car, looked up at the click. The
        // template is held until the call returns, and ResetStats is passed null when the roster
        // has no such entry.
        const TemplatePtr stock = TarmavionVehicleRoster::TryGet(0);
        C::ResetStats(&car, stock ? stock->Prototype().Get<Traxvel_CarControllerV3>() : nullptr);
    });
}

void AddStatsButtons(Node panel, Traxvel_CarControllerV3& car) {
    const auto row = panel.Row("Stats", {.spacing = 10, .expand = true}).Height(56);
    using C = Traxvel_Customization;
    row.Button("Save Stats", "Save stats").OnClick("SaveStats", [&car] { C::SaveStats(&car); });
    row.Button("Load Stats", "Load stats").OnClick("LoadStats", [&car] { C::LoadStats(&car); });
    const auto previews = panel.Row("Previews", {.spacing = 10, .expand = true}).Height(56);
    // Both preview toggles pass their state straight on, so switching one off ends what switching
    // it on began.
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
    Object& deskObject = workshop.top.AddChild("Customization Manager");
    auto& desk = deskObject.Add<Traxvel_CustomizationManager>();
    // Aims the desk at once; StandKitAim does so again at its start and after a change of vehicle.
    desk.SetTarget(&kit);
    auto& aim = deskObject.Add<StandKitAim>();
    aim.desk = desk;
    aim.kit = kit;

    // Kept as a reference for the button at the end of the panel, so the drawer must live as long
    // as that button does.
    Object& drawer = AddSuspensionDrawer(workshop.screen);
    const auto panel = workshop.benches.Panel("Customization Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Customization kit", TextRole::Heading);
    panel
        .Paragraph("About",
                   "The kit's own buttons and colour mixer, the stand car's kept stats, "
                   "previews, ride height and showroom mode, and the suspension card with its "
                   "stiffness slider.")
        .FontSize(22)
        .Colored(TuningUiTheme::Muted);
    AddKitButtons(panel);
    AddColourMixer(panel, desk);
    AddStatsButtons(panel, car);
    AddHandlingControls(panel, car);
    panel.Button("Open Suspension", "Suspension with stiffness", Tone::Primary)
        .OnClick("Open", [&drawer] { drawer.SetActive(true); });
}

}  // namespace Tarmavion::Content

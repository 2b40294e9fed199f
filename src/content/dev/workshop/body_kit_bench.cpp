/*
 * Adds two panels to the workshop that work on the stand's car: one for the older body-kit
 * switcher and one for plate styles. AddBodyKitBench first fits the car with the tuner, its parts
 * and plates, and then builds the panels. The switcher panel is given no reference to the tuner;
 * its CarTuningUI receives just its own buttons and texts. The plate buttons hold a reference to
 * the car and apply a sample record when clicked.
 */
#include "appearance/plates/vehicle_registration_view.h"
#include "content/cars/plate_fittings.h"
#include "content/dev/workshop/workshop.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "tuning/body_kit/universal_car_tuner.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using Country = VehicleRegistrationCountry;

namespace {

// Hangs a mesh on the car as a child of its own and returns a Ref to it, the form in which a
// tuning group lists its parts. The mesh builder comes by value, so a chain of calls can be passed
// in directly.
Ref<Object> AddPart(Object& car, const char* name, Vec3 at, MeshBuilder mesh, MaterialPtr look) {
    Object& part = car.AddChild(name, at);
    AddMesh(part, mesh.Build(), std::move(look));
    return part;
}

/// Roof lights and aerials on the car, for the older switcher to step through.
UniversalCarTuner& FitSwitcher(const CarModel& car) {
    Object& root = car.car->Owner();
    auto& tuner = root.Add<UniversalCarTuner>();
    tuner.tuningKey = "workshop_switcher";
    const Vec3 roof = car.roofTop;
    // Taken from the bounds' extents, and used below as the measure for the light bar. The two
    // boxes are centred at 0.3 of it to either side and are 0.6 of it long, so they meet in the
    // middle: with 0.9, red runs from -0.54 to 0 and blue from 0 to 0.54.
    const float width = car.bounds.extents.x;
    UniversalCarTuner::TuningGroup lights{.groupName = "Roof lights"};
    lights.parts.push_back(
        AddPart(root, "Light Bar", roof,
                MeshBuilder()
                    .Paint(Color::Hex(0xD52B1E))
                    .RoundedBox({-width * 0.3f, 0.05f, 0}, {width * 0.6f, 0.08f, 0.22f}, 0.03f)
                    .Paint(Color::Hex(0x1C3F94))
                    .RoundedBox({width * 0.3f, 0.05f, 0}, {width * 0.6f, 0.08f, 0.22f}, 0.03f),
                Material::Lit(Colors::White, 0.7f)));
    lights.parts.push_back(AddPart(
        root, "Beacon", roof,
        MeshBuilder().Paint(Color::Hex(0xF6B94B)).Cylinder(Vec3(0.0f), {0, 0.14f, 0}, 0.07f, 16),
        Material::Glowing(Color::Hex(0xF6B94B), {2.0f, 1.2f, 0.3f})));
    // A part with an empty mesh. It gives the group a choice that shows nothing, so the bare roof
    // can be stepped to like the other lights.
    lights.parts.push_back(
        AddPart(root, "No Light", roof, MeshBuilder(), Material::Lit(Colors::Black)));
    UniversalCarTuner::TuningGroup aerials{.groupName = "Aerials"};
    // Two lengths of the same rod, both leaning back by 0.1 at the tip, so the shorter one leans
    // more.
    for (const float length : {0.35f, 0.8f}) {
        aerials.parts.push_back(
            AddPart(root, "Aerial", car.trunkTop,
                    MeshBuilder().Cylinder(Vec3(0.0f), {0, length, -0.1f}, 0.006f, 6),
                    Material::Lit(Color::Hex(0x111111))));
    }
    // The tuner receives copies of the groups, so they must be complete by now; a part added to
    // the local groups later would not reach it.
    tuner.tuningGroups = {lights, aerials};
    return tuner;
}

void AddSwitcherPanel(Node benches) {
    const auto panel = benches.Panel("Switcher Bench")
                           .Width(440)
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    auto& ui = panel.Add<CarTuningUI>();
    panel.Label("Title", "Older body-kit switcher", TextRole::Heading);
    const auto group = panel.Row("Group", {.spacing = 12}).Height(64);
    ui.prevGroupButton = group.IconButton("Previous Group", Icon::ChevronLeft, Tone::Secondary, 64);
    // This text and the part number below start empty, and the CarTuningUI is handed both to write
    // into.
    ui.groupText = group.Label("Group Name", "").Grow().Align(Anchor::Center);
    ui.nextGroupButton = group.IconButton("Next Group", Icon::ChevronRight, Tone::Secondary, 64);
    const auto part = panel.Row("Part", {.spacing = 12}).Height(64);
    ui.prevPartButton = part.IconButton("Previous Part", Icon::ArrowLeft, Tone::Secondary, 64);
    ui.partText = part.Label("Part Number", "").Grow().Align(Anchor::Center);
    ui.nextPartButton = part.IconButton("Next Part", Icon::ArrowRight, Tone::Secondary, 64);
}

/// Shows each country's plate style on the car in turn, without saving anything.
void AddPlateStyles(Node benches, Object& car) {
    const auto panel = benches.Panel("Plate Bench")
                           .Width(440)
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Registration styles", TextRole::Heading);
    const auto row = panel.Row("Countries", {.spacing = 12, .expand = true}).Height(64);
    // Sample records: the plate's number, its region code and the country.
    const std::pair<const char*, QRX::UserData::UserDataRegistration> samples[] = {
        {"RU", {"А777МР", "77", Country::Russia}},
        {"AZ", {"AB123", "10", Country::Azerbaijan}},
        {"AM", {"AM345", "12", Country::Armenia}},
        {"KZ", {"123ABC", "01", Country::Kazakhstan}},
    };
    const Ref<Object> target = car;
    for (const auto& [name, record] : samples) {
        // Copies the record into the handler, since the samples end with this function. The car is
        // held by a Ref that is tested on the click, so a click after the car has gone does
        // nothing.
        row.Button(std::string("Style ") + name, name).OnClick("ShowStyle", [target, record] {
            if (target) VehicleRegistrationView::Bind(*target).Apply(record);
        });
    }
}

}  // namespace

void AddBodyKitBench(Workshop& workshop) {
    // The car is fitted before the panels that act on it are built.
    FitSwitcher(workshop.car);
    FitPlates(workshop.car, 0);
    AddSwitcherPanel(workshop.benches);
    AddPlateStyles(workshop.benches, workshop.car.car->Owner());
}

}  // namespace Tarmavion::Content

/*
 * Adds wheel sets to the scene and a panel that steps the car through them and recolours their
 * rims. WheelChangeKey does the stepping through a WheelVisualizer wired to the car's four wheels,
 * while colour goes through the car's CarPaintManager. The car must therefore be built and painted
 * before this bench is added.
 */
#include "appearance/paint/car_paint_manager.h"
#include "appearance/wheels/wheel_visualizer.h"
#include "content/cars/wheel_library.h"
#include "content/dev/workshop/workshop.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Each corner needs its collider and its socket from the same wheel; a crossed pair would put one
// wheel's model at another wheel's place.
WheelVisualizer& FitVisualizer(Traxvel_CarControllerV3& car) {
    auto& viz = car.Owner().Add<WheelVisualizer>();
    viz.frontLeftWC = car.FrontLeftTyreCollider;
    viz.frontRightWC = car.FrontRightTyreCollider;
    viz.rearLeftWC = car.RearLeftTyreCollider;
    viz.rearRightWC = car.RearRightTyreCollider;
    viz.frontLeftSocket = car.FrontLeftTyreTransform;
    viz.frontRightSocket = car.FrontRightTyreTransform;
    viz.rearLeftSocket = car.RearLeftTyreTransform;
    viz.rearRightSocket = car.RearRightTyreTransform;
    return viz;
}

}  // namespace

void AddWheelBench(Workshop& workshop) {
    AddWheelLibrary(workshop.top);
    Traxvel_CarControllerV3& car = *workshop.car.car;
    auto& keys = car.Owner().Add<WheelChangeKey>();
    keys.viz = FitVisualizer(car);
    CarPaintManager& paint = *car.Owner().Get<CarPaintManager>();
    // The sets' rims take the car's rim paint, and with it its saved colour.
    paint.ConfigureWheelMaterial(LibraryRimPaint());

    const auto panel = workshop.sideBenches.Panel("Wheel Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Wheels", TextRole::Heading);
    panel.Button("Next Set", "Next wheel set", Tone::Primary)
        .OnClick("ShowNext", keys, &WheelChangeKey::ShowNext);
    const auto swatches = panel.Row("Rim Colours", {.spacing = 12, .expand = true});
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces after it are converted to match.
    for (const auto& [name, color] : {std::pair{"Silver", Color::Hex(0xC9CDD2)},
                                      {"Graphite", Color::Hex(0x2B2E33)},
                                      {"Bronze", Color::Hex(0xA0773F)},
                                      {"Red", Color::Hex(0xC8262B)}}) {
        const auto swatch =
            swatches.Button(std::string("Rim ") + name, "")
                .Height(56)
                .OnClick("SetWheelColor", [&paint, color] { paint.SetWheelColor(color); });
        // The button has no caption, so this patch of colour, set 8 units in from its edges, is
        // what tells the swatches apart.
        swatch.Shape("Colour", color, 10).Fill({8});
    }
}

}  // namespace Tarmavion::Content

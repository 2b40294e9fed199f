/*
 * Adds a panel with two rows that act on the stand's car: a tint slider wired to SimpleTintUI, and
 * buttons that scratch and polish the body. The scratch handlers hold a reference to the car's
 * root object, so the car must outlive the panel. VehiclePaintScratches is put on the car by the
 * first scratch, not when the panel is built.
 */
#include "appearance/paint/car_window_tint.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "content/dev/workshop/workshop.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

void AddTintRow(Node panel) {
    auto& tint = panel.Add<SimpleTintUI>();
    const auto row = panel.Row("Tint");
    row.Label("Caption", "Tint", TextRole::Caption).Width(120);
    tint.transparencySlider = row.Slider("Tint Slider").Grow();
    tint.percentText = row.Label("Tint Percent", "100%").Width(110);
}

/// Scrapes the left flank from front to back, a little harder each time.
void AddScratchRow(Node panel, const CarModel& car) {
    Object& root = car.car->Owner();
    const float side = car.bounds.Min().x;
    const float height = car.bounds.Size().y * 0.42f;
    const auto row = panel.Row("Scratches");
    row.Button("Scratch", "Scratch the flank", Tone::Primary)
        .Grow()
        .OnClick("Scratch", [&root, side, height, hits = 0]() mutable {
            auto& scratches = root.GetOrAdd<VehiclePaintScratches>();
            // Starts 5 cm inside the left edge of the bounds. The five steps run z = 1.2, 0.65,
            // 0.1, -0.45, -1.0, and the sixth press starts again at 1.2.
            const Vec3 point =
                root.TransformPoint({side + 0.05f, height, 1.2f - 0.55f * (hits % 5)});
            const Vec3 inward = root.TransformDirection(Axis::Right);
            const Vec3 slide = root.TransformDirection(Axis::Back) * 9.0f + inward * 4.0f;
            // The count goes up only here, after the point has used it, so place and strength
            // belong to the same hit: 4, 6, 8, 10, then 12.
            scratches.AddImpact(point, inward, slide, 4.0f + 2.0f * (hits++ % 5));
        });
    row.Button("Polish", "Polish").OnClick("Polish", [&root] {
        // Before the first scratch there is no component, and the press does nothing.
        if (auto* scratches = root.Get<VehiclePaintScratches>()) scratches->ClearRemoteSnapshot();
    });
}

}  // namespace

void AddPaintBench(Workshop& workshop) {
    const auto panel = workshop.sideBenches.Panel("Paint Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Tint and scratches", TextRole::Heading);
    AddTintRow(panel);
    AddScratchRow(panel, workshop.car);
}

}  // namespace Tarmavion::Content

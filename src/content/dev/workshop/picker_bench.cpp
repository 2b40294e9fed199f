#include "appearance/picker/color_picker_preview_example.h"
#include "appearance/picker/vehicle_color_persistence.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "content/dev/workshop/workshop.h"
#include "content/screens/paint_picker.h"

namespace Tarmavion::Content {

void AddPickerBench(Workshop& workshop) {
    const auto panel = workshop.sideBenches.Panel("Picker Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Body colour, kept by name", TextRole::Heading);
    // Named "Car", it paints the body of the car on the stand, and its colour is kept in the
    // saved-colours file for the next visit.
    const auto card = panel.Group("Car").AsColumn({.spacing = 14}).FitHeight();
    VehicleColorPicker& picker = AddColorPicker(card, 120);
    auto& body = card.Add<ColorPickerPreviewExample>();
    body.paletteZmw = picker;
    auto& kept = card.Add<VehicleColorPersistence>();
    kept.paletteSaveName = "WorkshopBody";
    kept.paletteSaveStrategy = VehicleColorPersistence::DriveSaveStrategy::File;
    kept.paletteZmw = picker;
}

}  // namespace Tarmavion::Content

/*
 * Lays out the paint page: the colour card on the right, the finish card at the bottom left and a
 * region for the car between them. One SourceColorPanelBridge, placed on the colour card, links
 * the parts, so it is created first and then given to the mode tabs, the picker and the finish
 * controls. The groups for the roster's cars go on the page's root and add no widgets to the page.
 */
#include "content/screens/paint_screen.h"

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/paint_panel.h"
#include "appearance/paint/paint_stage.h"
#include "appearance/picker/color_picker_preview_example.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "content/screens/paint_picker.h"
#include "engine/scene/resources.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// The two card widths also shape the region for the car: it begins 600 * 0.35 = 210 from the left
// and ends 760 + 40 = 800 from the right, so a change here moves it too.
constexpr float Padding = 28.0f, ColourWidth = 760.0f, FinishWidth = 600.0f;
constexpr float FieldHeight = 300.0f, LineHeight = 60.0f;

/// The title of the mode shown, with the body and rims tabs beside it.
void AddModeTabs(Node card, SourceColorPanelBridge& bridge) {
    auto& toggle = card.Add<PaintModeToggle>();
    toggle.paintPanel = bridge;
    const auto row = card.Row("Mode Row", {.spacing = 12}).Height(64);
    toggle.panelTitle = row.Label("Paint Title", "", TextRole::Heading).Grow();
    // Starts as the selected tab, so the page opens on the body.
    const auto body = row.Tab("Body", "", true).Phrase("Body").Width(170);
    const auto rims = row.Tab("Rims", "").Phrase("Wheel").Width(170);
    toggle.bodyButton = body;
    toggle.bodyButtonLabel = body.Caption();
    toggle.wheelButton = rims;
    toggle.wheelButtonLabel = rims.Caption();
}

Widget<ui::Slider> AddSliderLine(Node card, std::string name, std::string_view phrase) {
    // The caption's fixed width makes the sliders of all lines start at the same place. On the
    // finish card, 600 - 56 = 544 is left inside the padding, and 544 - 230 - 16 = 298 goes to the
    // slider.
    const auto row = card.Row(name + " Line", {.spacing = 16}).Height(LineHeight);
    row.Label("Caption", "", TextRole::Body)
        .Phrase(phrase)
        .Colored(TuningUiTheme::Muted)
        .Width(230);
    return row.Slider(name + " Slider").Grow();
}

void AddFinish(Node body, SourceColorPanelBridge& bridge) {
    // Held by its bottom left corner with a fitted height, so the card grows upwards when a line
    // is added.
    const auto card = body.Panel("Finish")
                          .At(Anchor::BottomLeft)
                          .Width(FinishWidth)
                          .FitHeight()
                          .AsColumn({.spacing = 14, .padding = Padding});
    card.Label("Heading", "", TextRole::Heading).Phrase("paint.finish").Height(44);
    auto& presets = card.Add<CarPaintUIConnector>();
    // The presets sit on this card but act through the bridge on the colour card, as the sliders
    // below do.
    presets.panel = bridge;
    const auto row = card.Row("Presets", {.spacing = 12, .expand = true}).Height(64);
    // The last two parameters are references to the connector's own fields, which the call fills
    // with the new tab and its caption.
    const auto preset = [&](const char* name, const char* phrase, Ref<ui::Button>& button,
                            Ref<ui::Label>& label) {
        const auto tab = row.Tab(name, "").Phrase(phrase);
        button = tab;
        label = tab.Caption();
    };
    preset("Standard", "tuning.gloss", presets.standardButton, presets.standardLabel);
    preset("Matte", "paint.matte", presets.matteButton, presets.matteLabel);
    preset("Metallic", "tuning.metallic", presets.metallicButton, presets.metallicLabel);
    card.Divider();
    bridge.metallicSlider = AddSliderLine(card, "Metallic", "tuning.metallic");
    bridge.smoothnessSlider = AddSliderLine(card, "Smoothness", "paint.smoothness");
    bridge.tonerSlider = AddSliderLine(card, "Tint", "paint.tint");
}

/// For each car of the roster, its own rim paint, which the car's pickers are bound to.
void AddCarGroups(Node root) {
    auto& cars = root.Add<CarGUIManager>();
    cars.vehicleList =
        Resources::Load<TarmavionVehicleRosterAsset>(TarmavionVehicleRosterAsset::ResourcePath);
    // Without a roster the manager stays with no groups, and the rest of the page is still built.
    if (!cars.vehicleList) return;
    for (int index = 0; index < std::ssize(cars.vehicleList->vehicles); ++index) {
        const TemplatePtr& car = cars.vehicleList->vehicles[index];
        if (!car) continue;
        // The group keeps the car's place in the roster, not its place among the groups. If entry
        // 1 of three is empty, the groups carry 0 and 2. The lambda holds its own copy of the
        // car's pointer, so the template stays valid for as long as the layout may be built.
        cars.carGroups.push_back(
            {index, MakeTemplate("Car Paint " + std::to_string(index), [car](Object& layout) {
                 // A car without a paint manager still gets its layout, only with no rim material
                 // set by it.
                 const auto* paint = car->Prototype().Get<CarPaintManager>();
                 auto& wheel = layout.AddChild("Wheel").Add<ColorPickerPreviewExample>();
                 if (paint) wheel.paletteMaterial = paint->wheelMaterial;
             })});
    }
}

}  // namespace

void AddPaintScreen(const TuningPage& page) {
    const auto colour = page.body.Panel("Colour")
                            .At(Anchor::TopRight)
                            .Width(ColourWidth)
                            .FitHeight()
                            .AsColumn({.spacing = 16, .padding = Padding});
    auto& bridge = colour.Add<SourceColorPanelBridge>();
    AddModeTabs(colour, bridge);
    bridge.colorPicker = AddColorPicker(colour, FieldHeight);
    AddFinish(page.body, bridge);
    // Between the finish and the colour, above the floor's edge of the finish card.
    page.root.Add<PaintStage>().region =
        page.body.Group("Stage").Fill({FinishWidth * 0.35f, 300, ColourWidth + 40, 20}).Box();
    AddCarGroups(page.root);
}

}  // namespace Tarmavion::Content

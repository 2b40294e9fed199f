/*
 * Builds the air suspension card of the driving screen and the switch that toggles it. The card
 * carries an AirSuspensionPanelController, whose slider and label references AddAxle fills, once
 * for the front and once for the rear. The arrows bypass those fields and call the PneumaticSystem
 * that the controller has bound at that moment.
 */
#include "content/screens/air_suspension_control.h"

#include "engine/ui/graphics/drawing.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/pointer/pointer_event.h"
#include "tuning/suspension/air_suspension_panel_controller.h"
#include "tuning/suspension/pneumatic_system.h"

namespace Tarmavion::Content {

using namespace engine;
using ui::Drawing;

namespace {

using Hold = void (PneumaticSystem::*)(bool);

/// A car's side over a spring with arrows up and down: the air suspension's switch.
const ui::SpritePtr& SwitchPicture() {
    // Drawn on the first call only; later calls return the same sprite.
    static const ui::SpritePtr picture = ui::Sprite::FromDrawing(
        Drawing()
            .Pen(1.7f)
            .Line({{3, 13}, {6, 9}, {16, 9}, {20, 13}, {21, 13}, {21, 16}, {3, 16}, {3, 13}})
            .Ring({7, 18}, 2.2f)
            .Ring({17, 18}, 2.2f)
            .Line({{12, 7}, {12, 2}})
            .Line({{9.5f, 4.5f}, {12, 2}, {14.5f, 4.5f}}));
    return picture;
}

/// An arrow that works the axle while a finger is on it.
void AddHoldArrow(const Node& row, std::string name, Icon icon, AirSuspensionPanelController& panel,
                  Hold hold) {
    const auto arrow = row.IconButton(std::move(name), icon, Tone::Glass, 64.0f);
    auto& pointer = arrow.Add<ui::PointerEvents>();
    // The callbacks hold a Ref instead of the bare reference, so an event that comes after the
    // controller is gone can be noticed and ignored.
    const Ref<AirSuspensionPanelController> owner(panel);
    const auto set = [owner, hold](bool state) {
        // Looked up on each press and release, so the arrow works whichever system is bound then;
        // with none bound the event does nothing.
        if (owner && owner->Bound()) (owner->Bound()->*hold)(state);
    };
    pointer.down.Connect([set](ui::PointerEvent&) { set(true); });
    // Without this call the system would never be told that the finger has left the arrow.
    pointer.up.Connect([set](ui::PointerEvent&) { set(false); });
}

// The last two parameters are outputs: they refer to the controller's own fields, so assigning
// them here is what wires the row to it.
void AddAxle(const Node& card, std::string name, std::string_view phrase,
             AirSuspensionPanelController& panel, Hold lower, Hold lift, Ref<ui::Slider>& slider,
             Ref<ui::Label>& value) {
    const auto row = card.Row(name, {.spacing = 12}).Height(64);
    row.Label("Caption", "", TextRole::Body).Phrase(phrase).Width(130);
    AddHoldArrow(row, "Lower", Icon::ArrowDown, panel, lower);
    // The slider takes what the fixed parts leave: 652 inside the card's padding, less 342 for
    // caption, arrows and value and 48 for four gaps, is 262.
    slider = row.Slider("Height").Grow();
    AddHoldArrow(row, "Lift", Icon::ArrowUp, panel, lift);
    value = row.Label("Value", "0%", TextRole::Body).Width(84).Align(Anchor::Right);
}

}  // namespace

void AddAirSuspensionControl(const DrivingHud& hud) {
    const auto card = hud.controls.Panel("Air Suspension Panel")
                          .At(Anchor::Top, {0, -132})
                          .Width(700)
                          .FitHeight()
                          .AsColumn({.spacing = 14, .padding = 24})
                          .Colored(Palette::Glass);
    auto& panel = card.Add<AirSuspensionPanelController>();
    panel.pneumaticPanel = card.Object();
    card.Label("Title", "", TextRole::Heading).Phrase("airsuspension.title").Height(44);
    AddAxle(card, "Front", "plates.front", panel, &PneumaticSystem::SetFrontLower,
            &PneumaticSystem::SetFrontLift, panel.frontSlider, panel.frontValueText);
    AddAxle(card, "Rear", "plates.rear", panel, &PneumaticSystem::SetRearLower,
            &PneumaticSystem::SetRearLift, panel.rearSlider, panel.rearValueText);
    card.Hidden();

    AddHudSwitch(hud.switches, "Air Suspension", SwitchPicture())
        ->Bind("TogglePanel", [owner = Ref(panel)] {
            if (owner) owner->TogglePanel();
        });
}

}  // namespace Tarmavion::Content

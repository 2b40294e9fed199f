/*
 * Builds a card of suspension controls: paired tabs for the axles, five slider lines and a reset
 * button, all wired into one bridge component on the card. AddSuspensionCard does the whole of the
 * building and works in any parent, while AddSuspensionScreen adds the page title and pins the
 * card to the top right. The car's settings are not read here.
 */
#include "content/screens/suspension_screen.h"

#include "tuning/suspension/source_suspension_panel_bridge.h"
#include "tuning/suspension/suspension_limits.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

using Bridge = SourceSuspensionPanelBridge;

constexpr float Padding = 28.0f, CardWidth = 820.0f, LineHeight = 64.0f;

/// A pair for one axle choice: the lit tab while it is chosen, the plain one while it is not.
void AddAxleTabs(Node row, std::string name, std::string_view phrase, Ref<ui::Button>& on,
                 Ref<ui::Button>& off) {
    // Both tabs of the pair are created and neither is hidden here, so the bridge, which receives
    // both, has to settle which one shows.
    on = row.Tab(name + " On", "", true).Phrase(phrase).Grow();
    off = row.Tab(name, "").Phrase(phrase).Grow();
}

// `slider` and `value` are outputs: the caller passes fields of the bridge, and they are set to
// the controls made here.
void AddLine(Node card, std::string name, std::string_view phrase, SuspensionRange range,
             Ref<ui::Slider>& slider, Ref<ui::Label>& value) {
    const auto row = card.Row(name + " Line", {.spacing = 16}).Height(LineHeight);
    row.Label("Caption", "", TextRole::Body)
        .Phrase(phrase)
        .Colored(TuningUiTheme::Muted)
        .Width(290);
    // The handle starts at the low end of the range, which says nothing about the car's own value.
    slider = row.Slider(name, range.min, range.max, range.min).Grow();
    // Fixed widths for caption and value make all the sliders equally long: the card's 820 less
    // twice 28 is 764, and taking off 290, 120 and two gaps of 16 leaves 322.
    value = row.Label("Value", "", TextRole::Body).Width(120).Align(Anchor::Right);
}

}  // namespace

void AddSuspensionScreen(const TuningPage& page) {
    page.title.Phrase("suspension.title");
    AddSuspensionCard(page.body).At(Anchor::TopRight);
}

Widget<SourceSuspensionPanelBridge> AddSuspensionCard(Node parent) {
    const auto card = parent.Panel("Suspension")
                          .Width(CardWidth)
                          .FitHeight()
                          .AsColumn({.spacing = 14, .padding = Padding});
    // Added before the controls, because they are stored straight into its fields.
    auto& bridge = card.Add<Bridge>();

    const auto axles = card.Row("Axles", {.spacing = 12}).Height(64);
    AddAxleTabs(axles, "Both", "suspension.both", bridge.allButtonOn, bridge.allButtonOff);
    AddAxleTabs(axles, "Front", "plates.front", bridge.frontButtonOn, bridge.frontButtonOff);
    AddAxleTabs(axles, "Rear", "plates.rear", bridge.rearButtonOn, bridge.rearButtonOff);
    card.Divider();

    using L = SuspensionLimits;
    AddLine(card, "Travel", "tuning.travel", L::Travel, bridge.travelSlider, bridge.travelText);
    AddLine(card, "Stiffness", "suspension.stiffness", L::Stiffness, bridge.stiffnessSlider,
            bridge.stiffnessText);
    AddLine(card, "Incline", "suspension.incline", L::Incline, bridge.inclineSlider,
            bridge.inclineText);
    AddLine(card, "Offset", "suspension.offset", L::Offset, bridge.offsetSlider, bridge.offsetText);
    AddLine(card, "Steering", "suspension.steering", L::Steering, bridge.steeringSlider,
            bridge.steeringText);
    card.Divider();
    bridge.resetButton = card.Button("Reset", "").Phrase("performance.reset").Height(64);
    // Pairs the card's object with the bridge, so a caller can place the card through the result
    // and still reach the component.
    return Widget<SourceSuspensionPanelBridge>(card.Object(), bridge);
}

}  // namespace Tarmavion::Content
